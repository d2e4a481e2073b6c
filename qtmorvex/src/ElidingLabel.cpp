#include "ElidingLabel.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace mvx::internal {

namespace {

// What a shortened text keeps before its ellipsis.
constexpr int ShortestCharacters = 3;

} // namespace

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidingLabel::setKeepsWholeText(bool keeps) {
    if (m_keepsWholeText == keeps)
        return;
    m_keepsWholeText = keeps;
    updateGeometry();
}

QSize ElidingLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    const QString whole = text();
    int kept = ShortestCharacters;
    // A character made of two halves stays whole.
    if (kept < whole.size() && whole.at(kept).isLowSurrogate())
        ++kept;
    const QString shortest =
        m_keepsWholeText || whole.size() <= kept + 1 ? whole : whole.left(kept) + QStringLiteral("\u2026");
    // Rounded up, and a pixel more: eliding measures in fractions of one.
    return {qCeil(metrics.horizontalAdvance(shortest)) + 1 + margins.left() + margins.right(),
            qCeil(metrics.height()) + margins.top() + margins.bottom()};
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace mvx::internal
