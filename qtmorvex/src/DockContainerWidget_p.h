#pragma once

#include "DockContainerWidget.h"

#include <QtCore/QPointer>

class QGridLayout;

namespace mvx {

// What the library does with a container beyond its public API: the views
// give it its tree, its areas and its side bars.
class DockContainerWidgetPrivate {
public:
    explicit DockContainerWidgetPrivate(CDockContainerWidget* container) : q(container) {}
    static DockContainerWidgetPrivate* get(const CDockContainerWidget* container) { return container->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockContainerWidgetPrivate* CDockContainerWidget::*d) { s_d = d; }

    void setRootWidget(QWidget* root);
    // A strip along an edge, around the tree.
    void setSideBar(SideBarLocation location, QWidget* sideBar);
    // Where the tree lies, in the container's coordinates.
    QRect treeRect() const;
    void updateTitleBars();
    void applyPendingSplitterSizes();

    CDockContainerWidget* const q;
    CDockManager* manager = nullptr;
    // The tree in the middle, side bars around it.
    QGridLayout* layout = nullptr;
    QPointer<QWidget> root;
    QList<CDockAreaWidget*> areas; // as the layout lists them, kept by the views
    CFloatingDockContainer* floating = nullptr;

private:
    static DockContainerWidgetPrivate* CDockContainerWidget::*s_d;
};

} // namespace mvx
