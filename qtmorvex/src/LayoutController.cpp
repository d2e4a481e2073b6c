/*
 * Turns what the user and the application ask for into operations on one layout model, and brings
 * the widgets in line with it. A request becomes a LayoutChange; applyOperation() applies it to
 * the layout, refreshViews() lets the views follow and the dock widgets report, and a visible
 * change with an undo text becomes an undo step. Undoing and redoing come back through
 * replayLayout(), which also takes in dock widgets that the replayed layout needs and lets go of
 * those it lacks. Registering and unregistering change only the name tables, so their callers must
 * see to the layout themselves.
 */
#include "LayoutController_p.h"

#include "DockAreaWidget_p.h"
#include "DockContainerWidget_p.h"
#include "DockManager_p.h"
#include "DockSplitter.h"
#include "DockWidget_p.h"
#include "FloatingDockContainer_p.h"
#include "LayoutCommand_p.h"
#include "WidgetTree.h"

#include <QtGui/QUndoStack>

#include <utility>

namespace mvx::internal {

namespace op = model::op;

namespace {

bool isKnownArea(DockWidgetArea area) {
    switch (area) {
    case LeftDockWidgetArea:
    case RightDockWidgetArea:
    case TopDockWidgetArea:
    case BottomDockWidgetArea:
    case CenterDockWidgetArea:
        return true;
    default:
        return false;
    }
}

} // namespace

LayoutController::LayoutController(DockManagerPrivate* d) : d(d) {}

bool LayoutController::isRegistered(const CDockWidget* dockWidget) const {
    return nameOf.contains(dockWidget);
}

// Returns the reason as text, or an empty string when the dock widget can be added. The null check
// comes first because the later ones read the dock widget.
QString LayoutController::refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                                       const CDockAreaWidget* targetArea) const {
    if (!dockWidget)
        return QStringLiteral("no dock widget given");
    if (!isKnownArea(area))
        return QStringLiteral("unknown dock widget area %1").arg(int(area));
    // Naming the right manager is not enough: the area must also be the view that the manager has
    // now for that node, or an operation on the node would reach another view or none.
    if (targetArea &&
        (targetArea->dockManager() != d->q || d->views.area(internal::nodeIdOf(targetArea)) != targetArea))
        return QStringLiteral("the target area does not belong to this dock manager");
    if (dockWidget->objectName().isEmpty())
        return QStringLiteral("a dock widget needs an object name");
    // The same dock widget under its own name is no conflict, so one that is registered already
    // passes.
    if (const CDockWidget* other = d->q->findDockWidget(dockWidget->objectName()); other && other != dockWidget)
        return QStringLiteral("this dock manager already has a dock widget named \"%1\"")
            .arg(dockWidget->objectName());
    // Docking it would put the manager inside itself, a loop of parents.
    if (internal::isSameOrInside(d->q, dockWidget))
        return QStringLiteral("dock widget \"%1\" holds this dock manager").arg(dockWidget->objectName());
    return {};
}

// All the name tables change together, here, in unregisterDockWidget() and on a rename. The name
// must be free, since insert() would replace another dock widget's entry.
void LayoutController::registerDockWidget(CDockWidget* dockWidget) {
    setAside.removeAll(dockWidget);
    DockWidgetPrivate::get(dockWidget)->manager = d->q;
    dockWidgets.append(dockWidget);
    byName.insert(dockWidget->objectName(), dockWidget);
    inNameOrder.insert(dockWidget->objectName(), dockWidget);
    nameOf.insert(dockWidget, dockWidget->objectName());
}

void LayoutController::unregisterDockWidget(CDockWidget* dockWidget) {
    dockWidgets.removeOne(dockWidget);
    // The name comes from the table, not from objectName(), which may have changed since it was
    // registered.
    const QString name = nameOf.take(dockWidget);
    byName.remove(name);
    inNameOrder.remove(name);
}

