/*
 * Masks the features a dock widget declares with the state of its manager: a locked layout or the
 * central role leaves none. For an area the sets of its dock widgets are intersected.
 */
#include "UserGestures_p.h"

#include "DockAreaWidget.h"
#include "DockManager.h"

namespace mvx::internal {

CDockWidget::DockWidgetFeatures userFeatures(const CDockWidget* dockWidget) {
    const CDockManager* manager = dockWidget->dockManager();
    // Without a manager nothing is locked or central, and the dock widget's own features stand.
    if (!userMayArrange(manager) || (manager && manager->centralWidget() == dockWidget))
        return CDockWidget::NoDockWidgetFeatures;
    return dockWidget->features();
}

bool userMay(const CDockWidget* dockWidget, CDockWidget::DockWidgetFeature feature) {
    return userFeatures(dockWidget).testFlag(feature);
}

CDockWidget::DockWidgetFeatures userFeatures(const CDockAreaWidget* area) {
    CDockWidget::DockWidgetFeatures features = CDockWidget::AllDockWidgetFeatures;
    for (const CDockWidget* dockWidget : area->dockWidgets())
        features &= userFeatures(dockWidget);
    // Asked here too, since an area without dock widgets would otherwise keep all features under a
    // lock.
    return userMayArrange(area->dockManager()) ? features : CDockWidget::NoDockWidgetFeatures;
}

bool userMayArrange(const CDockManager* manager) {
    return !manager || !manager->isLayoutLocked();
}

// Does not depend on features(): a dock widget that declares none may still be pinned.
bool userMayPin(const CDockWidget* dockWidget) {
    const CDockManager* manager = dockWidget->dockManager();
    return userMayArrange(manager) && (!manager || manager->centralWidget() != dockWidget);
}

} // namespace mvx::internal
