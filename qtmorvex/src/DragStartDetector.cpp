/*
 * Arms on a left press; the first move that reaches the start distance reports a drag and disarms
 * it.
 */
#include "DragStartDetector.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace mvx::internal {

void DragStartDetector::press(const QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    m_globalPressPos = event->globalPosition().toPoint();
}

bool DragStartDetector::move(const QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint moved = event->globalPosition().toPoint() - m_globalPressPos;
    // Both axes add up: with a distance of 10, 6 across and 4 down is enough.
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return false;
    m_pressed = false;
    return true;
}

void DragStartDetector::release() {
    m_pressed = false;
}

} // namespace mvx::internal