// In the order of registering, under the names the layout knows.
QStringList LayoutController::registeredNames() const {
    QStringList names;
    names.reserve(dockWidgets.size());
    for (const CDockWidget* dockWidget : std::as_const(dockWidgets))
        names.append(nameOf.value(dockWidget));
    return names;
}

void LayoutController::onDockWidgetRenamed(CDockWidget* dockWidget) {
    const QString from = nameOf.value(dockWidget);
    const QString to = dockWidget->objectName();
    if (from == to)
        return;
    // Tried on a copy first, so that a refused name leaves the layout, the tables and the rename
    // history as they were.
    model::LayoutModel renamed = d->layout;
    const model::ApplyResult result = renamed.apply(op::Rename{from, to}, d->options());
    if (!result.applied()) {
        // The manager knows its dock widgets by name: a name it cannot
        // follow would lose the dock widget from saved layouts.
        qWarning("mvx::CDockManager: dock widget \"%s\" cannot be renamed to \"%s\": %s; the name was kept",
                 qUtf8Printable(from), qUtf8Printable(to), qUtf8Printable(result.refusal));
        // Should this report a rename in turn, it ends at the comparison above, as both names are
        // equal again.
        dockWidget->setObjectName(from);
        return;
    }
    // The tables take the new name before the layout does, because refreshing the views below may
    // already look the dock widget up by it.
    byName.remove(from);
    byName.insert(to, dockWidget);
    inNameOrder.remove(from);
    inNameOrder.insert(to, dockWidget);
    nameOf.insert(dockWidget, to);
    // No undo step of its own: the name is the application's. The steps
    // before follow it, so that undoing them keeps the dock widget.
    renames.append(from, to);
    applyOperation({op::Rename{from, to}, {}});
}

// The way for a single change to reach the layout. Returns the view of the area the operation
// ended in, or null when it was refused or there is no such view. An empty undo text applies the
// change without a step.
CDockAreaWidget* LayoutController::applyOperation(const LayoutChange& change) {
    model::ApplyResult result = d->layout.apply(change.operation, d->options());
    if (!result.applied()) {
        qWarning("mvx::CDockManager: %s; nothing was changed", qUtf8Printable(result.refusal));
        return nullptr;
    }
    if (result.changed) {
        // The views must know what changed before they are refreshed.
        d->views.noteChanges(result.changes);
        refreshViews();
        if (result.before.central != d->layout.central)
            d->refreshUserControls();
        // Node ids and remembered places are no one's to see: a change of
        // nothing else is no step to undo.
        if (!change.undoText.isEmpty() && !result.before.looksLike(d->layout))
            undoStack->push(new internal::LayoutCommand(d->q, &renames, std::move(result.before),
                                                        d->layout, change.undoText, change.mergeKey));
    }
    return d->views.area(result.area);
}

void LayoutController::replayLayout(const model::LayoutModel& layout) {
    if (d->destroying)
        return;
    // A dock widget that the layout given back does not have leaves the
    // manager with it, and comes back with a layout that has it: so a
    // registered dock widget always lies in the layout, and a step gives
    // back exactly the layout it kept.
    const QList<CDockWidget*> returning = takeBack(layout.names());
    model::LayoutModel fitted = layout.fittedTo(registeredNames());
    QList<CDockWidget*> leaving;
    QStringList stranded;
    // Registered dock widgets that the layout has no place for. Those that came from another
    // manager which cannot have them back stay here, unplaced; the others leave.
    for (const QString& name : std::exchange(fitted.unplaced, {})) {
        CDockWidget* dockWidget = d->q->findDockWidget(name);
        if (isStranded(dockWidget))
            stranded.append(name);
        else
            leaving.append(dockWidget);
    }
    fitted.unplaced = stranded;
    // Announced while the dock widgets are still registered and in their places.
    for (CDockWidget* dockWidget : std::as_const(leaving))
        Q_EMIT d->q->dockWidgetAboutToBeRemoved(dockWidget);
    const model::ApplyResult result = d->layout.apply(op::Replace{fitted}, d->options());
    if (result.changed)
        refreshViews();
    if (result.before.central != d->layout.central)
        d->refreshUserControls();
    // Only now, with the views refreshed, do they leave the tables. giveBack() comes after the
    // removal is reported, so observers hear that one manager let go before the other reports an
    // addition.
    for (CDockWidget* dockWidget : std::as_const(leaving)) {
        putAside(dockWidget);
        Q_EMIT d->q->dockWidgetRemoved(dockWidget);
        giveBack(dockWidget);
    }
    for (CDockWidget* dockWidget : std::as_const(returning))
        Q_EMIT d->q->dockWidgetAdded(dockWidget);
}

