#pragma once

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace mvx::internal {

// An invisible strip along an edge, or an L round a corner, in the margin of
// a frameless floating window: it shows the resize cursor of its edges and
// resizes the window from them. Where the compositor places windows
// (Wayland) it resizes them (QWindow::startSystemResize); elsewhere the
// handle follows the mouse. Either way the window never shrinks below the
// minimum its content needs.
class FloatingResizeHandle : public QWidget {
    Q_OBJECT
public:
    FloatingResizeHandle(Qt::Edges edges, QWidget* window);

    Qt::Edges edges() const { return m_edges; }
    // Lays the handle into the window's margin of that thickness; corners
    // reach cornerLength along both of their edges.
    void place(int margin, int cornerLength);

    // The geometry a window of that minimum size gets when these edges of
    // start are dragged by delta: the opposite edges stay where they are.
    static QRect resized(const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Edges m_edges;
    QPoint m_pressPos;     // global, while the handle resizes by itself
    QRect m_startGeometry; // empty when it does not
};

} // namespace mvx::internal
