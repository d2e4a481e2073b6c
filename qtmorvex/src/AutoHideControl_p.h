#pragma once

#include "DockWidgetArea.h"

#include <optional>

namespace mvx {

class CDockAreaWidget;
class CDockWidget;
class DockManagerPrivate;

namespace internal {

// Pinning a manager's dock widgets to its side bars and back, and the
// panel that slides a pinned one out.
class AutoHideControl {
public:
    explicit AutoHideControl(DockManagerPrivate* d) : d(d) {}

    void setAutoHide(CDockWidget* dockWidget, bool on, SideBarLocation location);
    std::optional<SideBarLocation> autoHideLocationOf(const CDockWidget* dockWidget) const;
    void pinDockArea(CDockAreaWidget* area, bool wholeArea);
    void toggleAutoHidePanel(CDockWidget* dockWidget);
    void autoHidePanelSlidIn();
    void autoHidePanelResized(CDockWidget* dockWidget, int size);

private:
    DockManagerPrivate* const d;
};

} // namespace internal
} // namespace mvx