void LayoutController::refreshViews() {
    // The views work from a copy: a slot that their signals reach may
    // change the layout again.
    const model::LayoutModel layout = d->layout;
    d->views.reconcile(layout);
    d->views.applyPendingSizes();
    // Observers hear the net effect of the change, once it is complete,
    // from the dock widgets the change moved, opened or closed.
    for (const QPointer<CDockWidget>& dockWidget : d->views.takeTouchedDockWidgets()) {
        // A slot called for an earlier one may have deleted or removed this dock widget.
        if (dockWidget && isRegistered(dockWidget))
            DockWidgetPrivate::get(dockWidget)->notifyStateChanges();
    }
}

void LayoutController::watchSplitter(CDockSplitter* splitter, quint32 nodeId) {
    // Live resizing is the splitter's; the layout takes the sizes once the
    // user lets go.
    QObject::connect(splitter, &CDockSplitter::handleReleased, d->q, [this, splitter, nodeId] {
        // The node is looked up at each release, since the layout may have changed since the
        // splitter was connected; if it is gone or no longer a split, the sizes are dropped.
        const model::Node* split = d->layout.findNode(nodeId);
        QList<int> sizes;
        if (split && split->isSplit() && splitter->readLayoutSizes(split->sizes, &sizes))
            applyOperation({op::Resize{nodeId, sizes}, CDockManager::tr("Resize")});
    });
}

void LayoutController::setCurrentDockWidget(CDockAreaWidget* area, CDockWidget* dockWidget) {
    if (!isRegistered(dockWidget) || dockWidget->isClosed())
        return;
    // Tab switches in one area merge into one undo step.
    applyOperation({op::SetCurrent{internal::nodeIdOf(area), nameOf.value(dockWidget)},
                    CDockManager::tr("Show %1").arg(dockWidget->windowTitle()),
                    {LayoutMergeKey::Kind::SwitchTab, internal::nodeIdOf(area)}});
}

void LayoutController::closeDockArea(CDockAreaWidget* area) {
    // With this flag the button closes the current tab alone; otherwise all the open ones close in
    // a single undo step.
    if (d->q->testManagerConfigFlag(CDockManager::DockAreaCloseButtonClosesTab)) {
        if (CDockWidget* current = area->currentDockWidget())
            closeDockWidgets({current});
        return;
    }
    closeDockWidgets(area->openedDockWidgets());
}

void LayoutController::closeDockWidgets(const QList<CDockWidget*>& dockWidgets) {
    QStringList names;
    for (const CDockWidget* dockWidget : dockWidgets) {
        // Dock widgets that may not close are left out without a word, and so is the central one.
        // Of three with the central one among them, two close as "Close 2 Panels"; if none is
        // left, there is no step.
        if (isRegistered(dockWidget) && dockWidget->testFeature(CDockWidget::DockWidgetClosable) &&
            dockWidget != d->q->centralWidget())
            names.append(nameOf.value(dockWidget));
    }
    if (!names.isEmpty())
        applyOperation({op::SetClosed{names, true},
                        names.size() == 1 ? CDockManager::tr("Close %1").arg(names.first())
                                          : CDockManager::tr("Close %n Panels", nullptr, int(names.size()))});
}

