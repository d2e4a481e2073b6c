/*
 * Runs the public side of a dock manager, passing most calls to the parts held by
 * DockManagerPrivate, which share one layout model, the views and the flags. Adding, removing and
 * choosing the central dock widget become operations given to applyOperation(), and saveState()
 * encodes the resulting model. The registry of dock widgets is kept apart from the layout: a dock
 * widget is registered before an operation names it and unregistered after one has taken it out.
 * Config flags belong to the process until a manager is constructed, which then works with its own
 * copy.
 */
#include "DockManager.h"

#include "AutoHidePanel_p.h"
#include "DockAreaWidget_p.h"
#include "DockContainerWidget_p.h"
#include "DockDragController_p.h"
#include "DockManager_p.h"
#include "DockWidget_p.h"
#include "FloatingDockContainer_p.h"
#include "LayoutStateCodec.h"
#include "WidgetTree.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QUndoStack>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <utility>

namespace mvx {

using internal::allManagers;
using internal::LayoutMergeKey;
using internal::windowZOrders;
using internal::zOrderCounter;
namespace op = model::op;

namespace {

CDockManager::ConfigFlags& processConfigFlags() {
    static CDockManager::ConfigFlags flags = CDockManager::DefaultConfig;
    return flags;
}

} // namespace

// Null until the first manager's constructor calls locate(), so get() can't be used before that.
DockManagerPrivate* CDockManager::*DockManagerPrivate::s_d = nullptr;

DockManagerPrivate::DockManagerPrivate(CDockManager* manager)
    : q(manager), views(manager), controller(this), persistence(this), floating(this), stacking(this),
      autoHide(this), focus(this) {}

void DockManagerPrivate::refreshUserControls() const {
    DockContainerWidgetPrivate::get(q)->updateTitleBars();
    for (CFloatingDockContainer* floatingWidget : views.windows()) {
        DockContainerWidgetPrivate::get(floatingWidget->dockContainer())->updateTitleBars();
        FloatingDockContainerPrivate::get(floatingWidget)->updateWindowTitle();
    }
}

// The base class is handed this manager before d exists, so nothing that runs in its constructor
// may rely on get().
CDockManager::CDockManager(QWidget* parent) : CDockContainerWidget(this, parent), d(new DockManagerPrivate(this)) {
    DockManagerPrivate::locate(&CDockManager::d);
    d->flags = processConfigFlags();
    // As a child that is no widget, the stack is passed over by the destructor's loop over child
    // widgets and outlives d.
    d->controller.undoStack = new QUndoStack(this);
    // Queued connections and signal spies need the pointer types of the signals.
    qRegisterMetaType<CDockWidget*>();
    qRegisterMetaType<CDockAreaWidget*>();
    qRegisterMetaType<CFloatingDockContainer*>();
    setObjectName(QStringLiteral("dockManager"));
    internal::FloatingWindows::watchApplicationEnd();
    // It hears the drags and drops that windows receive from then on.
    internal::DockDragController::instance();
    allManagers().append(this);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent)) {
        // A central widget the window had is kept as a hidden child, not
        // deleted: the application may still hold a pointer to it, and the
        // window still owns it.
        if (QWidget* previous = mainWindow->takeCentralWidget()) {
            previous->setParent(mainWindow);
            previous->hide();
        }
        mainWindow->setCentralWidget(this);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { d->focus.onFocusChanged(now); });
    d->stacking.watchWindow();
}

CDockManager::~CDockManager() {
    d->destroying = true;
    allManagers().removeOne(this);
    // Deleting children can move the focus, and onFocusChanged() must not run on parts that are
    // being torn down.
    disconnect(qApp, nullptr, this, nullptr);
    d->stacking.unwatchWindow();
    // A drag may hold this manager's widgets, as its item or its target.
    internal::DockDragController& drag = internal::DockDragController::instance();
    // The one drag controller serves all managers, so a drag begun in another one ends here too.
    if (drag.isDragging())
        drag.cancel();
    // Areas and windows go down whole, each with its dock widgets, so that no
    // dock widget is taken out of its area first; this happens here, while the
    // manager they call back is still whole. Guarded, since one child's
    // destructor may take another.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QList<QPointer<QWidget>> guarded(children.begin(), children.end());
    for (const QPointer<QWidget>& child : guarded)
        delete child.data();
    // Registered ones that live elsewhere are still the manager's.
    while (!d->controller.dockWidgets.isEmpty())
        delete d->controller.dockWidgets.constFirst();
    // Goes last, because dock widgets call back into it as they are destroyed: the loop above ends
    // only if each one is taken out of controller.dockWidgets.
    delete d;
}

