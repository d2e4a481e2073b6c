#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointer>

class QWidget;

// The mouse of a scene: a press on a widget, which keeps the mouse as the
// window system's grab would, moves to points of the screen, a release.
class SceneMouse {
public:
    void press(QWidget* widget);
    void moveTo(const QPoint& globalPos);
    void release();

private:
    void send(int type, const QPoint& globalPos, int button, int buttons);
    QPointer<QWidget> m_grabber;
    QPoint m_at;
};
