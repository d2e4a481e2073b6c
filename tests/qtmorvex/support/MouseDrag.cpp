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
    m_source = source;
    m_at = centerOf(source);
    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
}

void MouseDrag::tearOff() {
    moveTo(m_at + QPoint(0, m_source->height() + QApplication::startDragDistance() + 12));
}

void MouseDrag::moveTo(const QPoint& global) {
    m_at = global;
    QTest::mouseMove(m_source, m_source->mapFromGlobal(global));
}

void MouseDrag::release() {
    QTest::mouseRelease(m_source, Qt::LeftButton, {}, m_source->mapFromGlobal(m_at));
}

QWidget* MouseDrag::hoverIndicator(const QWidget* over, const QString& overlay, const QString& side) {
    moveTo(centerOf(over));
    return indicator(over->window(), overlay, side);
}

QWidget* indicator(const QWidget* window, const QString& overlay, const QString& side) {
    for (const QWidget* over : window->findChildren<QWidget*>(overlay)) {
        if (over->window() == window && over->isVisible())
            return over->findChild<QWidget*>(side);
    }
    return nullptr;
}

void dragTo(QWidget* source, const QPoint& globalEnd) {
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QTest::mouseMove(source, start + QPoint(0, source->height() + QApplication::startDragDistance() + 12));
    QTest::mouseMove(source, source->mapFromGlobal(globalEnd));
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(globalEnd));
}

QStringList chooseFromContextMenu(QWidget* widget, const QString& choice) {
    QStringList enabled;
    QTimer::singleShot(0, widget, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isEnabled() || action->isSeparator())
                continue;
            enabled << action->text();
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
