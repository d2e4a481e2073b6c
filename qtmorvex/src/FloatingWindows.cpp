/*
 * Carries out what the manager does with its floating windows: floating and docking back,
 * recording moves, showing, stacking and closing them. Floating, docking back and moving go to
 * applyOperation as an operation with a translated title, while showing and raising act on the
 * widgets directly. Windows that cannot show yet wait in hiddenWithManager until
 * showWaitingFloatingWindows. The watcher of the application's end must exist before the quit it
 * is to notice, so watchApplicationEnd has to run before that.
 */
#include "FloatingWindows_p.h"

#include "DockAreaWidget.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"
#include "WidgetDisposal.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace mvx::internal {

namespace op = model::op;

namespace {

// Tells when the application is ending: on quit, Qt closes every window
// before the event loop ends, and those closes are not the user's.
class ApplicationEndWatcher : public QObject {
public:
    // Created on first use and owned by qApp, which must exist by then.
    static ApplicationEndWatcher& instance() {
        static auto* watcher = new ApplicationEndWatcher(qApp);
        return *watcher;
    }
    bool isEnding() const { return m_ending || QCoreApplication::closingDown(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on qApp sees events sent to other objects too, hence the test of watched.
        // Returning the base's false lets the quit go on.
        if (watched == qApp && event->type() == QEvent::Quit) {
            m_ending = true;
            // A window that refuses to close keeps the application going.
            QTimer::singleShot(0, this, [this] { m_ending = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ApplicationEndWatcher(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    bool m_ending = false;
};

} // namespace

void FloatingWindows::registerFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // Destroyed is told before the window's children go: its dock widgets
    // can still be saved from an application that deletes the window.
    QObject::connect(floatingWidget, &QObject::destroyed, d->q,
                     [this](QObject* window) { d->controller.keepDockWidgetsOf(window); });
    Q_EMIT d->q->floatingWidgetCreated(floatingWidget);
}

void FloatingWindows::floatingWidgetMoved(CFloatingDockContainer* floatingWidget) {
    // The user ended a move or a resize of the window: the layout takes
    // where it stands now.
    if (d->destroying || floatingWidget->isHidden() || d->views.window(floatingWidget->nodeId()) != floatingWidget)
        return;
    d->applyOperation({op::MoveWindow{floatingWidget->nodeId(),
                                      model::LayoutModel::boundedGeometry(floatingWidget->geometry())},
                       CDockManager::tr("Move Window")});
}

void FloatingWindows::closeFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // A locked layout leaves the dock widgets open, and a window with open areas left ignores its
    // close event.
    if (!d->locked)
        d->closeDockWidgets(floatingWidget->dockWidgets());
}

void FloatingWindows::watchApplicationEnd() {
    ApplicationEndWatcher::instance();
}

bool FloatingWindows::isApplicationEnding() {
    return ApplicationEndWatcher::instance().isEnding();
}

void FloatingWindows::disposeFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // Off the waiting list first: its QPointer stays set until the window is destroyed, and
    // showWaitingFloatingWindows could show it again.
    hiddenWithManager.removeAll(floatingWidget);
    internal::disposeWidget(floatingWidget);
}

QRect FloatingWindows::floatingGeometryFor(const QWidget* widget) const {
    const QSize size = widget->size().expandedTo(QSize(240, 160));
    // Near where the item was, offset so that what lies under it shows.
    const QPoint offset(32, 32);
    // A visible area of 200 by 100 at 500, 300 gives a window of 240 by 160 at 532, 332; a hidden
    // widget gives one centred on the manager's window.
    const QPoint topLeft = widget->isVisible()
                               ? widget->mapToGlobal(QPoint(0, 0)) + offset
                               : d->q->window()->geometry().center() - QPoint(size.width(), size.height()) / 2;
    return model::LayoutModel::boundedGeometry(clampedToScreen(QRect(topLeft, size)));
}

QRect FloatingWindows::floatingGeometry(const QWidget* leaving, const QStringList& names) const {
    // The remembered place is clamped too, since the screens may have changed in the meantime.
    if (const std::optional<QRect> last = d->layout.lastFloatingGeometry(names))
        return model::LayoutModel::boundedGeometry(clampedToScreen(*last));
    return floatingGeometryFor(leaving);
}

// A window still waiting for the manager is not visible and is left alone.
void FloatingWindows::activateFloatingWidgetOf(const CDockWidget* dockWidget) {
    if (CFloatingDockContainer* floatingWidget = dockWidget->floatingDockContainer();
        floatingWidget && floatingWidget->isVisible()) {
        floatingWidget->raise();
        floatingWidget->activateWindow();
    }
}

void FloatingWindows::floatDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget->testFeature(CDockWidget::DockWidgetFloatable))
        return;
    // An unregistered dock widget is first added to the centre; if that fails it is not floated.
    if (!d->isRegistered(dockWidget) && !d->q->addDockWidget(CenterDockWidgetArea, dockWidget))
        return;
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    const QString name = d->controller.nameOf.value(dockWidget);
    // Worked out before the operation, while the dock widget is still in its old place; without an
    // area, the manager stands in.
    const QRect geometry = floatingGeometry(area ? static_cast<QWidget*>(area) : d->q, {name});
    // The lambda captures locals by reference, so it must run before this method returns.
    d->focus.focusAfter(dockWidget, [&] {
        d->applyOperation(
            {op::FloatDockWidget{name, geometry}, CDockManager::tr("Float %1").arg(dockWidget->windowTitle())});
        activateFloatingWidgetOf(dockWidget);
    });
}

void FloatingWindows::floatDockArea(CDockAreaWidget* area) {
    if (area->isAloneInFloatingWindow() || !area->features().testFlag(CDockWidget::DockWidgetFloatable))
        return;
    // Held weakly and tested again afterwards, in case the operation removes the dock widget. The
    // area itself is not used once the operation is applied.
    const QPointer<CDockWidget> current = area->currentDockWidget();
    QStringList names;
    if (current)
        names.append(d->controller.nameOf.value(current));
    for (const CDockWidget* dockWidget : area->dockWidgets())
        names.append(d->controller.nameOf.value(dockWidget));
    const QRect geometry = floatingGeometry(area, names);
    d->focus.focusAfter(current, [&] {
        d->applyOperation({op::FloatArea{area->nodeId(), geometry}, CDockManager::tr("Float Tabs")});
        if (current)
            activateFloatingWidgetOf(current);
    });
}

void FloatingWindows::dockBack(CDockWidget* dockWidget) {
    if (d->isRegistered(dockWidget) && dockWidget->isFloating()) {
        d->focus.focusAfter(dockWidget, [&] {
            d->applyOperation({op::DockBack{d->controller.nameOf.value(dockWidget)},
                               CDockManager::tr("Dock %1").arg(dockWidget->windowTitle())});
        });
    }
}

void FloatingWindows::dockBack(CFloatingDockContainer* floatingWidget) {
    const QList<CDockAreaWidget*> areas = floatingWidget->dockContainer()->openedDockAreas();
    // The dock widget shown by the window's first open area is the one handed to focusAfter; with
    // no open area it is null.
    const QPointer<CDockWidget> shown = areas.isEmpty() ? nullptr : areas.first()->currentDockWidget();
    d->focus.focusAfter(shown, [&] {
        d->applyOperation({op::DockBackWindow{floatingWidget->nodeId()}, CDockManager::tr("Dock Window")});
    });
}

void FloatingWindows::showFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // They show with the manager, and once its window does.
    if (hiddenWithFloatingWidgets || !d->q->window()->isVisible()) {
        // Asked to show twice, a window still waits only once.
        if (!hiddenWithManager.contains(floatingWidget))
            hiddenWithManager.append(floatingWidget);
        return;
    }
    floatingWidget->show();
}

