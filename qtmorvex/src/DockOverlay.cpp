#include "DockOverlay_p.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace mvx::internal {

namespace {

constexpr int IndicatorSize = 32;
constexpr int IndicatorGap = 4;

QString indicatorName(DockWidgetArea side) {
    switch (side) {
    case LeftDockWidgetArea:
        return QStringLiteral("dropIndicatorLeft");
    case RightDockWidgetArea:
        return QStringLiteral("dropIndicatorRight");
    case TopDockWidgetArea:
        return QStringLiteral("dropIndicatorTop");
    case BottomDockWidgetArea:
        return QStringLiteral("dropIndicatorBottom");
    default:
        return QStringLiteral("dropIndicatorCenter");
    }
}

// The part of a box that a drop on this side fills.
QRectF filledPart(const QRectF& box, DockWidgetArea side) {
    switch (side) {
    case LeftDockWidgetArea:
        return {box.left(), box.top(), box.width() / 2, box.height()};
    case RightDockWidgetArea:
        return {box.center().x(), box.top(), box.width() / 2, box.height()};
    case TopDockWidgetArea:
        return {box.left(), box.top(), box.width(), box.height() / 2};
    case BottomDockWidgetArea:
        return {box.left(), box.center().y(), box.width(), box.height() / 2};
    default:
        return box;
    }
}

void makeTransparent(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace

DropIndicator::DropIndicator(DockWidgetArea side, QWidget* parent) : QWidget(parent), m_side(side) {
    setObjectName(indicatorName(side));
    makeTransparent(this);
    resize(IndicatorSize, IndicatorSize);
}

void DropIndicator::setHovered(bool hovered) {
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

void DropIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor back = palette().color(QPalette::Base);
    back.setAlpha(230);
    painter.setPen(QPen(accent.darker(m_hovered ? 140 : 110), 1));
    painter.setBrush(back);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QRectF box = QRectF(rect()).adjusted(7, 7, -7, -7);
    painter.setPen(QPen(accent, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QColor fill = accent;
    fill.setAlpha(m_hovered ? 255 : 150);
    painter.fillRect(filledPart(box, m_side), fill);
}

DockOverlay::DockOverlay(Kind kind, QWidget* window) : QWidget(window), m_kind(kind) {
    setObjectName(kind == Kind::Area ? QStringLiteral("dockAreaOverlay") : QStringLiteral("dockContainerOverlay"));
    makeTransparent(this);
    QList<DockWidgetArea> sides{LeftDockWidgetArea, RightDockWidgetArea, TopDockWidgetArea, BottomDockWidgetArea};
    if (kind == Kind::Area)
        sides.append(CenterDockWidgetArea);
    for (DockWidgetArea side : sides)
        m_indicators.insert(side, new DropIndicator(side, this));
}

void DockOverlay::cover(const QRect& rect) {
    setGeometry(rect);
    const QPoint middle = QRect(QPoint(0, 0), rect.size()).center() - QPoint(IndicatorSize, IndicatorSize) / 2;
    const int step = IndicatorSize + IndicatorGap;
    for (DropIndicator* indicator : std::as_const(m_indicators)) {
        QPoint at = middle;
        if (m_kind == Kind::Area) {
            switch (indicator->side()) {
            case LeftDockWidgetArea: at.rx() -= step; break;
            case RightDockWidgetArea: at.rx() += step; break;
            case TopDockWidgetArea: at.ry() -= step; break;
            case BottomDockWidgetArea: at.ry() += step; break;
            default: break;
            }
        } else {
            const int edge = IndicatorGap * 2;
            switch (indicator->side()) {
            case LeftDockWidgetArea: at.rx() = edge; break;
            case RightDockWidgetArea: at.rx() = rect.width() - IndicatorSize - edge; break;
            case TopDockWidgetArea: at.ry() = edge; break;
            case BottomDockWidgetArea: at.ry() = rect.height() - IndicatorSize - edge; break;
            default: break;
            }
        }
        indicator->move(at);
    }
    show();
    raise();
    // Asked at every mouse move: mapping each indicator then would cost more
    // than everything else a move does.
    m_globalRects.clear();
    for (const DropIndicator* indicator : std::as_const(m_indicators))
        m_globalRects.append({QRect(indicator->mapToGlobal(QPoint(0, 0)), indicator->size()), indicator->side()});
}

void DockOverlay::showSides(const std::function<bool(DockWidgetArea side)>& takes) {
    m_globalRects.clear();
    for (DropIndicator* indicator : std::as_const(m_indicators)) {
        const bool shown = takes(indicator->side());
        indicator->setVisible(shown);
        if (shown)
            m_globalRects.append({QRect(indicator->mapToGlobal(QPoint(0, 0)), indicator->size()), indicator->side()});
    }
}

DockWidgetArea DockOverlay::sideAt(const QPoint& globalPos) const {
    if (!isVisible())
        return NoDockWidgetArea;
    for (const auto& [rect, side] : m_globalRects) {
        if (rect.contains(globalPos))
            return side;
    }
    return NoDockWidgetArea;
}

void DockOverlay::setHoveredSide(DockWidgetArea side) {
    for (DropIndicator* indicator : std::as_const(m_indicators))
        indicator->setHovered(indicator->side() == side);
}

DropPreview::DropPreview(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("dockDropPreview"));
    makeTransparent(this);
    setGeometry(window->rect());
    show();
    raise();
}

void DropPreview::setHighlight(const QRect& rect) {
    if (m_highlight == rect)
        return;
    m_highlight = rect;
    update();
}

void DropPreview::setItem(const QString& title, const QPixmap& pixmap) {
    m_title = title;
    m_pixmap = pixmap;
    update();
}

void DropPreview::setCursor(const QPoint& pos) {
    if (m_cursor == pos)
        return;
    const QRect before = itemRect();
    m_cursor = pos;
    update(before.adjusted(-2, -2, 2, 2));
    update(itemRect().adjusted(-2, -2, 2, 2));
}

QRect DropPreview::itemRect() const {
    const QSize size = m_pixmap.isNull() ? QSize(160, 90) : m_pixmap.deviceIndependentSize().toSize();
    return {m_cursor + QPoint(12, 12), size};
}

void DropPreview::paintEvent(QPaintEvent*) {
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    QPainter painter(this);
    const QColor accent = palette().color(QPalette::Highlight);
    if (!m_highlight.isNull()) {
        QColor fill = accent;
        fill.setAlpha(70);
        painter.fillRect(m_highlight, fill);
        painter.setPen(QPen(accent, 2));
        painter.drawRect(m_highlight.adjusted(1, 1, -1, -1));
    }
    const QRect item = itemRect();
    painter.setOpacity(0.7);
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(item.topLeft(), m_pixmap);
    } else {
        painter.fillRect(item, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(item.adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, m_title);
    }
    painter.setPen(QPen(accent, 1));
    painter.drawRect(item.adjusted(0, 0, -1, -1));
}

} // namespace mvx::internal
