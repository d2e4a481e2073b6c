#pragma once

class QWidget;

namespace mvx::internal {

// Style sheets read dynamic properties only when a widget is polished, so a
// state change must polish it again to show.
void repolish(QWidget* widget);

} // namespace mvx::internal
