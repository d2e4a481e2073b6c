#pragma once

class QWidget;

namespace mvx::internal {

// True when widget is ancestor or lies inside it, following parents across
// window boundaries: floating windows are children of their manager.
bool isSameOrInside(const QWidget* widget, const QWidget* ancestor);

} // namespace mvx::internal