QRect FloatingWindows::clampedToScreen(const QRect& geometry) const {
    // The screen under the centre decides; for a centre off every screen it is the manager's, and
    // without either the geometry is returned unchanged.
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen)
        screen = d->q->screen();
    if (!screen)
        return geometry;
    // The window frame must fit too; the manager's own window tells how wide
    // the window manager draws it.
    const QWidget* window = d->q->window();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins = window->isVisible()
                                 ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                            frame.right() - client.right(), frame.bottom() - client.bottom())
                                 : QMargins();
    const QRect available = screen->availableGeometry().marginsRemoved(margins);
    // A window larger than the screen shrinks, which also keeps the upper bounds of qBound below
    // from falling under the lower ones.
    const QSize size = geometry.size().boundedTo(available.size());
    // A window whose title the user can reach stays where it is, even if its
    // lower part hangs off the screen; only one out of reach moves.
    const QRect wanted(geometry.topLeft(), size);
    const int grip = 24;
    // On an area from 0, 0 to 1919, 1039, a 400 by 300 window at 1890, 100 stays, as 1890 <= 1895.
    // At 1900 it moves to x = 1919 - 400 + 1 = 1520.
    if (wanted.top() >= available.top() && wanted.top() <= available.bottom() - grip &&
        wanted.right() >= available.left() + grip && wanted.left() <= available.right() - grip)
        return wanted;
    const int x = qBound(available.left(), geometry.left(), available.right() - size.width() + 1);
    const int y = qBound(available.top(), geometry.top(), available.bottom() - size.height() + 1);
    return {QPoint(x, y), size};
}

void FloatingWindows::showWaitingFloatingWindows() {
    // Emptied before the loop, so that showing a window may change the member without disturbing
    // it. Windows destroyed or emptied while waiting are skipped.
    const QList<QPointer<CFloatingDockContainer>> waiting = std::exchange(hiddenWithManager, {});
    for (const QPointer<CFloatingDockContainer>& floatingWidget : waiting) {
        if (floatingWidget && !floatingWidget->dockContainer()->openedDockAreas().isEmpty())
            floatingWidget->show();
    }
}

void FloatingWindows::raiseFloatingWindows() {
    QList<CFloatingDockContainer*> shown;
    for (CFloatingDockContainer* floatingWidget : d->views.windows()) {
        if (floatingWidget->isVisible())
            shown.append(floatingWidget);
    }
    // Ascending, because each raise puts its window above the earlier ones: orders 5, 2 and 9 are
    // raised as 2, 5, 9, and 9 ends on top.
    std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return windowZOrders().value(a) < windowZOrders().value(b);
    });
    for (CFloatingDockContainer* floatingWidget : std::as_const(shown)) {
        floatingWidget->raise();
        DockManagerPrivate::raiseWindow(floatingWidget);
    }
}

} // namespace mvx::internal
