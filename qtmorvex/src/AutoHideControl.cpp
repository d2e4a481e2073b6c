/*
 * Turns requests to pin, unpin and resize auto-hidden dock widgets into layout operations, and
 * slides the panel for the one that is shown. Changes of the layout go through applyOperation()
 * with an undo text and refer to a dock widget by the name the controller keeps for it. Showing or
 * hiding the panel applies no operation: it reads the side tab from the layout, moves the panel
 * and tells the side bars which dock widget is active.
 */
#include "AutoHideControl_p.h"

#include "AutoHidePanel_p.h"
#include "ContentFocus.h"
#include "DockAreaWidget.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "SideBar_p.h"
#include "UserGestures_p.h"

#include <algorithm>

namespace mvx::internal {

namespace op = model::op;

void AutoHideControl::setAutoHide(CDockWidget* dockWidget, bool on, SideBarLocation location) {
    // Only a request for the same edge is dropped; a pinned dock widget asked for at another edge
    // goes on to a new Pin.
    if (!d->isRegistered(dockWidget) || (on && autoHideLocationOf(dockWidget) == location))
        return;
    const QString name = d->controller.nameOf.value(dockWidget);
    if (!on) {
        // Without this check, unpinning a dock widget that is not pinned would still apply an
        // operation.
        if (autoHideLocationOf(dockWidget))
            d->applyOperation({op::Unpin{name}, CDockManager::tr("Dock %1").arg(dockWidget->windowTitle())});
        return;
    }
    // The panel opens as wide (or high) as the dock widget was.
    const QWidget* shown =
        dockWidget->dockAreaWidget() ? static_cast<QWidget*>(dockWidget->dockAreaWidget()) : d->q;
    const bool across = location == SideBarLocation::Left || location == SideBarLocation::Right;
    // At least 120, so a dock widget 90 wide opens at 120 and one 300 wide at 300.
    const int size = qMax(120, across ? shown->width() : shown->height());
    d->applyOperation(
        {op::Pin{{name}, location, size}, CDockManager::tr("Auto-Hide %1").arg(dockWidget->windowTitle())});
}

std::optional<SideBarLocation> AutoHideControl::autoHideLocationOf(const CDockWidget* dockWidget) const {
    return d->isRegistered(dockWidget) ? d->layout.sideBarOf(d->controller.nameOf.value(dockWidget)) : std::nullopt;
}

void AutoHideControl::pinDockArea(CDockAreaWidget* area, bool wholeArea) {
    // To the side bar of the edge the area lies nearest to.
    const QRect room = d->q->treeRect();
    const QPoint center = area->mapTo(d->q, area->rect().center());
    // In a room of 1000 by 600 at the origin, a center of (900, 300) gives 900, 99, 300 and 299,
    // so Right wins. On a tie min_element takes the earlier entry.
    const QList<QPair<int, SideBarLocation>> distances{
        {center.x() - room.left(), SideBarLocation::Left},
        {room.right() - center.x(), SideBarLocation::Right},
        {center.y() - room.top(), SideBarLocation::Top},
        {room.bottom() - center.y(), SideBarLocation::Bottom}};
    // The edges by where they show; right to left the side bars swap too.
    const SideBarLocation location = internal::visualSideBarLocation(
        std::min_element(distances.begin(), distances.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; })
            ->second,
        d->q->layoutDirection());
    QStringList names;
    // The current dock widget can be null, hence the check in the loop. The names are collected
    // first, so that a whole area is pinned by one operation.
    for (CDockWidget* dockWidget : wholeArea ? area->dockWidgets() : QList<CDockWidget*>{area->currentDockWidget()}) {
        if (dockWidget && internal::userMayPin(dockWidget))
            names.append(d->controller.nameOf.value(dockWidget));
    }
    const bool across = location == SideBarLocation::Left || location == SideBarLocation::Right;
    if (!names.isEmpty())
        d->applyOperation({op::Pin{names, location, qMax(120, across ? area->width() : area->height())},
                           CDockManager::tr("Auto-Hide Tabs")});
}

void AutoHideControl::toggleAutoHidePanel(CDockWidget* dockWidget) {
    const std::optional<SideBarLocation> location = autoHideLocationOf(dockWidget);
    const model::SideTab* tab = location ? d->layout.sideTab(d->controller.nameOf.value(dockWidget)) : nullptr;
    // A closed side tab has nothing to slide out.
    if (!tab || tab->closed)
        return;
    internal::AutoHidePanel* panel = d->views.autoHidePanel();
    if (panel->isOut() && panel->dockWidget() == dockWidget) {
        panel->slideIn();
        return;
    }
    panel->slideOut(dockWidget, *location, tab->size, d->q->treeRect());
    // The dock widget shown before may wait at another edge, so the bars of all four edges are
    // told; the enum's values run from 0 to 3.
    for (size_t i = 0; i < 4; ++i) {
        if (internal::SideBar* bar = d->views.sideBar(SideBarLocation(i)))
            bar->setActiveDockWidget(dockWidget);
    }
    internal::focusContent(dockWidget);
}

void AutoHideControl::autoHidePanelSlidIn() {
    for (size_t i = 0; i < 4; ++i) {
        if (internal::SideBar* bar = d->views.sideBar(SideBarLocation(i)))
            bar->setActiveDockWidget(nullptr);
    }
}

// Called when the resize handle is released, so that a drag ends in one operation rather than one
// for each mouse move.
void AutoHideControl::autoHidePanelResized(CDockWidget* dockWidget, int size) {
    if (d->isRegistered(dockWidget))
        d->applyOperation(
            {op::ResizeSideTab{d->controller.nameOf.value(dockWidget), size}, CDockManager::tr("Resize")});
}

} // namespace mvx::internal