void LayoutController::toggleDockWidget(CDockWidget* dockWidget, bool open) {
    if (!isRegistered(dockWidget)) {
        // Not added yet: opening it adds it where a new dock widget goes.
        if (open)
            d->q->addDockWidget(CenterDockWidgetArea, dockWidget);
        return;
    }
    // Already as asked: open is true and so is !isClosed(), or both are false.
    if (open == !dockWidget->isClosed())
        return;
    applyOperation({op::SetClosed{{nameOf.value(dockWidget)}, !open},
                    (open ? CDockManager::tr("Open %1") : CDockManager::tr("Close %1"))
                        .arg(dockWidget->windowTitle())});
}

void LayoutController::moveTab(CDockWidget* dockWidget, int index) {
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    // A drag reports its place again and again; the same index is no move.
    if (!isRegistered(dockWidget) || !area || area->indexOf(dockWidget) == index)
        return;
    // A tab dragged along its bar moves step by step: one undo step.
    applyOperation({op::MoveTab{nameOf.value(dockWidget), index},
                    CDockManager::tr("Move %1").arg(dockWidget->windowTitle()),
                    {LayoutMergeKey::Kind::MoveTab, internal::nodeIdOf(area)}});
}

bool LayoutController::isAloneInFloatingWindow(const CDockWidget* dockWidget) const {
    return isRegistered(dockWidget) && d->layout.isAloneInWindow(nameOf.value(dockWidget));
}

bool LayoutController::isAreaAloneInFloatingWindow(const CDockAreaWidget* area) const {
    const CDockContainerWidget* container = area->dockContainer();
    return container && container->isFloating() && d->layout.isAreaAloneInWindow(internal::nodeIdOf(area));
}

// Runs while the dock widget is being destroyed, so nothing may keep pointing to it afterwards.
// One that is not registered only leaves its area's view, as does any while the manager itself
// goes and the layout no longer matters.
void LayoutController::dockWidgetDestroyed(CDockWidget* dockWidget) {
    if (!isRegistered(dockWidget)) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, nullptr);
        return;
    }
    if (d->destroying) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, nullptr);
    } else {
        // Without an undo text, since no undo could bring the dock widget back. It must come
        // before unregistering, which forgets the name used here.
        applyOperation({op::Remove{nameOf.value(dockWidget)}, {}});
    }
    unregisterDockWidget(dockWidget);
    // Not through setFocused(), which would unmark the tab of a dock widget that is on its way
    // out.
    if (d->focus.focusedDockWidget == dockWidget && !d->destroying) {
        d->focus.focusedDockWidget = nullptr;
        Q_EMIT d->q->focusedDockWidgetChanged(dockWidget, nullptr);
    }
}

// For a dock widget that is no longer registered: refreshViews() passes over it, so its closed
// state is set and reported by hand.
void LayoutController::closeLeaving(CDockWidget* dockWidget) {
    DockWidgetPrivate::get(dockWidget)->setClosedState(true);
    DockWidgetPrivate::get(dockWidget)->notifyStateChanges();
    if (d->focus.focusedDockWidget == dockWidget)
        d->focus.setFocused(nullptr);
}

// Finds the dock widgets set aside earlier that the given names ask for. They are collected first,
// because registering one removes it from the list being walked. A name that another dock widget
// has taken meanwhile is skipped.
QList<CDockWidget*> LayoutController::takeBack(const QStringList& named) {
    QList<CDockWidget*> returning;
    for (const QPointer<CDockWidget>& dockWidget : std::as_const(setAside)) {
        if (dockWidget && named.contains(dockWidget->objectName()) && !byName.contains(dockWidget->objectName()))
            returning.append(dockWidget);
    }
    for (CDockWidget* dockWidget : std::as_const(returning)) {
        CDockManager* holder = dockWidget->dockManager();
        // Another manager may have it by now, as after giveBack(); then it has to be released
        // there first.
        if (holder && holder != d->q && DockManagerPrivate::get(holder)->isRegistered(dockWidget))
            takeFrom(holder, dockWidget);
        else
            registerDockWidget(dockWidget);
    }
    return returning;
}

