#pragma once

class QPainter;
class QRect;
class QWidget;

namespace mvx::internal {

// The style's focus frame inside rect, while the widget holds the focus, for
// the library's widgets that paint themselves: keyboard users see where
// Space and Enter will act. On a highlighted background the frame takes the
// highlighted text's colour, or it would not show.
void paintFocusFrame(QPainter* painter, const QWidget* widget, const QRect& rect, bool onHighlight = false);

} // namespace mvx::internal
