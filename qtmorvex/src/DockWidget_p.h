#pragma once

#include "ContentSlot_p.h"
#include "DockWidget.h"

#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtGui/QIcon>

namespace mvx {

// What the library does with a dock widget beyond its public API: the
// manager gives it its manager, the views its area and its state.
class DockWidgetPrivate {
public:
    explicit DockWidgetPrivate(CDockWidget* dockWidget) : q(dockWidget), content(dockWidget) {}
    static DockWidgetPrivate* get(const CDockWidget* dockWidget) { return dockWidget->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockWidgetPrivate* CDockWidget::*d) { s_d = d; }

    // Changes the state alone; notifyStateChanges() tells observers later
    // what changed since they last heard, so that a rearrangement reports
    // only its net effect (opened or closed, floating or docked).
    void setClosedState(bool closed);
    void notifyStateChanges();
    void updateToggleViewAction() const;
    // What its tab asks for, before the tab's signals tell observers.
    void onTabClicked();
    void onTabCloseRequested();
    void onTabDoubleClicked();
    // The manager it is registered with knows it by name.
    void onRenamed();

    CDockWidget* const q;
    internal::ContentSlot content;
    QPointer<CDockWidgetTab> tab;                 // lives in the title bar while docked
    // Made when first asked for: many panels are never in a menu.
    QAction* toggleViewAction = nullptr;
    QPointer<CDockManager> manager;
    QPointer<CDockAreaWidget> area;
    QIcon icon;
    QPropertyNotifier nameFollower;
    CDockWidget::DockWidgetFeatures features = CDockWidget::AllDockWidgetFeatures;
    // A dock widget is closed while it shows in no area.
    bool closed = true;
    bool reportedClosed = true;
    bool reportedFloating = false;

private:
    static DockWidgetPrivate* CDockWidget::*s_d;
};

} // namespace mvx
