/*
 * Turns the layout model into live Qt widgets, looked up by node id. reconcile() takes the changes
 * noted since the last pass and runs pass() over them, or over the whole model when nothing usable
 * was noted. A pass first builds and places views, then lists areas, then disposes what the model
 * dropped, then sets visibility, and only then hands sizes to the splitters. The steps talk to
 * each other through per-pass members such as m_moved, m_heldBack, m_reshaped and m_relayout,
 * which are emptied by the time the pass ends. Sizes that a hidden splitter could not take wait in
 * m_pendingSizes for applyPendingSizes().
 */
#include "LayoutViews_p.h"

#include "DockAreaWidget_p.h"
#include "DockContainerWidget_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockSplitter_p.h"
#include "DockWidget_p.h"
#include "FloatingDockContainer_p.h"
#include "AutoHidePanel_p.h"
#include "SideBar_p.h"
#include "ViewMaker_p.h"
#include "WidgetDisposal.h"
#include "model/LayoutOperation_p.h"
#include "model/LayoutTree_p.h"

#include <QtCore/QSet>
#include <QtWidgets/QLayout>

#include <algorithm>

namespace mvx::internal {

using model::Node;
using model::NodeId;

namespace {

// An explicit hide: a widget put into a layout is otherwise shown from the
// event loop, even one that should stay hidden.
void setShown(QWidget* widget, bool shown) {
    // isHidden() == shown means the state is the wrong way round. The attribute test adds widgets
    // nobody has shown or hidden yet: isHidden() may already match for them, but only a real
    // setVisible() call makes the state explicit.
    if (widget->isHidden() == shown || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->setVisible(shown);
}

// The search starts at the parent and stops at the nearest container, so nested containers resolve
// to the inner one. A view with no container above it gives null.
CDockContainerWidget* containerOf(QWidget* view) {
    for (QWidget* widget = view->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget))
            return container;
    }
    return nullptr;
}

} // namespace

LayoutViews::LayoutViews(CDockManager* manager) : m_manager(manager) {}

// Several operations may be noted before one pass; their changes are united, so none of them
// replaces an earlier one.
void LayoutViews::noteChanges(const model::LayoutChanges& changes) {
    if (m_pending)
        m_pending->unite(changes);
    else
        m_pending = changes;
}

// The pending changes are taken out before the pass starts, so anything noted while it runs is
// kept for the next one. The local copy has to outlive pass(), which gets a pointer into it.
// Nothing noted and changes marked whole both become null, which stands for a pass over
// everything.
void LayoutViews::reconcile(const model::LayoutModel& model) {
    const std::optional<model::LayoutChanges> changes = std::exchange(m_pending, std::nullopt);
    pass(model, changes && !changes->whole ? &*changes : nullptr);
}

// The maps hold QPointers, so value() is null both for an id never seen and for a view that has
// been destroyed. Either way the node is visited and gets a view again, even if no change names
// it. A false result therefore also promises that a live view exists.
bool LayoutViews::visits(const Node& node, Changes changes) const {
    if (!changes || changes->paths.contains(node.id) || m_moved.contains(node.id))
        return true;
    return node.isArea() ? !m_areas.value(node.id) : !m_splitters.value(node.id);
}

