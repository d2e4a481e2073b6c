#pragma once

class QWidget;

namespace mvx::internal {

// Whether a style sheet (the application's or an ancestor's) draws the
// widget; without one the library paints its own look.
bool isStyledBySheet(const QWidget* widget);

// Style sheets read properties only when a widget is polished, so a change of
// the named property must polish the widget again to show. Skipped when no
// style sheet in reach mentions the property: then nothing could change.
void repolish(QWidget* widget, const char* property);

} // namespace mvx::internal
