#pragma once

#include <QtCore/QPoint>

class QMouseEvent;

namespace mvx::internal {

// Tells when a left-button press has moved far enough to become a drag, for
// the tabs and title bars that can start one.
class DragStartDetector {
public:
    void press(const QMouseEvent* event);
    // True once, when the held button first moves past the drag distance.
    bool move(const QMouseEvent* event);
    void release();
    QPoint globalPressPos() const { return m_globalPressPos; }
    bool isPressed() const { return m_pressed; }

private:
    QPoint m_globalPressPos;
    bool m_pressed = false;
};

} // namespace mvx::internal
