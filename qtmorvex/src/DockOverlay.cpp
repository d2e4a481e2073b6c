/*
 * Draws what the user sees during a drag: indicators for the sides a drop can take, the region it
 * would fill and a picture of the dragged item. DockOverlay::place() lays out one DropIndicator
 * per side and lists their rectangles in window coordinates; showSides() narrows that list, and
 * sideAt() and indicatorMeeting() answer from it. The widgets let mouse events through, so
 * hovering is told to them by setHoveredSide(). DropPreview and DragItemPreview work independently
 * of the overlay.
 */
#include "DockOverlay_p.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace mvx::internal {

namespace {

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
    // For a box that starts at x 7 and is 22 wide, the left half runs from 7 to 18 and the right
    // one from 18 to 29: the center of a QRectF is exact, so the halves meet.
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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DropIndicator::setHovered(bool hovered) {
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

void DropIndicator::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, drawn());
}

// Drawn once per look and kept: a drag shows the same few again and again.
QPixmap DropIndicator::drawn() const {
    const qreal ratio = devicePixelRatioF();
    const QColor accent = palette().color(QPalette::Highlight);
    QPixmap& pixmap = m_drawn[m_hovered ? 1 : 0];
    // The accent color is in both pictures, so a change of it discards the two together.
    if (accent != m_drawnAccent) {
        m_drawn[0] = m_drawn[1] = QPixmap();
        m_drawnAccent = accent;
    }
    // Pixmap sizes are in device pixels: an indicator of 36 by 36 at ratio 1.5 needs 54 by 54. A
    // screen with another ratio therefore leads to a new picture.
    if (!pixmap.isNull() && pixmap.size() == size() * ratio)
        return pixmap;
    // Opaque, so that what lies under an indicator need not be drawn first.
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(QPalette::Base));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accent.darker(m_hovered ? 140 : 110), 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    // The half pixel puts the one pixel wide line on pixel centers, from 0.5 to 35.5 for a width
    // of 36; on whole numbers antialiasing would smear it over two pixels.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QRectF box = bounds.adjusted(7, 7, -7, -7);
    painter.setPen(QPen(accent, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QColor fill = accent;
    fill.setAlpha(m_hovered ? 255 : 150);
    painter.fillRect(filledPart(box, m_side), fill);
    return pixmap;
}

DockOverlay::DockOverlay(Kind kind, QWidget* window) : QWidget(window) {
    setObjectName(kind == Kind::Area ? QStringLiteral("dockAreaOverlay") : QStringLiteral("dockContainerOverlay"));
    makeTransparent(this);
    // Its shape is its indicators, which paint all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QList<DockWidgetArea> sides{LeftDockWidgetArea, RightDockWidgetArea, TopDockWidgetArea, BottomDockWidgetArea};
    if (kind == Kind::Area)
        sides.append(CenterDockWidgetArea);
    for (DockWidgetArea side : sides)
        m_indicators.insert(side, new DropIndicator(side, this));
}

void DockOverlay::place(const QHash<DockWidgetArea, QRect>& indicators) {
    QRect bounds;
    for (const QRect& rect : indicators)
        bounds |= rect;
    setGeometry(bounds);
    QRegion shape;
    for (auto it = m_indicators.cbegin(); it != m_indicators.cend(); ++it) {
        // Children are placed in the overlay's own coordinates: with bounds starting at (100, 50),
        // an indicator at (140, 50) goes to (40, 0). A side missing from the hash gets a null
        // rectangle and adds nothing to the shape.
        const QRect local = indicators.value(it.key()).translated(-bounds.topLeft());
        it.value()->setGeometry(local);
        shape |= local;
    }
    // An area's cross keeps its shape from area to area; setting the same
    // mask again would repaint what lies between its arms.
    if (mask() != shape)
        setMask(shape);
    show();
    raise();
    // Asked at every mouse move: mapping each indicator then would cost more
    // than everything else a move does.
    m_rects.clear();
    // Back in window coordinates. Every side is listed here, also one that an earlier showSides()
    // hid, so showSides() has to come after place().
    for (const DropIndicator* indicator : std::as_const(m_indicators))
        m_rects.append({indicator->geometry().translated(pos()), indicator->side()});
}

// Hiding the widget alone would not do: sideAt() looks only at the list, so it is rebuilt from the
// sides that are shown.
void DockOverlay::showSides(const std::function<bool(DockWidgetArea side)>& takes) {
    m_rects.clear();
    for (DropIndicator* indicator : std::as_const(m_indicators)) {
        const bool shown = takes(indicator->side());
        indicator->setVisible(shown);
        if (shown)
            m_rects.append({indicator->geometry().translated(pos()), indicator->side()});
    }
}

DockWidgetArea DockOverlay::sideAt(const QPoint& pos) const {
    // The list outlives hiding the overlay, so visibility has to be asked separately.
    if (!isVisible())
        return NoDockWidgetArea;
    for (const auto& [rect, side] : m_rects) {
        if (rect.contains(pos))
            return side;
    }
    return NoDockWidgetArea;
}

QRect DockOverlay::indicatorMeeting(const QRect& rect) const {
    if (isVisible()) {
        for (const auto& [indicator, side] : m_rects) {
            if (indicator.intersects(rect))
                return indicator;
        }
    }
    return {};
}

void DockOverlay::setHoveredSide(DockWidgetArea side) {
    // Asked at every mouse move, and the same nearly every time.
    if (side == m_hoveredSide)
        return;
    m_hoveredSide = side;
    // NoDockWidgetArea matches no indicator and so clears the hover.
    for (DropIndicator* indicator : std::as_const(m_indicators))
        indicator->setHovered(indicator->side() == side);
}

namespace {

constexpr int FrameWidth = 2;

QRegion frameOf(const QRect& rect) {
    // What is left after cutting out the inside: 100 by 60 minus 96 by 56. A rectangle no more
    // than 4 pixels wide or high has no inside, and all of it is frame.
    return rect.isNull() ? QRegion() : QRegion(rect) - QRegion(rect.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth));
}

} // namespace