// The order of the steps matters. Views are placed before anything is disposed, so that survivors
// have left a dying splitter or window by then. Visibility follows placement because moving a view
// hides it, and sizes come last, when the children and their shown states are settled.
void LayoutViews::pass(const model::LayoutModel& model, Changes changes) {
    // Containers are named by window id, with 0 for the manager's own container.
    const auto changed = [changes](NodeId container) {
        return !changes || changes->containers.contains(container);
    };
    if (changed(0))
        reconcileContainer(m_manager, model.root, changes);
    QSet<NodeId> passedWindows;
    m_windowOrder.clear();
    for (const model::Window& window : model.windows) {
        m_windowOrder.append(window.id);
        // An unchanged window is skipped only while its view is alive. Its id is already in
        // m_windowOrder at this point, so windows() still lists it.
        if (!changed(window.id) && m_windows.value(window.id))
            continue;
        passedWindows.insert(window.id);
        CFloatingDockContainer* view = windowView(window);
        reconcileContainer(view->dockContainer(), window.root, changes);
    }
    relistAreas();
    if (!changes || changes->unplaced)
        takeOutUnplaced(model);
    if (!changes || changes->sideBars)
        reconcileSideBars(model);
    if (changes) {
        disposeRemoved(changes->removed);
    } else {
        // Without a list of removed nodes, the pass collects the ids the model still has, windows
        // included, and disposes every view whose id is not among them.
        QSet<NodeId> alive;
        if (model.root)
            model::collectIds(*model.root, alive);
        for (const model::Window& window : model.windows) {
            alive.insert(window.id);
            model::collectIds(*window.root, alive);
        }
        disposeStale(alive);
    }
    if (model.root && changed(0))
        updateVisibility(*model.root, m_manager, changes);
    for (const model::Window& window : model.windows) {
        if (!passedWindows.contains(window.id))
            continue;
        CFloatingDockContainer* view = m_windows.value(window.id);
        updateVisibility(*window.root, view->dockContainer(), changes);
        DockContainerWidgetPrivate::get(view->dockContainer())->updateTitleBars();
        auto* shown = FloatingDockContainerPrivate::get(view);
        shown->updateWindowTitle();
        shown->updateForContent(window.root->isShown());
    }
    if (model.root && changed(0))
        holdSizes(*model.root, changes);
    for (const model::Window& window : model.windows) {
        if (passedWindows.contains(window.id))
            holdSizes(*window.root, changes);
    }
    relayout();
    // Cleared only now: visits() reads m_moved during the visibility and size steps too, which is
    // how moved but otherwise unchanged nodes get shown again.
    m_moved.clear();
    m_reshaped.clear();
    m_heldBack.clear();
}

CDockAreaWidget* LayoutViews::area(NodeId id) const {
    return m_areas.value(id);
}

CDockSplitter* LayoutViews::splitter(NodeId id) const {
    return m_splitters.value(id);
}

CFloatingDockContainer* LayoutViews::window(NodeId id) const {
    return m_windows.value(id);
}

QList<CFloatingDockContainer*> LayoutViews::windows() const {
    // A window whose view was destroyed is left out, so the result can be shorter than the model's
    // list.
    QList<CFloatingDockContainer*> result;
    for (NodeId id : m_windowOrder) {
        if (CFloatingDockContainer* view = m_windows.value(id))
            result.append(view);
    }
    return result;
}

// The set is emptied along with the list it guards; otherwise a dock widget touched once would
// never be reported again.
QList<QPointer<CDockWidget>> LayoutViews::takeTouchedDockWidgets() {
    m_touchedSet.clear();
    return std::exchange(m_touched, {});
}

void LayoutViews::touch(CDockWidget* dockWidget) {
    if (!m_touchedSet.contains(dockWidget)) {
        m_touchedSet.insert(dockWidget);
        m_touched.append(dockWidget);
    }
}

// An unknown address looks up as id 0, which is also the value returned for "no such window". The
// steps below rely on the tree being detached before the dying window deletes its children.
NodeId LayoutViews::releaseWindow(const QObject* dying, const model::LayoutModel& model) {
    // Known by address alone: what is left of the window is a QWidget.
    const NodeId id = m_windowIds.value(dying);
    const model::Window* window = model.findWindow(id);
    if (!id || !window)
        return 0;
    const Node& root = *window->root;
    QWidget* tree = root.isSplit() ? static_cast<QWidget*>(m_splitters.value(root.id)) : m_areas.value(root.id);
    // Qt deletes child widgets with their parent, so giving the root view to the manager saves the
    // whole tree. The next pass finds the views by node id and puts them into the new window.
    if (tree)
        tree->setParent(m_manager);
    // With the old entry left in place, windowView() would find the geometry unchanged and not set
    // it on the new view.
    m_appliedGeometry.remove(id);
    m_windows.remove(id);
    m_windowIds.remove(dying);
    // The tree's views stand elsewhere now: the next pass looks at all.
    noteChanges(model::LayoutChanges{true, {}, {}, {}, {}, false, false});
    return id;
}

