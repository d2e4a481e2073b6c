/*
 * Plays the user's mouse for the tests: press, moves and release are sent as QtTest events, and
 * the context menu is opened and answered. A drag begins with one of the press methods, which set
 * the source and position that the later calls build on. Positions are kept in global coordinates
 * and converted to the source's own just before each event, so one drag can cross windows.
 */
#include "MouseDrag.h"

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

QPoint centerOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

void MouseDrag::press(QWidget* source) {
    press(source, source->rect().center());
}

void MouseDrag::press(QWidget* source, const QPoint& local) {
    m_source = source;
    m_onWindow = false;
    // m_pressedAt stays fixed for moveBy(), while m_at follows each move.
    m_pressedAt = m_at = source->mapToGlobal(local);
    QTest::mousePress(source, Qt::LeftButton, {}, local);
}

void MouseDrag::pressOnWindow(QWidget* window, const QPoint& local) {
    m_source = window;
    m_onWindow = true;
    m_pressedAt = m_at = window->mapToGlobal(local);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, local);
}

// Counts from the current position. With a bar 24 high and a drag distance of 10 it moves down 46,
// so a press at y 12 ends at y 58, well below the bar.
void MouseDrag::tearOff() {
    moveTo(m_at + QPoint(0, m_source->height() + QApplication::startDragDistance() + 12));
}

// Converted anew for each event, so the global point stays right even if the source has moved
// meanwhile.
QPoint MouseDrag::local(const QPoint& global) const {
    return m_source->mapFromGlobal(global);
}

void MouseDrag::moveTo(const QPoint& global) {
    m_at = global;
    if (m_onWindow)
        QTest::mouseMove(m_source->windowHandle(), local(global));
    else
        QTest::mouseMove(m_source, local(global));
}

void MouseDrag::moveBy(const QPoint& offset) {
    moveTo(m_pressedAt + offset);
}

// Each step is reckoned from the press, not from the step before, so rounding does not add up and
// the last one lands exactly on the offset: 100 in 4 steps gives 25, 50, 75, 100.
void MouseDrag::glideBy(const QPoint& offset, int steps) {
    for (int step = 1; step <= steps; ++step)
        moveBy(offset * step / steps);
}

void MouseDrag::release() {
    if (m_onWindow)
        QTest::mouseRelease(m_source->windowHandle(), Qt::LeftButton, {}, local(m_at));
    else
        QTest::mouseRelease(m_source, Qt::LeftButton, {}, local(m_at));
}

QWidget* MouseDrag::hoverIndicator(const QWidget* over, const QString& overlay, const QString& side) {
    moveTo(centerOf(over));
    return indicator(over->window(), overlay, side);
}

QWidget* indicator(const QWidget* window, const QString& overlay, const QString& side) {
    // The search also descends into child windows, hence the window() test. The first visible
    // overlay decides, and the result is null if it has no child named side.
    for (const QWidget* over : window->findChildren<QWidget*>(overlay)) {
        if (over->window() == window && over->isVisible())
            return over->findChild<QWidget*>(side);
    }
    return nullptr;
}

void dragTo(QWidget* source, const QPoint& globalEnd) {
    MouseDrag drag;
    drag.press(source);
    drag.tearOff();
    drag.moveTo(globalEnd);
    drag.release();
}

void dragBy(QWidget* source, const QPoint& offset) {
    MouseDrag drag;
    drag.press(source);
    drag.glideBy(offset);
    drag.release();
}

QStringList chooseFromContextMenu(QWidget* widget, const QString& choice) {
    QStringList enabled;
    // The lambda fills a local by reference, so it has to run before this function returns. That
    // relies on the menu running its own event loop inside sendEvent(), where the timer fires;
    // closing the menu ends that loop.
    QTimer::singleShot(0, widget, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isEnabled() || action->isSeparator())
                continue;
            enabled << action->text();
            // The whole text must match, including any '&' of a mnemonic.
            if (action->text() == choice)
                action->trigger();
        }
        menu->close();
    });
    const QPoint pos = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return enabled;
}
