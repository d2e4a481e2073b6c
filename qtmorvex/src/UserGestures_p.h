#pragma once

#include "DockWidget.h"

namespace mvx {
class CDockAreaWidget;
class CDockManager;
} // namespace mvx

// What the user may do by mouse and keyboard, as opposed to the
// application's own calls: the dock widget's features, less everything while
// its manager's layout is locked, and less closing, floating and moving for
// the central dock widget, which stays where it is.
namespace mvx::internal {

CDockWidget::DockWidgetFeatures userFeatures(const CDockWidget* dockWidget);
bool userMay(const CDockWidget* dockWidget, CDockWidget::DockWidgetFeature feature);
// What every dock widget of the area allows.
CDockWidget::DockWidgetFeatures userFeatures(const CDockAreaWidget* area);
// Whether the user may rearrange the manager's layout at all.
bool userMayArrange(const CDockManager* manager);
// Whether the user may send the dock widget to a side bar.
bool userMayPin(const CDockWidget* dockWidget);

} // namespace mvx::internal
