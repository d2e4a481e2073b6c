#pragma once

class QWidget;

namespace mvx::internal {

// For widgets that place their children by hand: as Qt does when a child
// in a layout is shown, the layouts of the widget's ancestors settle at
// once, so that geometries read right after are the new ones.
void settleLayoutsAbove(const QWidget* widget);

} // namespace mvx::internal