CDockManager::ConfigFlags CDockManager::configFlags() {
    return processConfigFlags();
}

void CDockManager::setConfigFlags(ConfigFlags flags) {
    processConfigFlags() = flags;
}

void CDockManager::setConfigFlag(eConfigFlag flag, bool on) {
    processConfigFlags().setFlag(flag, on);
}

bool CDockManager::testConfigFlag(eConfigFlag flag) {
    return processConfigFlags().testFlag(flag);
}

CDockManager::ConfigFlags CDockManager::managerConfigFlags() const {
    return d->flags;
}

bool CDockManager::testManagerConfigFlag(eConfigFlag flag) const {
    return d->flags.testFlag(flag);
}

CDockWidget* CDockManager::createDockWidget(const QString& title, QWidget* parent) {
    // Until it is added, the manager keeps it, so that it is never lost.
    auto* dockWidget = new CDockWidget(title, parent ? parent : this);
    // A child that was never hidden would appear together with the manager, lying loose over the
    // layout.
    if (!parent)
        dockWidget->hide();
    DockWidgetPrivate::get(dockWidget)->manager = this;
    return dockWidget;
}

CDockAreaWidget* CDockManager::addDockWidget(DockWidgetArea area, CDockWidget* dockWidget,
                                             CDockAreaWidget* targetArea, int index) {
    // Asked before the first change, so a refused call leaves the dock widget with its previous
    // manager.
    const QString refusal = d->refusalToAdd(area, dockWidget, targetArea);
    if (!refusal.isEmpty()) {
        qWarning("mvx::CDockManager::addDockWidget: %s; nothing was changed", qUtf8Printable(refusal));
        return nullptr;
    }
    CDockManager* previous = dockWidget->dockManager();
    // A dock widget registered elsewhere must leave that manager first, or two layouts would hold
    // it. This manager is passed as the new parent, so that it goes straight from one owner to the
    // next.
    if (previous && previous != this && DockManagerPrivate::get(previous)->isRegistered(dockWidget))
        DockManagerPrivate::get(previous)->releaseDockWidget(dockWidget, this);
    // Remembered so that a failure undoes only a registration made by this call, and the signal is
    // sent only for a newcomer.
    const bool wasRegistered = d->isRegistered(dockWidget);
    if (!wasRegistered)
        d->registerDockWidget(dockWidget);
    const op::Add add{dockWidget->objectName(), area, targetArea ? internal::nodeIdOf(targetArea) : 0, index};
    // Dock widgets added one after the other, as an application builds its
    // layout, make one undo step: one snapshot, not one per dock widget.
    CDockAreaWidget* result =
        d->applyOperation({add, tr("Add Dock Widgets"), {LayoutMergeKey::Kind::AddDockWidgets, 0}});
    if (!result) {
        if (!wasRegistered)
            d->unregisterDockWidget(dockWidget);
        return nullptr;
    }
    if (!wasRegistered)
        Q_EMIT dockWidgetAdded(dockWidget);
    return result;
}

// Null and dock widgets not registered here are ignored. Afterwards the dock widget has no parent,
// so the caller has to delete it or give it one.
void CDockManager::removeDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget || !d->isRegistered(dockWidget))
        return;
    d->releaseDockWidget(dockWidget, nullptr);
}

