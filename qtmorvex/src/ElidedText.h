#pragma once

#include <QtGui/QPalette>
#include <QtCore/QString>

class QFontMetricsF;
class QPainter;
class QRect;
class QWidget;

namespace mvx::internal {

// One line of text shortened with an ellipsis instead of growing, down to
// its first few characters, so that many tabs still fit into a narrow title
// bar and each stays readable. The ElidingLabel and the tabs, which paint
// their titles themselves, share it.

// The least width of the text: its first few characters and an ellipsis,
// or all of it when whole.
int leastTextWidth(const QFontMetricsF& metrics, const QString& text, bool whole);

// Paints the text into rect on one line, shortened at its end to fit, in
// the widget's font, palette and style, so that style sheets colour it.
void paintElidedText(QPainter* painter, const QWidget* widget, const QRect& rect, int alignment,
                     const QString& text, QPalette::ColorRole role);

} // namespace mvx::internal
