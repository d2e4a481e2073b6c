#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace mvx {

class CDockManager;
class DockManagerPrivate;

namespace internal {

// Every dock manager of the process, for drags that cross managers.
QList<CDockManager*>& allManagers();
unsigned int& zOrderCounter();
// When each window was last activated or shown, for the topmost one.
QHash<const QWidget*, unsigned int>& windowZOrders();

// Where a manager's windows stand among those of all managers: its own
// window is watched for activation, which raises its order and its
// floating windows above it.
class WindowStacking {
public:
    explicit WindowStacking(DockManagerPrivate* d) : d(d) {}

    unsigned int zOrder = 0;
    QPointer<QWidget> watchedWindow;

    void watchWindow();
    void unwatchWindow();
    void raiseZOrder();
    // Called by the manager's event filter for each event of a watched object.
    void windowEvent(QObject* watched, const QEvent* event);

private:
    DockManagerPrivate* const d;
};

} // namespace internal
} // namespace mvx
