#pragma once

#include <QtCore/QPoint>

class QMouseEvent;
class QWidget;

namespace mvx::internal {

struct DragItem;

// The part of a widget that starts drags (a tab, a title bar): it tells a
// left-button press that moved far enough from a click, starts the drag of
// the item the widget names, and hands the drag the widget's mouse events
// until the release.
class DragSource {
public:
    explicit DragSource(QWidget* widget) : m_widget(widget) {}

    void press(const QMouseEvent* event);
    // True when the move belongs to the drag this widget started: the
    // widget then does nothing else with it.
    bool follows(const QMouseEvent* event) const;
    // True once, when the held button first moves past the drag distance.
    bool starts(const QMouseEvent* event);
    void start(const DragItem& item, const QPoint& globalPos);
    // True when the release ended the widget's drag; it may take the
    // widget's area or window away, and is delivered with the widget busy.
    bool release(QMouseEvent* event);
    QPoint globalPressPos() const { return m_globalPressPos; }
    bool isPressed() const { return m_pressed; }

private:
    QWidget* m_widget;
    QPoint m_globalPressPos;
    bool m_pressed = false;
};

} // namespace mvx::internal