void LayoutViews::reconcileContainer(CDockContainerWidget* container, const std::optional<Node>& root,
                                     Changes changes) {
    // A container lists its areas anew only when areas or splits came, went
    // or moved; a change inside areas leaves the list as it is.
    const bool reshaped = !changes || !changes->removed.isEmpty() ||
                          std::any_of(changes->nodes.begin(), changes->nodes.end(),
                                      [this](NodeId id) { return m_splitters.contains(id); });
    if (reshaped)
        m_relisted.insert(container);
    // viewOf() builds or updates the tree below the root, and setRootWidget() then places it. A
    // new root counts as moved, so that updateVisibility() visits it even when no change names it.
    QWidget* rootView = root ? viewOf(*root, container, changes) : nullptr;
    if (rootView && container->rootWidget() != rootView)
        m_moved.insert(root->id);
    DockContainerWidgetPrivate::get(container)->setRootWidget(rootView);
    // The stored pointer leads into the model itself. It is good only within this pass, where
    // relistAreas() uses it and then empties the list.
    m_passed.append({container, root ? &*root : nullptr});
    m_roots.append({container, rootView});
}

// Runs after all containers were gone through, because an area that moves from one to another
// marks both, and the first of them may already have been passed. A container without a root gets
// an empty list.
void LayoutViews::relistAreas() {
    for (const auto& [container, root] : std::as_const(m_passed)) {
        if (!m_relisted.contains(container))
            continue;
        QList<NodeId> ids;
        if (root)
            model::collectAreas(*root, ids);
        QList<CDockAreaWidget*> areas;
        areas.reserve(ids.size());
        for (NodeId id : std::as_const(ids))
            areas.append(m_areas.value(id));
        DockContainerWidgetPrivate::get(container)->areas = areas;
    }
    m_passed.clear();
    m_relisted.clear();
}

// For a node that needs no visit, the existing view is returned and the subtree below it is not
// entered. That is what keeps a pass with few changes short.
QWidget* LayoutViews::viewOf(const Node& node, CDockContainerWidget* container, Changes changes) {
    if (!visits(node, changes))
        return node.isArea() ? static_cast<QWidget*>(m_areas.value(node.id)) : m_splitters.value(node.id);
    if (node.isSplit())
        return splitterView(node, container, changes);
    return areaView(node, container);
}

// Finds or makes the view, then compares what it showed last with what the node asks for. The
// container is part of that comparison, so an area that moved to another window is synced again
// even with the same tabs.
CDockAreaWidget* LayoutViews::areaView(const Node& node, CDockContainerWidget* container) {
    CDockAreaWidget* view = m_areas.value(node.id);
    if (!view) {
        view = makeDockArea(m_manager, container);
        DockAreaWidgetPrivate::get(view)->nodeId = node.id;
        m_areas.insert(node.id, view);
        // What a view of this node showed before went with that view.
        m_shownAreas.remove(node.id);
        Q_EMIT container->dockAreasAdded();
    }
    // An area whose tabs did not change since the last pass is left alone:
    // reconciling goes on after every change, and most areas keep theirs.
    const ShownArea shown{node.tabs, node.current, container};
    const auto known = m_shownAreas.constFind(node.id);
    if (known != m_shownAreas.constEnd() && *known == shown)
        return view;
    // An area new to a container changes the lists of both.
    if (known == m_shownAreas.constEnd() || known->container != container) {
        m_relisted.insert(container);
        if (known != m_shownAreas.constEnd())
            m_relisted.insert(known->container);
    }
    // The insert comes after the last use of known, since inserting into a QHash can invalidate
    // its iterators.
    m_shownAreas.insert(node.id, shown);
    QList<CDockWidget*> dockWidgets;
    CDockWidget* current = nullptr;
    for (const model::Tab& tab : node.tabs) {
        CDockWidget* dockWidget = m_manager->findDockWidget(tab.name);
        DockWidgetPrivate::get(dockWidget)->setClosedState(tab.closed);
        touch(dockWidget);
        dockWidgets.append(dockWidget);
        // If no tab bears the node's current name, current stays null and is handed on as such.
        if (tab.name == node.current)
            current = dockWidget;
    }
    // The sync ends with the one title-bar update this change needs.
    DockAreaWidgetPrivate::get(view)->syncDockWidgets(dockWidgets, current);
    return view;
}

