#include "ElidedText.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

namespace {

// What a shortened text keeps before its ellipsis.
constexpr int ShortestCharacters = 3;

} // namespace

int leastTextWidth(const QFontMetricsF& metrics, const QString& text, bool whole) {
    int kept = ShortestCharacters;
    // A character made of two halves stays whole.
    if (kept < text.size() && text.at(kept).isLowSurrogate())
        ++kept;
    const QString shortest = whole || text.size() <= kept + 1 ? text : text.left(kept) + QStringLiteral("\u2026");
    // Rounded up, and a pixel more: eliding measures in fractions of one.
    return qCeil(metrics.horizontalAdvance(shortest)) + 1;
}

void paintElidedText(QPainter* painter, const QWidget* widget, const QRect& rect, int alignment,
                     const QString& text, QPalette::ColorRole role) {
    const QString shown = widget->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    widget->style()->drawItemText(painter, rect, alignment | Qt::TextSingleLine, widget->palette(),
                                  widget->isEnabled(), shown, role);
}

} // namespace mvx::internal
