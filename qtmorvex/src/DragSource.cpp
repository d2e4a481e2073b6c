/*
 * Tells a click from a drag by the distance moved since the press, and hands the drag itself to
 * the shared DockDragController, which is told the widget each time. A left press arms the source;
 * the first move far enough, or a release, disarms it.
 */
#include "DragSource.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace mvx::internal {

void DragSource::press(const QMouseEvent* event) {
    // Another button pressed while the left one is held disarms the source too.
    m_pressed = event->button() == Qt::LeftButton;
    m_globalPressPos = event->globalPosition().toPoint();
}

bool DragSource::follows(const QMouseEvent* event) const {
    return DockDragController::instance().moveFrom(m_widget, event);
}

bool DragSource::starts(const QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint moved = event->globalPosition().toPoint() - m_globalPressPos;
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return false;
    // Disarmed here so that later moves of the same press return false.
    m_pressed = false;
    return true;
}

void DragSource::start(const DragItem& item, const QPoint& globalPos) {
    DockDragController::instance().start(item, m_widget, globalPos);
}

bool DragSource::release(QMouseEvent* event) {
    m_pressed = false;
    return DockDragController::instance().releaseFrom(m_widget, event);
}

} // namespace mvx::internal
