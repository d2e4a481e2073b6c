#pragma once

#include "AutoHideControl_p.h"
#include "AutoHidePanel_p.h" // LayoutViews_p.h holds a QPointer to one
#include "DockManager.h"
#include "DockViewFactory.h"
#include "DockWidget.h"
#include "FloatingWindows_p.h"
#include "FocusTracker_p.h"
#include "LayoutChange_p.h"
#include "LayoutController_p.h"
#include "LayoutPersistence_p.h"
#include "LayoutViews_p.h"
#include "WindowStacking_p.h"
#include "model/LayoutGeometry_p.h"
#include "model/LayoutModel_p.h"

#include <memory>

namespace mvx {

namespace internal {
struct DragItem;
struct DropTarget;
} // namespace internal

// The private part of a dock manager: the state its parts share, and the
// one interface the library's views talk to. Each job is a part of its
// own; what the views ask for is forwarded to the part that does it.
class DockManagerPrivate {
public:
    explicit DockManagerPrivate(CDockManager* manager);

    static DockManagerPrivate* get(const CDockManager* manager) { return manager->*s_d; }
    // The installed header grants no friendship: the manager's constructor
    // tells where its d pointer lies.
    static void locate(DockManagerPrivate* CDockManager::*d) { s_d = d; }

    CDockManager* const q;
    CDockManager::ConfigFlags flags;
    model::LayoutModel layout;
    internal::LayoutViews views;
    bool destroying = false;
    bool crossManagerDocking = false;
    bool centralTakesTabs = false;
    bool locked = false;
    std::unique_ptr<CDockViewFactory> viewFactory; // null: the library's own

    internal::LayoutController controller;
    internal::LayoutPersistence persistence;
    internal::FloatingWindows floating;
    internal::WindowStacking stacking;
    internal::AutoHideControl autoHide;
    internal::FocusTracker focus;

    model::ApplyOptions options() const {
        return {flags.testFlag(CDockManager::EqualSplitOnInsertion), centralTakesTabs};
    }
    // Buttons and entries follow what the user may do: the lock and the
    // central dock widget change it without the areas' tabs changing.
    void refreshUserControls() const;

    // Layout and registry.
    bool isRegistered(const CDockWidget* dockWidget) const { return controller.isRegistered(dockWidget); }
    void registerDockWidget(CDockWidget* dockWidget) { controller.registerDockWidget(dockWidget); }
    void unregisterDockWidget(CDockWidget* dockWidget) { controller.unregisterDockWidget(dockWidget); }
    // removeDockWidget, leaving the dock widget to newParent: a dock widget
    // that goes to another manager of its window then never leaves the
    // window, which spares Qt's walk of the window's whole focus chain.
    void releaseDockWidget(CDockWidget* dockWidget, QWidget* newParent);
    QString refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                         const CDockAreaWidget* targetArea) const {
        return controller.refusalToAdd(area, dockWidget, targetArea);
    }
    CDockAreaWidget* applyOperation(const internal::LayoutChange& change) {
        return controller.applyOperation(change);
    }
    void replayLayout(const model::LayoutModel& replayed) { controller.replayLayout(replayed); }
    void watchSplitter(CDockSplitter* splitter, quint32 nodeId) { controller.watchSplitter(splitter, nodeId); }
    void setCurrentDockWidget(CDockAreaWidget* area, CDockWidget* dockWidget) {
        controller.setCurrentDockWidget(area, dockWidget);
    }
    void closeDockArea(CDockAreaWidget* area) { controller.closeDockArea(area); }
    void closeDockWidgets(const QList<CDockWidget*>& dockWidgets) { controller.closeDockWidgets(dockWidgets); }
    void toggleDockWidget(CDockWidget* dockWidget, bool open) { controller.toggleDockWidget(dockWidget, open); }
    void moveTab(CDockWidget* dockWidget, int index) { controller.moveTab(dockWidget, index); }
    bool isAloneInFloatingWindow(const CDockWidget* dockWidget) const {
        return controller.isAloneInFloatingWindow(dockWidget);
    }
    bool isAreaAloneInFloatingWindow(const CDockAreaWidget* area) const {
        return controller.isAreaAloneInFloatingWindow(area);
    }
    void dockWidgetDestroyed(CDockWidget* dockWidget) { controller.dockWidgetDestroyed(dockWidget); }