// Brings the splitter's children into the model's order from left to right: after step i,
// positions 0 to i are right. With [A, B, C] on screen and [A, C] in the model, A matches, C is
// moved to index 1 giving [A, C, B], and B is then left over at the end and goes to the container.
CDockSplitter* LayoutViews::splitterView(const Node& node, CDockContainerWidget* container, Changes changes) {
    CDockSplitter* view = m_splitters.value(node.id);
    if (!view) {
        view = makeSplitter(m_manager, node.orientation, container);
        view->setOpaqueResize(m_manager->testManagerConfigFlag(CDockManager::OpaqueSplitterResize));
        DockManagerPrivate::get(m_manager)->watchSplitter(view, node.id);
        m_splitters.insert(node.id, view);
    }
    view->setOrientation(node.orientation);
    for (int i = 0; i < int(node.children.size()); ++i) {
        const Node& childNode = node.children[size_t(i)];
        QWidget* child = viewOf(childNode, container, changes);
        if (view->widget(i) == child)
            continue;
        // Recorded for holdSizes() and relayout(), which give this splitter its sizes again even
        // if the model's sizes stayed the same.
        m_reshaped.insert(view, view);
        // Put into another parent, a view is hidden until shown again.
        if (child->parentWidget() != view) {
            m_moved.insert(childNode.id);
            // Has to come before insertWidget(): holdBack() reads the old parent to mark the
            // splitter that loses the child.
            holdBack(child, view->isVisible() && childNode.isShown());
        }
        view->insertWidget(i, child);
    }
    // What is left behind the children belongs to nodes that have gone,
    // or that another splitter takes later in this pass.
    for (int i = int(node.children.size()); i < view->count(); ++i)
        holdBack(view->widget(i), false);
    // Taking children from the end leaves the indexes of the others alone. The container becomes
    // their parent, so they outlive this splitter until another one takes them or they are
    // disposed.
    while (view->count() > int(node.children.size())) {
        m_reshaped.insert(view, view);
        view->widget(view->count() - 1)->setParent(container);
    }
    return view;
}

void LayoutViews::holdBack(QWidget* view, bool intoShown) {
    // The splitter it leaves has other children now, whether or not a
    // pass goes through it again.
    if (auto* from = qobject_cast<CDockSplitter*>(view->parentWidget()))
        m_reshaped.insert(from, from);
    // Only splitters on screen lay their children out at each change.
    if (m_heldBack.contains(view) || !(intoShown || view->isVisible()))
        return;
    // Read before hide(), which sets this very attribute and would make a view that was never
    // shown look like one hidden on purpose.
    const bool explicitly = view->testAttribute(Qt::WA_WState_ExplicitShowHide);
    m_heldBack.insert(view, explicitly ? std::optional<bool>(!view->isHidden()) : std::nullopt);
    view->hide();
}

