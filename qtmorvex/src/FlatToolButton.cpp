/*
 * Draws a small icon button by hand unless a style sheet applies; then size and painting both go
 * back to QToolButton. Both ask the same isStyledBySheet, so the size matches whoever paints.
 */
#include "FlatToolButton.h"

#include "FocusFrame.h"
#include "Repolish.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

namespace mvx::internal {

namespace {

constexpr int IconExtent = 14;
constexpr int ButtonExtent = 21;
constexpr qreal CornerRadius = 3;

} // namespace

FlatToolButton::FlatToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

QSize FlatToolButton::sizeHint() const {
    return isStyledBySheet(this) ? QToolButton::sizeHint() : QSize(ButtonExtent, ButtonExtent);
}

// The least size equals the wanted one, so that a layout does not squeeze the button below its
// icon.
QSize FlatToolButton::minimumSizeHint() const {
    return sizeHint();
}

void FlatToolButton::paintEvent(QPaintEvent* event) {
    if (isStyledBySheet(this)) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool hovered = isEnabled() && underMouse();
    if (isEnabled() && (isDown() || hovered)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Pressed wins over hovered; a disabled button gets no patch at all.
        painter.setBrush(palette().color(isDown() ? QPalette::Mid : QPalette::Midlight));
        painter.drawRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    }
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : hovered ? QIcon::Active : QIcon::Normal;
    // Its own icon size, so that a style sheet's stays the sheet's.
    const QSize extent(IconExtent, IconExtent);
    // In a 21 pixel button the 14 pixel icon starts at 10 - 7 = 3.
    const QRect iconRect = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, extent, rect());
    icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    paintFocusFrame(&painter, this, rect().adjusted(1, 1, -1, -1));
}

} // namespace mvx::internal
