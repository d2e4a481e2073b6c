#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

QPoint centerOf(const QWidget* widget);
QRect globalRect(const QWidget* widget);

// The mouse of a drag: the pressed widget keeps it until the release.
class MouseDrag {
public:
    void press(QWidget* source);
    // Out of a tab bar, far enough to start dragging.
    void tearOff();
    void moveTo(const QPoint& global);
    void release();
    // Over the middle of a widget (an area): the indicator of that overlay
    // and side the drag shows there, or null.
    QWidget* hoverIndicator(const QWidget* over, const QString& overlay, const QString& side);

private:
    QPointer<QWidget> m_source;
    QPoint m_at;
};

// An indicator shown in that very window (floating windows are children of
// their manager, so a plain search would look into them too).
QWidget* indicator(const QWidget* window, const QString& overlay, const QString& side);

// Presses on the source, leaves its bar downwards and lets go at a point.
void dragTo(QWidget* source, const QPoint& globalEnd);

// Opens the context menu of a widget (a tab) and triggers the entry of that
// text, when it is enabled. Returns the entries that were enabled.
QStringList chooseFromContextMenu(QWidget* widget, const QString& choice);