CFloatingDockContainer* LayoutViews::windowView(const model::Window& window) {
    CFloatingDockContainer* view = m_windows.value(window.id);
    if (!view) {
        view = makeFloatingDockContainer(m_manager);
        FloatingDockContainerPrivate::get(view)->nodeId = window.id;
        m_windows.insert(window.id, view);
        m_windowIds.insert(view, window.id);
    }
    // The model's geometry is compared and stored as it is, before clamping. Comparing with the
    // clamped one would set the geometry again in each pass for a window that does not fit the
    // screen, and a window the user has moved is left alone until the model's value changes.
    if (m_appliedGeometry.value(window.id) != window.geometry) {
        m_appliedGeometry.insert(window.id, window.geometry);
        view->setGeometry(DockManagerPrivate::get(m_manager)->clampedToScreen(window.geometry));
    }
    return view;
}

SideBar* LayoutViews::sideBar(SideBarLocation location) const {
    return m_sideBars[size_t(location)];
}

AutoHidePanel* LayoutViews::autoHidePanel() {
    // The panel is held by a QPointer, so a destroyed one reads as null and is made anew here.
    if (!m_panel)
        m_panel = new AutoHidePanel(m_manager);
    return m_panel;
}

// Goes through the side bars by index, which doubles as the SideBarLocation. The dock widget the
// panel shows now is left in it as long as it still has an open side tab; the others are parented
// to the manager and hidden.
void LayoutViews::reconcileSideBars(const model::LayoutModel& model) {
    CDockWidget* shown = m_panel ? m_panel->dockWidget() : nullptr;
    bool shownStays = false;
    for (size_t i = 0; i < model.sideBars.size(); ++i) {
        QList<CDockWidget*> dockWidgets;
        for (const model::SideTab& tab : model.sideBars[i]) {
            CDockWidget* dockWidget = m_manager->findDockWidget(tab.name);
            DockWidgetPrivate::get(dockWidget)->setClosedState(tab.closed);
            touch(dockWidget);
            // A dock widget that comes from an area has to leave it first, or it would stand in
            // the area and in the side bar at once.
            if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
                DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, m_manager);
            if (dockWidget == shown && !tab.closed) {
                shownStays = true;
                m_panel->setPanelSize(tab.size);
            } else {
                if (dockWidget->parentWidget() != m_manager)
                    dockWidget->setParent(m_manager);
                dockWidget->hide();
            }
            dockWidgets.append(dockWidget);
        }
        const auto location = SideBarLocation(i);
        // A side bar is made when its first tab arrives. Afterwards it is synced in each of these
        // passes, also with an empty list, so that its last tab goes away too.
        if (!m_sideBars[i] && !dockWidgets.isEmpty()) {
            m_sideBars[i] = new SideBar(location, m_manager);
            DockContainerWidgetPrivate::get(m_manager)->setSideBar(location, m_sideBars[i]);
        }
        if (m_sideBars[i])
            m_sideBars[i]->sync(dockWidgets);
    }
    // The panel goes with its dock widget when that leaves the side bar.
    if (m_panel && !shownStays)
        m_panel->collapse();
}

// Each unplaced name must belong to a dock widget the manager knows. The dock widget goes back to
// the manager, hidden and closed, and is reported as touched.
void LayoutViews::takeOutUnplaced(const model::LayoutModel& model) {
    for (const QString& name : model.unplaced) {
        CDockWidget* dockWidget = m_manager->findDockWidget(name);
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, m_manager);
        dockWidget->hide();
        DockWidgetPrivate::get(dockWidget)->setClosedState(true);
        touch(dockWidget);
    }
}

// The dock widgets are handed to the manager first, so that they do not go down with the area. The
// container is only collected: with three areas gone from one container, it still signals once.
void LayoutViews::disposeArea(CDockAreaWidget* view, QSet<CDockContainerWidget*>& emptied) {
    m_heldBack.remove(view);
    for (CDockWidget* dockWidget : view->dockWidgets())
        DockAreaWidgetPrivate::get(view)->removeDockWidget(dockWidget, m_manager);
    if (CDockContainerWidget* container = view->dockContainer())
        emptied.insert(container);
    disposeWidget(view);
}

