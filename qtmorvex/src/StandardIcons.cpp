#include "StandardIcons.h"

#include "Repolish.h"

#include <QtCore/QPointer>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

namespace {

enum class Glyph { Close, Undock, TabsMenu, Pin, Maximize, ScrollBack, ScrollForward };

// Draws a title-bar icon at whatever device size it is asked for, so it
// stays sharp on high-DPI screens. The style's own icon is used when it
// has a pixmap that large; otherwise a glyph is drawn in the palette's
// button text colour.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(Glyph glyph, const QWidget* widget)
        : m_glyph(glyph), m_widget(const_cast<QWidget*>(widget)) {}

    QIconEngine* clone() const override { return new GlyphIconEngine(m_glyph, m_widget); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return rendered(size, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect.topLeft(), rendered(rect.size(), painter->device()->devicePixelRatioF(), mode, state));
    }

private:
    QIcon nativeIcon(QStyle* style) const {
        switch (m_glyph) {
        case Glyph::Close:
            return style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, m_widget);
        case Glyph::Undock:
            return style->standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, m_widget);
        case Glyph::Maximize:
            return style->standardIcon(QStyle::SP_TitleBarMaxButton, nullptr, m_widget);
        case Glyph::TabsMenu:
        case Glyph::Pin:
        case Glyph::ScrollBack:
        case Glyph::ScrollForward:
            break;
        }
        return {};
    }

    // Rendered once per glyph, size, scale, mode and state (and style,
    // colour and direction), then kept in Qt's pixmap cache for every button
    // alike: title bars repaint their buttons often, rendering the icon anew
    // costs far more than drawing a pixmap, and a copy per button would
    // weigh more than the button.
    QPixmap rendered(const QSize& size, qreal scale, QIcon::Mode mode, QIcon::State state) {
        // A button squeezed to nothing, as in a panel sliding out, asks for
        // an empty pixmap: painting one only makes QPainter complain.
        if (size.isEmpty())
            return {};
        QStyle* style = m_widget ? m_widget->style() : QApplication::style();
        const QPalette palette = m_widget ? m_widget->palette() : QApplication::palette();
        const QColor color = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                           QPalette::ButtonText);
        const Qt::LayoutDirection direction =
            m_widget ? m_widget->layoutDirection() : QGuiApplication::layoutDirection();
        // A style sheet may give a widget an icon of its own.
        const quintptr sheetStyled = m_widget && isStyledBySheet(m_widget) ? quintptr(m_widget.data()) : 0;
        const QString key = QStringLiteral("mvx-glyph-%1-%2x%3-%4-%5-%6-%7-%8-%9")
                                .arg(int(m_glyph))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(qRound(scale * 100))
                                .arg(int(mode) * 2 + int(state))
                                .arg(color.rgba())
                                .arg(quintptr(style))
                                .arg(int(direction))
                                .arg(sheetStyled);
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        pixmap = QPixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const QRect rect(QPoint(0, 0), size);
        const QIcon native = nativeIcon(style);
        const QSize deviceSize = size * scale;
        if (!native.isNull() && native.actualSize(deviceSize, mode, state).width() >= deviceSize.width()) {
            native.paint(&painter, rect, Qt::AlignCenter, mode, state);
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            drawGlyph(&painter, QRectF(rect), color);
        }
        painter.end();
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    void drawGlyph(QPainter* painter, const QRectF& rect, const QColor& color) const {
        const qreal extent = qMin(rect.width(), rect.height());
        QPen pen(color, qMax<qreal>(1.0, extent / 12.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const QRectF box(rect.center() - QPointF(extent, extent) * 0.3, QSizeF(extent, extent) * 0.6);
        if (m_glyph == Glyph::TabsMenu) {
            const QPointF chevron[] = {{box.left(), box.center().y() - box.height() / 6},
                                       {box.center().x(), box.center().y() + box.height() / 6},
                                       {box.right(), box.center().y() - box.height() / 6}};
            painter->drawPolyline(chevron, 3);
            return;
        }
        if (m_glyph == Glyph::ScrollBack || m_glyph == Glyph::ScrollForward) {
            // Points towards the first tab or the last, which is mirrored
            // right to left.
            const bool rightToLeft = m_widget && m_widget->layoutDirection() == Qt::RightToLeft;
            const bool pointsLeft = (m_glyph == Glyph::ScrollBack) != rightToLeft;
            const qreal tip =
                pointsLeft ? box.center().x() - box.width() / 6 : box.center().x() + box.width() / 6;
            const qreal tail =
                pointsLeft ? box.center().x() + box.width() / 6 : box.center().x() - box.width() / 6;
            const QPointF chevron[] = {{tail, box.top()}, {tip, box.center().y()}, {tail, box.bottom()}};
            painter->drawPolyline(chevron, 3);
            return;
        }
        if (m_glyph == Glyph::Pin) {
            // A pin: its head, and the needle below it.
            const QRectF head(box.left() + box.width() * 0.25, box.top(), box.width() * 0.5, box.height() * 0.45);
            painter->drawRect(head);
            painter->drawLine(QPointF(box.left(), head.bottom()), QPointF(box.right(), head.bottom()));
            painter->drawLine(QPointF(box.center().x(), head.bottom()), QPointF(box.center().x(), box.bottom()));
            return;
        }
        if (m_glyph == Glyph::Maximize) {
            painter->drawRect(box);
            painter->drawLine(box.topLeft() + QPointF(0, pen.widthF()),
                              box.topRight() + QPointF(0, pen.widthF()));
            return;
        }
        if (m_glyph == Glyph::Close) {
            painter->drawLine(box.topLeft(), box.bottomRight());
            painter->drawLine(box.topRight(), box.bottomLeft());
            return;
        }
        // Two overlapping windows: the one in front, and the corner of the other.
        const qreal shift = extent * 0.18;
        const QRectF front = box.adjusted(0, shift, -shift, 0);
        painter->drawRect(front);
        QPainterPath behind;
        behind.moveTo(front.left() + shift, front.top());
        behind.lineTo(front.left() + shift, box.top());
        behind.lineTo(box.right(), box.top());
        behind.lineTo(box.right(), front.bottom() - shift);
        behind.lineTo(front.right(), front.bottom() - shift);
        painter->drawPath(behind);
    }

    Glyph m_glyph;
    QPointer<QWidget> m_widget;
};

QIcon glyphIcon(Glyph glyph, const QWidget* widget) {
    return QIcon(new GlyphIconEngine(glyph, widget));
}

} // namespace

QIcon closeIcon(const QWidget* widget) {
    return glyphIcon(Glyph::Close, widget);
}

QIcon undockIcon(const QWidget* widget) {
    return glyphIcon(Glyph::Undock, widget);
}

QIcon tabsMenuIcon(const QWidget* widget) {
    return glyphIcon(Glyph::TabsMenu, widget);
}

QIcon pinIcon(const QWidget* widget) {
    return glyphIcon(Glyph::Pin, widget);
}

QIcon maximizeIcon(const QWidget* widget) {
    return glyphIcon(Glyph::Maximize, widget);
}

QIcon restoreIcon(const QWidget* widget) {
    return glyphIcon(Glyph::Undock, widget);
}

QIcon scrollBackIcon(const QWidget* widget) {
    return glyphIcon(Glyph::ScrollBack, widget);
}

QIcon scrollForwardIcon(const QWidget* widget) {
    return glyphIcon(Glyph::ScrollForward, widget);
}

} // namespace mvx::internal