// The order matters: the first signal finds the dock widget still in its place, the operation
// looks up its name in the registry and so comes before unregistering, and the second signal is
// sent when its manager is already null.
void DockManagerPrivate::releaseDockWidget(CDockWidget* dockWidget, QWidget* newParent) {
    Q_EMIT q->dockWidgetAboutToBeRemoved(dockWidget);
    // No undo step: the dock widget is the caller's from here on.
    applyOperation({op::Remove{controller.nameOf.value(dockWidget)}, {}});
    unregisterDockWidget(dockWidget);
    // Never into itself: for a receiver inside the dock widget it is left
    // unparented, as removeDockWidget leaves it.
    const bool inside = newParent && internal::isSameOrInside(newParent, dockWidget);
    dockWidget->setParent(inside ? nullptr : newParent);
    DockWidgetPrivate::get(dockWidget)->manager = nullptr;
    controller.closeLeaving(dockWidget);
    Q_EMIT q->dockWidgetRemoved(dockWidget);
}

QMap<QString, CDockWidget*> CDockManager::dockWidgetsMap() const {
    return d->controller.inNameOrder;
}

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const {
    return d->controller.byName.value(objectName);
}

QList<CFloatingDockContainer*> CDockManager::floatingWidgets() const {
    return d->views.windows();
}

void CDockManager::hideManagerAndFloatingWidgets() {
    hide();
    for (CFloatingDockContainer* floatingWidget : d->views.windows()) {
        // Only windows on screen are noted, so that showing the manager again does not bring back
        // one that was hidden before. With three windows of which one is hidden, two are noted; a
        // second call finds none visible and adds nothing twice.
        if (floatingWidget->isVisible()) {
            floatingWidget->hide();
            d->floating.hiddenWithManager.append(floatingWidget);
        }
    }
    // Makes a showing that showEvent() has queued do nothing if it has not run yet.
    d->floating.hiddenWithFloatingWidgets = true;
}

QByteArray CDockManager::saveState(int version) const {
    return LayoutStateCodec::encode(d->layout.toState(), version, testManagerConfigFlag(CompressedState));
}

bool CDockManager::restoreState(const QByteArray& state, int version) {
    return d->persistence.restoreState(state, version, tr("Restore Layout"));
}

void CDockManager::addPerspective(const QString& name) {
    // openPerspective() and loadPerspectives() decode with version 0, so the state must be saved
    // with that version too.
    d->persistence.perspectives.insert(name, saveState());
    Q_EMIT perspectiveListChanged();
}

void CDockManager::removePerspective(const QString& name) {
    removePerspectives({name});
}

void CDockManager::removePerspectives(const QStringList& names) {
    // The counts before and after tell whether a name was really there: removing unknown names
    // leaves the count alone and sends no signal.
    const int before = int(d->persistence.perspectives.names().size());
    d->persistence.perspectives.remove(names);
    if (d->persistence.perspectives.names().size() != before)
        Q_EMIT perspectiveListChanged();
}

QStringList CDockManager::perspectiveNames() const {
    return d->persistence.perspectives.names();
}

bool CDockManager::openPerspective(const QString& name) {
    if (!d->persistence.perspectives.contains(name) ||
        !d->persistence.restoreState(d->persistence.perspectives.value(name), 0, tr("Open Perspective %1").arg(name)))
        return false;
    Q_EMIT perspectiveOpened(name);
    return true;
}

void CDockManager::savePerspectives(QSettings& settings) const {
    d->persistence.perspectives.save(settings);
}

void CDockManager::loadPerspectives(QSettings& settings) {
    // The check tells whether a stored state decodes with version 0, the one openPerspective()
    // will ask for.
    d->persistence.perspectives.load(
        settings, [](const QByteArray& state) { return LayoutStateCodec::decode(state, 0).has_value(); });
    Q_EMIT perspectiveListChanged();
}

unsigned int CDockManager::zOrderIndex() const {
    return d->stacking.zOrder;
}