void LayoutController::takeFrom(CDockManager* from, CDockWidget* dockWidget) {
    // One origin for each dock widget, the latest; entries of deleted ones go along.
    origins.removeIf([&](const Origin& origin) { return !origin.dockWidget || origin.dockWidget == dockWidget; });
    const DockManagerPrivate* former = DockManagerPrivate::get(from);
    // The place is read before the release, which takes the dock widget out of the former layout.
    origins.append({dockWidget, from, former->layout.placeOf(former->controller.nameOf.value(dockWidget))});
    DockManagerPrivate::get(from)->releaseDockWidget(dockWidget, d->q);
    registerDockWidget(dockWidget);
}

// The pointer leads into the list and holds only until origins changes.
const LayoutController::Origin* LayoutController::originOf(const CDockWidget* dockWidget) const {
    for (const Origin& origin : origins) {
        if (origin.dockWidget == dockWidget)
            return &origin;
    }
    return nullptr;
}

// Null when the former manager is gone or going, or has a dock widget of that name again.
CDockManager* LayoutController::formerManager(const Origin& origin) {
    CDockManager* former = origin.manager;
    if (!former || DockManagerPrivate::get(former)->destroying ||
        former->findDockWidget(origin.dockWidget->objectName()))
        return nullptr;
    return former;
}

// A dock widget without an origin is not stranded: it never came from another manager, and is
// simply set aside.
bool LayoutController::isStranded(const CDockWidget* dockWidget) const {
    const Origin* origin = originOf(dockWidget);
    return origin && !formerManager(*origin);
}

void LayoutController::giveBack(CDockWidget* dockWidget) {
    const Origin* origin = originOf(dockWidget);
    CDockManager* former = origin ? formerManager(*origin) : nullptr;
    if (!former)
        return;
    DockManagerPrivate* formerPrivate = DockManagerPrivate::get(former);
    formerPrivate->registerDockWidget(dockWidget);
    // The former manager's operations find dock widgets by name, so it is registered first; if no
    // area takes it, that is undone and it stays set aside here.
    if (!formerPrivate->applyOperation({op::Return{dockWidget->objectName(), origin->place}, {}})) {
        formerPrivate->unregisterDockWidget(dockWidget);
        return;
    }
    Q_EMIT former->dockWidgetAdded(dockWidget);
}

// Called for a window that goes away while its dock widgets should stay. Those that can be closed
// are closed, the others remain open in a new window.
void LayoutController::keepDockWidgetsOf(QObject* window) {
    if (d->destroying)
        return;
    const model::NodeId id = d->views.releaseWindow(window, d->layout);
    if (!id)
        return;
    // Names are gathered before anything is applied, as applying changes the layout these loops
    // walk through. The change has no undo text and leaves no step.
    QStringList closing;
    for (model::NodeId area : d->layout.areaIds(id)) {
        for (const model::Tab& tab : d->layout.findNode(area)->tabs) {
            const CDockWidget* dockWidget = byName.value(tab.name);
            if (dockWidget && dockWidget->testFeature(CDockWidget::DockWidgetClosable))
                closing.append(tab.name);
        }
    }
    if (!closing.isEmpty())
        applyOperation({op::SetClosed{closing, true}, {}});
    // The window's new view, even when nothing closed.
    refreshViews();
}

// The manager becomes the parent, so the dock widget outlives its old area and is deleted with the
// manager at the latest while it stays here. It remains in setAside even if giveBack() hands it
// on, which lets a later undo or redo fetch it again.
void LayoutController::putAside(CDockWidget* dockWidget) {
    unregisterDockWidget(dockWidget);
    setAside.append(dockWidget);
    dockWidget->setParent(d->q);
    dockWidget->hide();
    closeLeaving(dockWidget);
}

} // namespace mvx::internal
