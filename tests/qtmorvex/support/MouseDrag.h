#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

QPoint centerOf(const QWidget* widget);
QRect globalRect(const QWidget* widget);

// The one mouse of the tests' drags. Pressed on a widget, that widget keeps
// the mouse until the release, as Qt's implicit grab does; pressed on a
// window, the window system's view is kept: every event goes to the window
// and the widget under the point takes it.
class MouseDrag {
public:
    void press(QWidget* source);
    void press(QWidget* source, const QPoint& local);
    void pressOnWindow(QWidget* window, const QPoint& local);
    // Out of a tab bar, far enough to start dragging.
    void tearOff();
    void moveTo(const QPoint& global);
    // Relative to where the press was.
    void moveBy(const QPoint& offset);
    // To the offset in even steps, as a hand moves (a drag starts once the
    // mouse went far enough).
    void glideBy(const QPoint& offset, int steps = 4);
    void release();
    QPoint position() const { return m_at; }
    // Over the middle of a widget (an area): the indicator of that overlay
    // and side the drag shows there, or null.
    QWidget* hoverIndicator(const QWidget* over, const QString& overlay, const QString& side);

private:
    QPoint local(const QPoint& global) const;

    QPointer<QWidget> m_source;
    bool m_onWindow = false;
    QPoint m_pressedAt;
    QPoint m_at;
};

// An indicator shown in that very window (floating windows are children of
// their manager, so a plain search would look into them too).
QWidget* indicator(const QWidget* window, const QString& overlay, const QString& side);

// Presses on the source, leaves its bar downwards and lets go at a point.
void dragTo(QWidget* source, const QPoint& globalEnd);
// Presses in the middle of the source, glides by the offset and lets go.
void dragBy(QWidget* source, const QPoint& offset);

// Opens the context menu of a widget (a tab) and triggers the entry of that
// text, when it is enabled. Returns the entries that were enabled.
QStringList chooseFromContextMenu(QWidget* widget, const QString& choice);
