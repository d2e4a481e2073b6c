/*
 * Turns a drag on an edge or corner of a frameless window into new window geometry. A press either
 * hands the resize to the compositor or stores the pointer and the window's geometry; later moves
 * compute the whole rectangle afresh from that stored start, and the release clears it. An empty
 * stored geometry tells moves that the handle is not resizing by itself.
 */
#include "FloatingResizeHandle_p.h"

#include "WindowPlacement.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QRegion>
#include <QtGui/QWindow>
#include <QtWidgets/QLayout>

namespace mvx::internal {

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top left and bottom right share the falling diagonal; the other two corners share the
        // rising one.
        const bool falling =
            edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

// The smallest size the window may take: what its content needs.
QSize minimumOf(const QWidget* window) {
    QSize minimum = window->minimumSize();
    if (const QLayout* layout = window->layout())
        minimum = minimum.expandedTo(layout->totalMinimumSize());
    // At least one pixel each way, even for a window with no minimum and no layout.
    return minimum.expandedTo(QSize(1, 1));
}

} // namespace

FloatingResizeHandle::FloatingResizeHandle(Qt::Edges edges, QWidget* window)
    : QWidget(window), m_edges(edges) {
    setObjectName(QStringLiteral("floatingResizeHandle"));
    setCursor(cursorFor(edges));
}

void FloatingResizeHandle::place(int margin, int cornerLength) {
    const QWidget* window = parentWidget();
    const int width = window->width();
    const int height = window->height();
    const bool corner =
        (m_edges & (Qt::LeftEdge | Qt::RightEdge)) && (m_edges & (Qt::TopEdge | Qt::BottomEdge));
    if (!corner) {
        // Along the edge, between the two corners.
        QRect rect;
        // In a 300 by 200 window with margin 4 and corner length 16, the right edge gets x 296, y
        // 16, 4 wide and 168 high.
        if (m_edges == Qt::LeftEdge || m_edges == Qt::RightEdge)
            rect = QRect(m_edges == Qt::LeftEdge ? 0 : width - margin, cornerLength, margin,
                         height - 2 * cornerLength);
        else
            rect = QRect(cornerLength, m_edges == Qt::TopEdge ? 0 : height - margin, width - 2 * cornerLength,
                         margin);
        setGeometry(rect);
        clearMask();
        raise();
        return;
    }
    const int x = m_edges & Qt::LeftEdge ? 0 : width - cornerLength;
    const int y = m_edges & Qt::TopEdge ? 0 : height - cornerLength;
    setGeometry(x, y, cornerLength, cornerLength);
    // Only the margin: the content inside the corner stays the content's.
    const QRect across(0, m_edges & Qt::TopEdge ? 0 : cornerLength - margin, cornerLength, margin);
    // With the same numbers the bottom right corner sits at 284, 184, and its L is the last 4 rows
    // and last 4 columns of its 16 by 16 square.
    const QRect down(m_edges & Qt::LeftEdge ? 0 : cornerLength - margin, 0, margin, cornerLength);
    setMask(QRegion(across) + QRegion(down));
    raise();
}

QRect FloatingResizeHandle::resized(const QRect& start, Qt::Edges edges, const QPoint& delta,
                                    const QSize& minimum) {
    // QRect's right is left + width - 1, hence the ones below. With left 100, right 399 and
    // minimum width 200, dragging the left edge by 150 gives min(250, 200) = 200: the width stops
    // at 200 and the right edge stays at 399.
    QRect rect = start;
    if (edges & Qt::LeftEdge)
        rect.setLeft(qMin(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & Qt::RightEdge)
        rect.setRight(qMax(start.right() + delta.x(), start.left() + minimum.width() - 1));
    if (edges & Qt::TopEdge)
        rect.setTop(qMin(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & Qt::BottomEdge)
        rect.setBottom(qMax(start.bottom() + delta.y(), start.top() + minimum.height() - 1));
    return rect;
}

void FloatingResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    // Where the compositor places windows only it can resize them from the
    // left or the top; elsewhere the handle follows the mouse, as the size
    // grip does, and the window sees every step.
    QWindow* handle = window()->windowHandle();
    // A refused system resize falls through to the handle's own one.
    if (!canPlaceWindows() && handle && handle->startSystemResize(m_edges))
        return;
    m_pressPos = event->globalPosition().toPoint();
    m_startGeometry = window()->geometry();
}

void FloatingResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (m_startGeometry.isEmpty())
        return QWidget::mouseMoveEvent(event);
    event->accept();
    // Global positions, because the handle moves with the window and local ones would shift under
    // the pointer.
    const QPoint delta = event->globalPosition().toPoint() - m_pressPos;
    window()->setGeometry(resized(m_startGeometry, m_edges, delta, minimumOf(window())));
}

void FloatingResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    m_startGeometry = QRect();
    QWidget::mouseReleaseEvent(event);
}

} // namespace mvx::internal