void LayoutViews::disposeWindow(CFloatingDockContainer* view, QSet<CDockContainerWidget*>& emptied) {
    // A container that goes with its window must not be told afterwards that its areas were
    // removed.
    emptied.remove(view->dockContainer());
    m_windowIds.remove(view);
    DockManagerPrivate::get(m_manager)->disposeFloatingWidget(view);
}

// Takes areas before splitters and windows, so that dock widgets are out before their parents go.
// An entry whose view has already been destroyed is erased as well, even if the model still has
// the node.
void LayoutViews::disposeStale(const QSet<NodeId>& alive) {
    QSet<CDockContainerWidget*> emptied;
    for (auto it = m_areas.begin(); it != m_areas.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        m_shownAreas.remove(it.key());
        if (CDockAreaWidget* view = it.value())
            disposeArea(view, emptied);
        it = m_areas.erase(it);
    }
    for (auto it = m_splitters.begin(); it != m_splitters.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        m_heldBack.remove(it.value());
        disposeWidget(it.value());
        m_givenSizes.remove(it.key());
        it = m_splitters.erase(it);
    }
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (CFloatingDockContainer* view = it.value())
            disposeWindow(view, emptied);
        m_appliedGeometry.remove(it.key());
        it = m_windows.erase(it);
    }
    // Emitted after the loops, since a slot that changed the maps would upset the iterators above.
    for (CDockContainerWidget* container : std::as_const(emptied))
        Q_EMIT container->dockAreasRemoved();
}

// The ids do not tell what kind of node they were, so each is tried in all three maps; take()
// returns null where it is absent.
void LayoutViews::disposeRemoved(const QSet<NodeId>& removed) {
    QSet<CDockContainerWidget*> emptied;
    // Areas first: they give back their dock widgets before a splitter or
    // window that holds them goes.
    for (NodeId id : removed) {
        m_shownAreas.remove(id);
        if (CDockAreaWidget* view = m_areas.take(id))
            disposeArea(view, emptied);
    }
    for (NodeId id : removed) {
        m_givenSizes.remove(id);
        if (CDockSplitter* view = m_splitters.take(id)) {
            m_heldBack.remove(view);
            disposeWidget(view);
        }
    }
    for (NodeId id : removed) {
        m_appliedGeometry.remove(id);
        if (CFloatingDockContainer* view = m_windows.take(id))
            disposeWindow(view, emptied);
    }
    for (CDockContainerWidget* container : std::as_const(emptied))
        Q_EMIT container->dockAreasRemoved();
}

void LayoutViews::updateVisibility(const Node& node, CDockContainerWidget* container, Changes changes) {
    if (!visits(node, changes))
        return;
    if (node.isArea()) {
        CDockAreaWidget* view = m_areas.value(node.id);
        const bool shown = node.hasOpenTab();
        // A new area was never shown or hidden: nothing toggled.
        const auto held = m_heldBack.constFind(view);
        // The state from before the pass decides about the signals. An area that was visible, held
        // back for a move and shown again has before = true and shown = true, so nothing is
        // emitted. With nullopt, value_or(shown) equals shown and stays silent too.
        const std::optional<bool> before = held != m_heldBack.constEnd() ? *held
                                           : view->testAttribute(Qt::WA_WState_ExplicitShowHide)
                                               ? std::optional<bool>(!view->isHidden())
                                               : std::nullopt;
        setShown(view, shown);
        if (shown != before.value_or(shown)) {
            Q_EMIT view->viewToggled(shown);
            Q_EMIT container->dockAreaViewToggled(view, shown);
        }
        return;
    }
    for (const Node& child : node.children)
        updateVisibility(child, container, changes);
    // The splitter would only notice hidden children from the event loop:
    // the relayout after this gives the remaining ones the room at once. A
    // hidden one lays out now what it keeps for when it shows, which costs
    // nothing on screen.
    CDockSplitter* view = m_splitters.value(node.id);
    setShown(view, node.isShown());
    if (!node.isShown())
        view->refresh();
}

