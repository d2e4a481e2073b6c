/*
 * Plays a left-button drag by sending mouse events directly to the pressed widget. The press sets
 * the widget and the starting point; moves and the release carry on from the last point reached.
 */
#include "SceneMouse.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

void SceneMouse::press(QWidget* widget) {
    m_grabber = widget;
    m_at = widget->mapToGlobal(widget->rect().center());
    send(QEvent::MouseButtonPress, m_at, Qt::LeftButton, Qt::LeftButton);
}

void SceneMouse::moveTo(const QPoint& globalPos) {
    // In steps, as a hand would, so that everything on the way reacts.
    const QPoint from = m_at;
    for (int step = 1; step <= 8; ++step) {
        // Counted from the fixed start, so the last step lands on the target: 80 pixels are
        // covered as 10, 20 and so on up to 80.
        m_at = from + (globalPos - from) * step / 8;
        send(QEvent::MouseMove, m_at, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
}

void SceneMouse::release() {
    send(QEvent::MouseButtonRelease, m_at, Qt::LeftButton, Qt::NoButton);
}

void SceneMouse::send(int type, const QPoint& globalPos, int button, int buttons) {
    // The QPointer turns null if the widget is destroyed during the drag.
    if (!m_grabber)
        return;
    const QPointF local = m_grabber->mapFromGlobal(globalPos);
    QMouseEvent event(QEvent::Type(type), local, globalPos, Qt::MouseButton(button), Qt::MouseButtons(buttons),
                      Qt::NoModifier);
    QApplication::sendEvent(m_grabber, &event);
}
