/*
 * Holds the stacking records shared by the managers of the process and follows the activation of a
 * manager's window. watchWindow() makes the manager the event filter of its window; windowEvent(),
 * handed those events, renews the order and raises the windows.
 */
#include "WindowStacking_p.h"

#include "DockManager_p.h"

#include <QtCore/QEvent>

namespace mvx::internal {

QList<CDockManager*>& allManagers() {
    static QList<CDockManager*> managers;
    return managers;
}

unsigned int& zOrderCounter() {
    static unsigned int counter = 0;
    return counter;
}

QHash<const QWidget*, unsigned int>& windowZOrders() {
    static QHash<const QWidget*, unsigned int> orders;
    return orders;
}

void WindowStacking::watchWindow() {
    QWidget* window = d->q->window();
    if (window == watchedWindow)
        return;
    // Null at first, and again once the window watched before is destroyed.
    if (watchedWindow)
        watchedWindow->removeEventFilter(d->q);
    watchedWindow = window;
    window->installEventFilter(d->q);
}

void WindowStacking::unwatchWindow() {
    if (watchedWindow)
        watchedWindow->removeEventFilter(d->q);
}

void WindowStacking::raiseZOrder() {
    // One counter serves all managers, so the latest raised has the highest number.
    zOrder = ++zOrderCounter();
}

void WindowStacking::windowEvent(QObject* watched, const QEvent* event) {
    if (watched == watchedWindow && event->type() == QEvent::WindowActivate) {
        raiseZOrder();
        DockManagerPrivate::raiseWindow(watchedWindow);
        d->floating.raiseFloatingWindows();
    }
}

} // namespace mvx::internal