DropPreview::DropPreview(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("dockDropPreview"));
    makeTransparent(this);
    setGeometry(window->rect());
    show();
}

void DropPreview::setHighlight(const QRect& rect, const QRect& marker) {
    if (rect == m_highlight && marker == m_marker)
        return;
    // Where the old and new highlights overlap, the fill stays as it is: growing from 100 to 150
    // wide redraws the 50 new columns. Frames and markers lie over the fill and are added, the old
    // ones to be erased and the new ones to be drawn.
    QRegion changed = QRegion(rect) ^ QRegion(m_highlight);
    changed |= frameOf(rect) | frameOf(m_highlight) | QRegion(marker) | QRegion(m_marker);
    m_highlight = rect;
    m_marker = marker;
    // The window may have been resized since; the preview catches up here, at the next change, and
    // is then redrawn whole.
    if (geometry() != parentWidget()->rect()) {
        setGeometry(parentWidget()->rect());
        update();
    } else {
        update(changed);
    }
}

void DropPreview::paintEvent(QPaintEvent* event) {
    if (m_highlight.isNull() || !event->rect().intersects(m_highlight))
        return;
    QPainter painter(this);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = accent;
    fill.setAlpha(70);
    // The rectangles of a region don't overlap, so no pixel gets the see-through fill twice.
    for (const QRect& part : event->region())
        painter.fillRect(part & m_highlight, fill);
    // The frame filled rather than stroked: far cheaper.
    for (const QRect& part : frameOf(m_highlight) & event->region())
        painter.fillRect(part, accent);
    if (!m_marker.isNull())
        painter.fillRect(m_marker, accent);
}

// With a window this is a child drawn inside it; without one it is a window of its own that takes
// neither input nor focus.
DragItemPreview::DragItemPreview(QWidget* window)
    : QWidget(window, window ? Qt::Widget
                             : Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                   Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("dockDragPreview"));
    makeTransparent(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground, !isWindow());
}

void DragItemPreview::setItem(const QString& title, const QPixmap& pixmap) {
    m_title = title;
    m_pixmap = pixmap;
    update();
}

QSize DragItemPreview::itemSize() const {
    // Counted in logical pixels: a pixmap of 600 by 400 at ratio 2 makes an item of 300 by 200.
    return m_pixmap.isNull() ? TitleSize : m_pixmap.deviceIndependentSize().toSize();
}

QPixmap DragItemPreview::picture() {
    resize(itemSize());
    return grab();
}

void DragItemPreview::showAt(const QRect& globalRect) {
    setGeometry(isWindow() ? globalRect
                           : QRect(parentWidget()->mapFromGlobal(globalRect.topLeft()), globalRect.size()));
    if (isHidden()) {
        show();
        raise();
    }
}

void DragItemPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isWindow())
        painter.setOpacity(0.7);
    // A picture of a window may be see-through where nothing was drawn.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(0, 0, m_pixmap);
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, m_title);
    }
    painter.setOpacity(1);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // A one pixel pen draws a rectangle one pixel larger than its size, so without the -1 the
    // right and bottom lines would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace mvx::internal
