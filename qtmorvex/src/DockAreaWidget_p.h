#pragma once

#include "DockAreaWidget.h"

#include <QtCore/QPointer>

class QStackedLayout;

namespace mvx {

// What the library does with an area beyond its public API: the views give
// it its dock widgets, the manager marks its focus.
class DockAreaWidgetPrivate {
public:
    explicit DockAreaWidgetPrivate(CDockAreaWidget* area) : q(area) {}
    static DockAreaWidgetPrivate* get(const CDockAreaWidget* area) { return area->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockAreaWidgetPrivate* CDockAreaWidget::*d) { s_d = d; }

    // Shows exactly these dock widgets, in this order, with current in front.
    void syncDockWidgets(const QList<CDockWidget*>& dockWidgets, CDockWidget* current);
    // Takes the dock widget out and gives it to newParent. Each reparenting
    // restyles the dock widget's whole subtree, so callers that know its
    // next parent pass it.
    void removeDockWidget(CDockWidget* dockWidget, QWidget* newParent);
    // Everything of the title bar, what the user may do with each tab
    // included; a change of the area's dock widgets updates it itself.
    void updateTitleBar();
    void setFocusedState(bool focused);
    void insertDockWidget(int index, CDockWidget* dockWidget);
    void showCurrent(CDockWidget* dockWidget);
    // Ctrl+Tab and Ctrl+Shift+Tab step through the open dock widgets.
    void addCycleShortcuts();
    void cycleCurrentDockWidget(int step);
    void applyLook() const;

    CDockAreaWidget* const q;
    QPointer<CDockManager> manager;
    CDockAreaTitleBar* titleBar = nullptr;
    QStackedLayout* stack = nullptr;
    QList<CDockWidget*> dockWidgets;
    QPointer<CDockWidget> current;
    quint32 nodeId = 0;

private:
    static DockAreaWidgetPrivate* CDockAreaWidget::*s_d;
};

namespace internal {
// The id of the area's node in its manager's layout.
inline quint32 nodeIdOf(const CDockAreaWidget* area) {
    return DockAreaWidgetPrivate::get(area)->nodeId;
}
} // namespace internal

} // namespace mvx
