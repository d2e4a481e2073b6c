#pragma once

namespace mvx::internal {

// Whether the application may place its own top-level windows. A Wayland
// compositor places them itself: there a floating window is moved and
// resized by the compositor (QWindow::startSystemMove/startSystemResize),
// and a drag knows no window but the one it started in.
bool canPlaceWindows();

} // namespace mvx::internal