    // Floating windows.
    void registerFloatingWidget(CFloatingDockContainer* floatingWidget) {
        floating.registerFloatingWidget(floatingWidget);
    }
    void floatingWidgetMoved(CFloatingDockContainer* floatingWidget) { floating.floatingWidgetMoved(floatingWidget); }
    void closeFloatingWidget(CFloatingDockContainer* floatingWidget) { floating.closeFloatingWidget(floatingWidget); }
    static bool isApplicationEnding() { return internal::FloatingWindows::isApplicationEnding(); }
    void floatDockWidget(CDockWidget* dockWidget) { floating.floatDockWidget(dockWidget); }
    void floatDockArea(CDockAreaWidget* area) { floating.floatDockArea(area); }
    void disposeFloatingWidget(CFloatingDockContainer* floatingWidget) {
        floating.disposeFloatingWidget(floatingWidget);
    }
    void dockBack(CDockWidget* dockWidget) { floating.dockBack(dockWidget); }
    void dockBack(CFloatingDockContainer* floatingWidget) { floating.dockBack(floatingWidget); }
    void showFloatingWidget(CFloatingDockContainer* floatingWidget) { floating.showFloatingWidget(floatingWidget); }
    QRect clampedToScreen(const QRect& geometry) const { return floating.clampedToScreen(geometry); }
    void raiseZOrder() { stacking.raiseZOrder(); }

    // Auto-hide.
    void setAutoHide(CDockWidget* dockWidget, bool on, SideBarLocation location) {
        autoHide.setAutoHide(dockWidget, on, location);
    }
    std::optional<SideBarLocation> autoHideLocationOf(const CDockWidget* dockWidget) const {
        return autoHide.autoHideLocationOf(dockWidget);
    }
    void pinDockArea(CDockAreaWidget* area, bool wholeArea) { autoHide.pinDockArea(area, wholeArea); }
    void toggleAutoHidePanel(CDockWidget* dockWidget) { autoHide.toggleAutoHidePanel(dockWidget); }
    void autoHidePanelSlidIn() { autoHide.autoHidePanelSlidIn(); }
    void autoHidePanelResized(CDockWidget* dockWidget, int size) { autoHide.autoHidePanelResized(dockWidget, size); }

    // Drag and drop: whether a dragged item may land here, the region a
    // drop would take (in the target container, null when it would be
    // refused), the drop itself, and a float where nothing takes the item.
    bool acceptsDraggedItem(const internal::DragItem& item) const;
    QRect dropRegion(const internal::DragItem& item, const internal::DropTarget& target) const;
    void dropDraggedItem(const internal::DragItem& item, const internal::DropTarget& target);
    void floatDraggedItem(const internal::DragItem& item, const QRect& geometry);
    void pinDraggedItem(const internal::DragItem& item, SideBarLocation location);
    // What lies under a point for a dragged item, in the topmost window
    // that a manager taking it shows: the container, and the area found in
    // the layout's geometry. dropTargetIn() looks only into a given window,
    // at a point of its own.
    static internal::DropTarget dropTargetAt(const internal::DragItem& item, const QPoint& globalPos);
    static internal::DropTarget dropTargetIn(const internal::DragItem& item, QWidget* window, const QPoint& pos);
    static void raiseWindow(const QWidget* window);

    // The drop policy's helpers.
    QSize areaMinimum(model::NodeId id, const internal::DragItem& item) const;
    static CDockWidget* shownDockWidget(const internal::DragItem& item);
    model::NodeId containerId(const CDockContainerWidget* container) const;
    model::ContainerGeometry geometryOf(const model::LayoutModel& of, const CDockContainerWidget* container) const;
    model::LayoutOperation dropOperation(const internal::DragItem& item, const internal::DropTarget& target,
                                         bool fromHere) const;

private:
    static DockManagerPrivate* CDockManager::*s_d;
};

} // namespace mvx
