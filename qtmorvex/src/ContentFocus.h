#pragma once

namespace mvx {
class CDockWidget;
} // namespace mvx

namespace mvx::internal {

// Gives the keyboard focus to what the user works with in a dock widget:
// its content's focus proxy, the content itself when it takes the focus, or
// its first child that Tab would reach; the window is activated with it.
void focusContent(CDockWidget* dockWidget);

} // namespace mvx::internal
