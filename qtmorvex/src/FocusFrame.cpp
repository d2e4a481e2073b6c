/*
 * Draws the focus rectangle with the widget's own style, so that it looks like the one on the
 * platform's standard controls; without the focus nothing is drawn.
 */
#include "FocusFrame.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QWidget>

namespace mvx::internal {

void paintFocusFrame(QPainter* painter, const QWidget* widget, const QRect& rect, bool onHighlight) {
    if (!widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = rect;
    const QPalette& colors = widget->palette();
    option.backgroundColor = colors.color(onHighlight ? QPalette::Highlight : widget->backgroundRole());
    // Only the option's copy of the palette changes; the widget keeps its own.
    if (onHighlight)
        option.palette.setColor(QPalette::Highlight, colors.color(QPalette::HighlightedText));
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

} // namespace mvx::internal
