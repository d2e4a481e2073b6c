/*
 * Lets a QLabel shrink below its full text: layouts learn a small least width from the hint, and
 * painting elides whatever does not fit, both through ElidedText.
 */
#include "ElidingLabel.h"

#include "ElidedText.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

namespace mvx::internal {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidingLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    // For "Properties" the least width covers "Pro…" plus the margins.
    return {leastTextWidth(metrics, text(), false) + margins.left() + margins.right(),
            qCeil(metrics.height()) + margins.top() + margins.bottom()};
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    paintElidedText(&painter, this, contentsRect(), int(alignment()), text(), foregroundRole());
}

} // namespace mvx::internal