// A parent is appended to m_relayout before its children, which gives relayout() its top-down
// order.
void LayoutViews::holdSizes(const Node& node, Changes changes) {
    if (!node.isSplit() || !visits(node, changes))
        return;
    GivenSizes given{node.sizes, {}, {}};
    for (const Node& child : node.children) {
        given.children.append(child.id);
        given.shown.append(child.isShown());
    }
    CDockSplitter* view = m_splitters.value(node.id);
    // A child splitter whose children changed may have lost its room for a
    // moment (see relayout()): this one gives it back.
    const bool childReshaped =
        std::any_of(node.children.begin(), node.children.end(), [this](const Node& child) {
            return child.isSplit() && m_reshaped.contains(m_splitters.value(child.id));
        });
    const auto known = m_givenSizes.constFind(node.id);
    // Equal sizes alone are no reason to skip: a child that was swapped, shown or hidden, or a
    // splitter reshaped in this pass, calls for them again.
    if (known == m_givenSizes.constEnd() || *known != given || m_reshaped.contains(view) || childReshaped) {
        DockSplitterPrivate* splitter = DockSplitterPrivate::get(view);
        splitter->holdLayoutSizes(node.sizes);
        splitter->updateHandles();
        m_relayout.append(node.id);
        m_givenSizes.insert(node.id, given);
    }
    // The children are gone through even if this splitter needed nothing, as a change may lie
    // deeper.
    for (const Node& child : node.children)
        holdSizes(child, changes);
}

void LayoutViews::relayout() {
    // While its children were held back, QSplitter took a splitter for an
    // empty one, and gives an empty splitter inside another no room at all.
    // Those get their room back before their parents lay them out; the
    // splitter works out its true bounds again from the event loop.
    const QHash<const QWidget*, QPointer<CDockSplitter>> reshaped = m_reshaped;
    for (const QPointer<CDockSplitter>& view : reshaped) {
        if (view && view->isVisible())
            view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    for (const auto& [container, root] : std::exchange(m_roots, {})) {
        // A root that is an area, or a splitter not reshaped in this pass, finds no entry and its
        // container is not laid out here.
        if (const CDockSplitter* view = reshaped.value(root); view && view->isVisible())
            DockContainerWidgetPrivate::get(container)->layout->activate();
    }
    for (NodeId id : std::exchange(m_relayout, {})) {
        // Resizes reach the content, whose slots may change the layout again.
        CDockSplitter* view = m_splitters.value(id);
        if (!view)
            continue;
        view->applyPendingSizes();
        // Sizes still pending after the attempt are remembered by id for applyPendingSizes().
        if (!DockSplitterPrivate::get(view)->pendingSizes.isEmpty())
            m_pendingSizes.insert(id);
    }
}

// Drops the ids of splitters that are gone or have taken their sizes. Those still hidden stay in
// the set for a later call. Visible ones stay as well until a later call finds nothing pending,
// and their containers are collected in a set so that each is laid out once.
void LayoutViews::applyPendingSizes() {
    QSet<CDockContainerWidget*> containers;
    for (auto it = m_pendingSizes.begin(); it != m_pendingSizes.end();) {
        CDockSplitter* view = m_splitters.value(*it);
        if (!view || DockSplitterPrivate::get(view)->pendingSizes.isEmpty()) {
            it = m_pendingSizes.erase(it);
            continue;
        }
        if (view->isVisible()) {
            if (CDockContainerWidget* container = containerOf(view))
                containers.insert(container);
        }
        ++it;
    }
    // The container lays out its whole tree first, top down.
    for (CDockContainerWidget* container : std::as_const(containers))
        DockContainerWidgetPrivate::get(container)->applyPendingSplitterSizes();
}

} // namespace mvx::internal