QString CDockManager::defaultStyleSheet() {
    QFile file(QStringLiteral(":/qtmorvex/stylesheets/default.css"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QUndoStack* CDockManager::undoStack() const {
    return d->controller.undoStack;
}

CDockWidget* CDockManager::focusedDockWidget() const {
    return d->focus.focusedDockWidget;
}

CDockAreaWidget* CDockManager::setCentralWidget(CDockWidget* dockWidget) {
    // A dock widget needs a registered name before it can become central, so a new one is first
    // added on the right, as an operation of its own.
    if (dockWidget && !d->isRegistered(dockWidget) && !addDockWidget(RightDockWidgetArea, dockWidget))
        return nullptr;
    // Null becomes an empty name, which stands for no central area; centralWidget() reads an empty
    // name the same way.
    const QString name = dockWidget ? d->controller.nameOf.value(dockWidget) : QString();
    return d->applyOperation({op::SetCentral{name}, dockWidget ? tr("Set Central %1").arg(dockWidget->windowTitle())
                                                            : tr("Remove Central Area")});
}

CDockWidget* CDockManager::centralWidget() const {
    return d->layout.central.isEmpty() ? nullptr : d->controller.byName.value(d->layout.central);
}

void CDockManager::setCentralAreaTakesTabs(bool enabled) {
    d->centralTakesTabs = enabled;
}

bool CDockManager::centralAreaTakesTabs() const {
    return d->centralTakesTabs;
}

void CDockManager::setDockWidgetFactory(DockWidgetFactory factory) {
    d->persistence.factory = std::move(factory);
}

void CDockManager::setViewFactory(CDockViewFactory* factory) {
    // The manager owns the factory from here on and deletes the one it had; null brings back the
    // default.
    d->viewFactory.reset(factory);
}

CDockViewFactory* CDockManager::viewFactory() const {
    return d->viewFactory ? d->viewFactory.get() : CDockViewFactory::defaultFactory();
}

void CDockManager::setLayoutLocked(bool locked) {
    if (d->locked == locked)
        return;
    // Set before cancelling and refreshing, so that both already see the new state.
    d->locked = locked;
    internal::DockDragController& drag = internal::DockDragController::instance();
    if (locked && drag.isDragging() && drag.draggedManager() == this)
        drag.cancel();
    d->refreshUserControls();
    if (internal::AutoHidePanel* panel = d->views.autoHidePanelIfAny())
        panel->updateButtons();
    Q_EMIT layoutLockedChanged(locked);
}

bool CDockManager::isLayoutLocked() const {
    return d->locked;
}

void CDockManager::setCrossManagerDocking(bool enabled) {
    d->crossManagerDocking = enabled;
}

bool CDockManager::crossManagerDocking() const {
    return d->crossManagerDocking;
}

bool CDockManager::eventFilter(QObject* watched, QEvent* event) {
    d->stacking.windowEvent(watched, event);
    return CDockContainerWidget::eventFilter(watched, event);
}

void CDockManager::resizeEvent(QResizeEvent* event) {
    CDockContainerWidget::resizeEvent(event);
    // Comes after the base class has handled the new size, since the panel is placed by the tree's
    // rectangle.
    if (internal::AutoHidePanel* panel = d->views.autoHidePanelIfAny())
        panel->place(DockContainerWidgetPrivate::get(this)->treeRect());
}

void CDockManager::showEvent(QShowEvent* event) {
    CDockContainerWidget::showEvent(event);
    // The manager may have been moved to another window since the constructor called this.
    d->stacking.watchWindow();
    d->floating.hiddenWithFloatingWidgets = false;
    if (d->floating.hiddenWithManager.isEmpty())
        return;
    // A window that is not on screen yet goes there after this: floating
    // windows shown before it would lie behind it, and a Wayland compositor
    // would not know them as its children.
    const QWindow* handle = window()->windowHandle();
    if (handle && handle->isVisible()) {
        d->floating.showWaitingFloatingWindows();
        return;
    }
    // Runs once control is back in the event loop. By then the manager may have been hidden again,
    // so both conditions are checked anew; with this as the context, a deleted manager gets no
    // call.
    QTimer::singleShot(0, this, [this] {
        if (!d->floating.hiddenWithFloatingWidgets && isVisible())
            d->floating.showWaitingFloatingWindows();
    });
}

void DockManagerPrivate::raiseWindow(const QWidget* window) {
    // Each raise takes the next higher number, so the window raised last has the highest; raising
    // a window again replaces its entry.
    windowZOrders().insert(window, ++zOrderCounter());
}

} // namespace mvx
