/*
 * Holds a dock layout as a value: a docked tree, floating windows, side bars and remembered
 * places. An operation changes a copy through a LayoutEditor, and the copy replaces the layout
 * only if nothing refuses it. Lookups by id or name go through an index that is built on first
 * need, so code that changes the trees directly has to call reindex before the index is relied on
 * again. A layout can also be made from a described state or fitted to a set of known names; both
 * ways drop unknown names and find a place for missing ones.
 */
#include "LayoutModel_p.h"

#include "LayoutBounds_p.h"
#include "LayoutEditor_p.h"
#include "LayoutNormalise_p.h"
#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

namespace {

// Tree nodes and their tabs come from the index without a walk; side-bar tabs are not in it and
// are added bar by bar. Unplaced names do not count.
int elementCount(const LayoutModel& model) {
    const LayoutIndex& index = model.index();
    int count = int(model.windows.size()) + index.nodeCount() + index.tabCount();
    for (const QList<SideTab>& bar : model.sideBars)
        count += int(bar.size());
    return count;
}

// Each root's stored height is the depth of its tree, so this costs one lookup per tree.
int deepestTree(const LayoutModel& model) {
    int deepest = 0;
    forEachTree(model, [&](NodeId, const Node& root) {
        if (const LayoutIndex::Link* link = model.index().link(root.id))
            deepest = qMax(deepest, link->height);
    });
    return deepest;
}

// An empty string means the layout is within bounds. Depth is tested first, so a layout breaking
// both limits is refused for its depth.
QString boundsRefusal(const LayoutModel& model) {
    if (deepestTree(model) > LayoutModel::maxDepth())
        return QStringLiteral("the layout would nest deeper than %1 levels").arg(LayoutModel::maxDepth());
    if (elementCount(model) > bounds::MaxNodes)
        return QStringLiteral("the layout would hold more than %1 elements").arg(bounds::MaxNodes);
    return {};
}

// A node found through the index, and the container of its tree.
const Node* findThroughIndex(const LayoutModel& model, NodeId id, NodeId& container) {
    LayoutIndex::Path path;
    // Id 0 stands for no node, which is also what areaOf gives for an unknown name. The caller's
    // container is set only when the climb reaches a root.
    if (id == 0 || !model.index().pathTo(id, path, container))
        return nullptr;
    const Node* root = model.containerRoot(container);
    return root ? follow(*root, path) : nullptr;
}

} // namespace

Node Node::area(NodeId id, const QList<Tab>& tabs, const QString& current) {
    Node node;
    node.id = id;
    node.kind = Kind::Area;
    node.tabs = tabs;
    node.current = current;
    return node;
}

Node Node::split(NodeId id, Qt::Orientation orientation, QList<Node> children, QList<int> sizes) {
    Node node;
    node.id = id;
    node.kind = Kind::Split;
    node.orientation = orientation;
    node.children = std::move(children);
    node.sizes = std::move(sizes);
    return node;
}

int Node::indexOfTab(const QString& name) const {
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i].name == name)
            return i;
    }
    return -1;
}

bool Node::hasOpenTab() const {
    return std::any_of(tabs.begin(), tabs.end(), [](const Tab& tab) { return !tab.closed; });
}

// A split shows as soon as one area anywhere below it has an open tab. An area with only closed
// tabs stays in the tree but does not show.
bool Node::isShown() const {
    if (isArea())
        return hasOpenTab();
    return std::any_of(children.begin(), children.end(), [](const Node& child) { return child.isShown(); });
}

// Orientation, sizes and children mean nothing for an area, so two areas are compared without
// them.
bool Node::operator==(const Node& other) const {
    return id == other.id && kind == other.kind && tabs == other.tabs && current == other.current &&
           (isArea() || (orientation == other.orientation && sizes == other.sizes && children == other.children));
}

bool Place::operator==(const Place& other) const {
    return area == other.area && index == other.index && sibling == other.sibling &&
           neighbour == other.neighbour && side == other.side && size == other.size && total == other.total;
}

ApplyResult LayoutModel::apply(const LayoutOperation& operation, const ApplyOptions& options) {
    ApplyResult result;
    LayoutModel next = *this;
    // The layout after edits the index in place; the one before, kept for
    // an undo, makes its own should it ever need one.
    next.m_index.takeOwnership(m_index);
    LayoutEditor editor(next, options);
    // The visit picks the editor's run for the operation's own type; a text that is not empty is a
    // refusal, and the steps below then leave it standing.
    result.refusal = std::visit([&](const auto& value) { return editor.run(value); }, operation.value());
    if (result.refusal.isEmpty()) {
        // A whole layout given brings its own memory: an undo gives back
        // exactly the one before. Any other operation tidies what it touched.
        if (operation.as<op::Replace>()) {
            normalise(next);
            next.reindex();
        } else {
            editor.finish(*this);
        }
        // Checked after the tidying, so the limits apply to the layout as it would be kept, not to
        // a state in between.
        result.refusal = boundsRefusal(next);
    }
    // Tested on the finished layout whatever the operation was, so no kind of change can close,
    // float or drop the central dock widget.
    if (result.refusal.isEmpty() && !next.central.isEmpty() && next.centralArea() == 0)
        result.refusal = QStringLiteral("the central dock widget \"%1\" must stay docked and open").arg(next.central);
    if (!result.refusal.isEmpty()) {
        // This layout stays in use while next is dropped, so the ownership of the index comes
        // back.
        m_index.takeOwnership(next.m_index);
        return result;
    }
    result.area = editor.resultArea();
    result.droppedAreas = editor.droppedAreas();
    // Has to come before the exchange, while this object still is the old layout. The comparison
    // includes nextId, so an operation that used up an id counts as a change even if the trees end
    // up equal.
    result.changed = next != *this;
    if (result.changed)
        result.changes = editor.changes();
    // The old layout moves into the result, whole, and the new one takes its place in one step.
    result.before = std::exchange(*this, std::move(next));
    return result;
}

const Node* LayoutModel::findNode(NodeId id) const {
    NodeId container = 0;
    return findThroughIndex(*this, id, container);
}

Place LayoutModel::placeOf(const QString& name) const {
    const std::optional<Location> location = locate(name);
    if (!location)
        return {};
    // rememberPlace writes into the places of the model it works on, so a copy takes the note and
    // this layout stays as it is. The area is sure to be found, since locate has just found it by
    // the same index.
    LayoutModel scratch = *this;
    LayoutEditor(scratch).rememberPlace(*scratch.findNode(location->area), {name});
    return scratch.places.value(name);
}

const Window* LayoutModel::findWindow(NodeId id) const {
    for (const Window& window : windows) {
        if (window.id == id)
            return &window;
    }
    return nullptr;
}

// Finds only tabs of the docked tree and the windows; a name on a side bar or among the unplaced
// gives nullopt. Looking for the tab in the area found also turns an outdated index entry into
// nullopt instead of a wrong position.
std::optional<Location> LayoutModel::locate(const QString& name) const {
    NodeId container = 0;
    const Node* area = findThroughIndex(*this, index().areaOf(name), container);
    const int at = area ? area->indexOfTab(name) : -1;
    if (at < 0)
        return std::nullopt;
    return Location{container, area->id, at};
}

// Even a const call may build the index here. Until reindex is called the same one is given back,
// so a direct change to the trees goes unnoticed.
const LayoutIndex& LayoutModel::index() const {
    if (!m_index.current())
        m_index.reset(LayoutIndex::of(*this));
    return *m_index.current();
}

// For a caller that changes the trees and the index together: nothing here compares the two, so
// each change to a tree needs its counterpart in the index.
LayoutIndex& LayoutModel::indexToEdit() {
    if (!m_index.current())
        m_index.reset(LayoutIndex::of(*this));
    return *m_index.toEdit();
}

void LayoutModel::reindex() {
    m_index.clear();
}

// Container 0 is the docked tree, any other value the id of a window. An empty tree and an unknown
// window both give null.
const Node* LayoutModel::containerRoot(NodeId container) const {
    if (container == 0)
        return root ? &*root : nullptr;
    const Window* window = findWindow(container);
    return window && window->root ? &*window->root : nullptr;
}

// A docked node gives an optional holding 0, an unknown node an empty one, so callers must test
// the optional and not only its value.
std::optional<NodeId> LayoutModel::containerOf(NodeId node) const {
    NodeId container = 0;
    if (!findThroughIndex(*this, node, container))
        return std::nullopt;
    return container;
}

QList<NodeId> LayoutModel::areaIds(NodeId container) const {
    QList<NodeId> areas;
    if (const Node* tree = containerRoot(container))
        collectAreas(*tree, areas);
    return areas;
}

// Includes closed tabs as well as open ones. Names from the trees come first, then those of the
// side bars, then the unplaced.
QStringList LayoutModel::names() const {
    QStringList result;
    forEachTree(*this, [&](NodeId, const Node& root) {
        forEachNode(root, [&](const Node& node) {
            for (const Tab& tab : node.tabs)
                result.append(tab.name);
        });
    });
    for (const QList<SideTab>& bar : sideBars) {
        for (const SideTab& tab : bar)
            result.append(tab.name);
    }
    return result + unplaced;
}

// The order of the names decides: the first one with a remembered geometry wins, and later ones
// are not looked at.
std::optional<QRect> LayoutModel::lastFloatingGeometry(const QStringList& names) const {
    for (const QString& name : names) {
        if (const auto found = floatingGeometries.constFind(name); found != floatingGeometries.constEnd())
            return *found;
    }
    return std::nullopt;
}

// False also for a dock widget that lies on a side bar or has no place, since locate does not find
// those.
bool LayoutModel::isFloating(const QString& name) const {
    const std::optional<Location> location = locate(name);
    return location && location->container != 0;
}

// The position of a bar in sideBars is its SideBarLocation value, here as in toState and
// fromState.
std::optional<SideBarLocation> LayoutModel::sideBarOf(const QString& name) const {
    for (size_t i = 0; i < sideBars.size(); ++i) {
        for (const SideTab& tab : sideBars[i]) {
            if (tab.name == name)
                return SideBarLocation(i);
        }
    }
    return std::nullopt;
}

const SideTab* LayoutModel::sideTab(const QString& name) const {
    for (const QList<SideTab>& bar : sideBars) {
        for (const SideTab& tab : bar) {
            if (tab.name == name)
                return &tab;
        }
    }
    return nullptr;
}

bool LayoutModel::isAreaAloneInWindow(NodeId area) const {
    const std::optional<NodeId> container = containerOf(area);
    if (!container || *container == 0)
        return false;
    const QList<NodeId> areas = areaIds(*container);
    QList<NodeId> opened;
    for (NodeId id : areas) {
        if (findNode(id)->hasOpenTab())
            opened.append(id);
    }
    // Areas with only closed tabs do not count while another one is open: with area 5 open and
    // area 6 closed, 5 is alone and 6 is not. If nothing in the window is open, the area must be
    // the only one there.
    return opened.isEmpty() ? areas.size() == 1 : opened == QList<NodeId>{area};
}

// Gives 0 when no central dock widget is set, and also when it floats, is closed or is not in a
// tree; apply refuses a layout for the latter cases.
NodeId LayoutModel::centralArea() const {
    const std::optional<Location> location = central.isEmpty() ? std::nullopt : locate(central);
    if (!location || location->container != 0 || findNode(location->area)->tabs[location->index].closed)
        return 0;
    return location->area;
}

bool LayoutModel::isAloneInWindow(const QString& name) const {
    const std::optional<Location> location = locate(name);
    if (!location || !isAreaAloneInWindow(location->area))
        return false;
    const Node& area = *findNode(location->area);
    // An open dock widget may share its area with closed tabs and still be alone, but a closed one
    // is alone only as the area's single tab.
    if (area.tabs[location->index].closed)
        return area.tabs.size() == 1;
    return std::count_if(area.tabs.begin(), area.tabs.end(), [](const Tab& tab) { return !tab.closed; }) == 1;
}

// Gathers every fault as a text instead of stopping at the first; an empty list means the rules
// hold.
QStringList LayoutModel::checkInvariants() const {
    QStringList faults;
    QSet<NodeId> ids;
    QSet<QString> names;
    const auto checkId = [&](NodeId id) {
        // New ids are taken from nextId upwards, so an id at or above it would be given out a
        // second time later.
        if (id == 0 || id >= nextId)
            faults.append(QStringLiteral("node id %1 is out of range").arg(id));
        if (ids.contains(id))
            faults.append(QStringLiteral("node id %1 is used twice").arg(id));
        ids.insert(id);
    };
    const auto checkName = [&](const QString& name) {
        if (names.contains(name))
            faults.append(QStringLiteral("\"%1\" is in two places").arg(name));
        names.insert(name);
    };
    std::function<void(const Node&, const Node*)> checkNode = [&](const Node& node, const Node* parent) {
        checkId(node.id);
        if (node.isArea()) {
            if (node.tabs.isEmpty())
                faults.append(QStringLiteral("area %1 is empty").arg(node.id));
            for (const Tab& tab : node.tabs)
                checkName(tab.name);
            const int current = node.indexOfTab(node.current);
            // With an open tab in the area, current must name an open tab of that same area. With
            // none, it must be empty.
            if (node.hasOpenTab() ? current < 0 || node.tabs[current].closed : !node.current.isEmpty())
                faults.append(QStringLiteral("area %1 has no fitting current tab").arg(node.id));
            return;
        }
        if (node.children.size() < 2)
            faults.append(QStringLiteral("split %1 has fewer than two children").arg(node.id));
        // Orientations therefore alternate from level to level: a row directly inside a row would
        // belong in its parent.
        if (parent && parent->orientation == node.orientation)
            faults.append(QStringLiteral("split %1 lies in a split of its orientation").arg(node.id));
        if (node.sizes.size() != int(node.children.size()))
            faults.append(QStringLiteral("split %1 has %2 sizes for %3 children")
                              .arg(node.id)
                              .arg(node.sizes.size())
                              .arg(node.children.size()));
        if (std::any_of(node.sizes.begin(), node.sizes.end(), [](int size) { return size <= 0; }))
            faults.append(QStringLiteral("split %1 has a size that is not positive").arg(node.id));
        for (const Node& child : node.children)
            checkNode(child, &node);
    };
    if (root)
        checkNode(*root, nullptr);
    for (const Window& window : windows) {
        // Windows draw their ids from the same range as nodes, so the two may not share one.
        checkId(window.id);
        if (!window.root)
            faults.append(QStringLiteral("window %1 is empty").arg(window.id));
        else
            checkNode(*window.root, nullptr);
    }
    for (const QList<SideTab>& bar : sideBars) {
        for (const SideTab& tab : bar) {
            checkName(tab.name);
            if (tab.size < 0)
                faults.append(QStringLiteral("the side-bar tab \"%1\" has a negative size").arg(tab.name));
        }
    }
    // One set of names covers trees, side bars and the unplaced, so a dock widget in two of them
    // is reported too.
    for (const QString& name : unplaced)
        checkName(name);
    if (!central.isEmpty() && centralArea() == 0)
        faults.append(QStringLiteral("the central dock widget \"%1\" is no open tab of the docked tree").arg(central));
    // Compares the kept index, heights included, with one built afresh. If none was kept, index()
    // builds it now and the two agree by themselves.
    if (index() != LayoutIndex::of(*this))
        faults.append(QStringLiteral("the index of nodes and dock widgets is out of step with the trees"));
    return faults;
}

namespace {

// The state describes nodes without their ids; fromState matches them to the previous layout
// again.
LayoutNodeState stateOf(const Node& node) {
    if (node.isArea()) {
        LayoutAreaState area;
        for (const Tab& tab : node.tabs)
            area.tabs.append({tab.name, tab.closed});
        area.currentName = node.current;
        return LayoutNodeState::makeArea(area);
    }
    std::vector<LayoutNodeState> children;
    for (const Node& child : node.children)
        children.push_back(stateOf(child));
    return LayoutNodeState::makeSplitter(node.orientation, std::move(children), node.sizes);
}

// A described node with the names that are known and not yet seen; ids
// are given later.
std::optional<Node> nodeOf(const LayoutNodeState& state, const QSet<QString>& known, QSet<QString>& seen) {
    // The first mention of a name wins. Unknown or repeated names are left out, and an area or
    // split with nothing left gives nullopt, so its parent drops it too.
    if (state.isArea()) {
        QList<Tab> tabs;
        for (const LayoutTabState& tab : state.area.tabs) {
            if (known.contains(tab.name) && !seen.contains(tab.name)) {
                seen.insert(tab.name);
                tabs.append({tab.name, tab.closed});
            }
        }
        if (tabs.isEmpty())
            return std::nullopt;
        return Node::area(0, tabs, state.area.currentName);
    }
    QList<Node> children;
    QList<int> sizes;
    for (size_t i = 0; i < state.children.size(); ++i) {
        if (std::optional<Node> child = nodeOf(state.children[i], known, seen)) {
            children.push_back(std::move(*child));
            // A size stays with its own child: if the second child of sizes 100, 50, 200 is
            // dropped, 100 and 200 remain. A size missing from the state reads as 0.
            sizes.append(state.sizes.value(int(i), 0));
        }
    }
    if (children.empty())
        return std::nullopt;
    // A split may come out with a single child here; fromState normalises the trees before it
    // gives out ids.
    return Node::split(0, state.orientation, std::move(children), sizes);
}

// Gives the nodes of a fresh model the ids of the nodes of previous that
// they continue: an area the one most of its dock widgets were in, a split
// the one most of its children were in, a window the one most of its areas
// were in. What survives a restore keeps its widget that way.
class IdMatcher {
public:
    // Reads all it needs of the previous layout into hashes at once. The counter is held by
    // reference, so fresh ids advance the model's own nextId.
    IdMatcher(const LayoutModel& previous, NodeId& nextId) : m_nextId(nextId) {
        forEachTree(previous, [&](NodeId container, const Node& root) { index(container, root, nullptr); });
    }

    // The docked tree chooses its ids before the windows do. A window votes through the ids of its
    // areas, so its tree has to be done first, and every window must have a root.
    void assign(LayoutModel& model) {
        if (model.root)
            assignNode(*model.root);
        for (Window& window : model.windows) {
            assignNode(*window.root);
            QList<NodeId> areas;
            collectAreas(*window.root, areas);
            QList<NodeId> candidates;
            for (NodeId area : std::as_const(areas))
                candidates.append(m_windowOfArea.value(area));
            window.id = pick(candidates);
        }
    }

private:
    void index(NodeId container, const Node& node, const Node* parent) {
        if (parent)
            m_parentOf.insert(node.id, {parent->id, parent->orientation});
        if (node.isArea()) {
            for (const Tab& tab : node.tabs)
                m_areaOfName.insert(tab.name, node.id);
            // Docked areas are left out, so they later vote 0 for a window, which pick ignores.
            if (container != 0)
                m_windowOfArea.insert(node.id, container);
        }
        for (const Node& child : node.children)
            index(container, child, &node);
    }

    void assignNode(Node& node) {
        QList<NodeId> candidates;
        if (node.isArea()) {
            for (const Tab& tab : std::as_const(node.tabs))
                candidates.append(m_areaOfName.value(tab.name));
        } else {
            for (Node& child : node.children) {
                // Children come first, because a split votes with the old parents of the ids they
                // have just been given. A child with a fresh id has no old parent and adds no
                // useful vote.
                assignNode(child);
                const auto parent = m_parentOf.value(child.id);
                // A split that changed its orientation does not continue the old one, even with
                // the same children.
                if (parent.second == node.orientation)
                    candidates.append(parent.first);
            }
        }
        node.id = pick(candidates);
    }

    // The candidate named most often wins, and a tie goes to the one named first. Candidates 4, 7,
    // 7 give 7; if 7 is taken they give 4, and if both are taken the next fresh id. When an old
    // area was divided in two, only the first part to ask keeps its id.
    NodeId pick(const QList<NodeId>& candidates) {
        NodeId best = 0;
        int bestVotes = 0;
        for (NodeId candidate : candidates) {
            if (candidate == 0 || m_taken.contains(candidate))
                continue;
            const int votes = int(candidates.count(candidate));
            if (votes > bestVotes) {
                best = candidate;
                bestVotes = votes;
            }
        }
        if (best == 0)
            best = m_nextId++;
        m_taken.insert(best);
        return best;
    }

    NodeId& m_nextId;
    QHash<QString, NodeId> m_areaOfName;
    QHash<NodeId, QPair<NodeId, Qt::Orientation>> m_parentOf;
    QHash<NodeId, NodeId> m_windowOfArea;
    QSet<NodeId> m_taken;
};

// A known dock widget that a restored state lacks still belongs to the
// layout, closed: where it lay before when that area is still there, on its
// side bar, else with the last docked area.
void placeClosed(LayoutModel& model, const QString& name, const LayoutModel& previous) {
    LayoutEditor editor(model);
    const std::optional<Location> location = previous.locate(name);
    // The old id can be looked up in the new model only because IdMatcher has already handed the
    // surviving areas their former ids.
    Node* area = location ? editor.areaNode(location->area) : nullptr;
    if (!area && !location) {
        if (const std::optional<SideBarLocation> side = previous.sideBarOf(name)) {
            // Keeps the size the tab had on its bar. sideTab cannot be null here, as sideBarOf has
            // just found the same name.
            model.sideBars[size_t(*side)].append(SideTab{name, true, previous.sideTab(name)->size});
            return;
        }
    }
    if (!area && model.root)
        area = editor.areaNode(lastArea(*model.root).id);
    // The area's current tab stays as it is, since a closed tab cannot be current. Without any
    // docked tree, the dock widget gets a new docked area of its own, with no current tab.
    if (area)
        area->tabs.append(Tab{name, true});
    else
        editor.insertNode(0, Node::area(editor.newId(), {Tab{name, true}}, QString()), CenterDockWidgetArea,
                          0);
}

// Compares everything but the ids, so two trees that differ only in how their nodes are numbered
// count as the same.
bool sameShape(const Node& node, const Node& other) {
    // A subtree that copies of a layout still share is the same.
    if (&node == &other)
        return true;
    if (node.kind != other.kind || node.tabs != other.tabs || node.current != other.current)
        return false;
    // Given both ends, std::equal also sees a different number of children as unequal.
    return node.isArea() || (node.orientation == other.orientation && node.sizes == other.sizes &&
                             std::equal(node.children.begin(), node.children.end(), other.children.begin(),
                                        other.children.end(), sameShape));
}

// Must stay below the overload for nodes: that one passes its own name to std::equal, which could
// not tell which is meant if both were already declared.
bool sameShape(const std::optional<Node>& tree, const std::optional<Node>& other) {
    return tree.has_value() == other.has_value() && (!tree || sameShape(*tree, *other));
}

} // namespace

// Leaves out ids, unplaced names, remembered places and floating geometries; a state alone
// therefore does not give back the exact layout. Every window must have a root.
LayoutState LayoutModel::toState() const {
    LayoutState state;
    if (root)
        state.root = stateOf(*root);
    for (const Window& window : windows)
        state.floatingWindows.append({window.geometry, stateOf(*window.root)});
    for (size_t i = 0; i < sideBars.size(); ++i) {
        for (const SideTab& tab : sideBars[i])
            state.sideTabs.append({tab.name, SideBarLocation(i), tab.closed, tab.size});
    }
    state.centralName = central;
    return state;
}

LayoutModel LayoutModel::fromState(const LayoutState& state, const LayoutModel& previous, const QStringList& known) {
    const QSet<QString> knownSet(known.begin(), known.end());
    QSet<QString> seen;
    LayoutModel model;
    // Carrying the counter on keeps a fresh id from being one that the previous layout has already
    // given out.
    model.nextId = previous.nextId;
    model.places = previous.places;
    model.floatingGeometries = previous.floatingGeometries;
    if (state.root)
        model.root = nodeOf(*state.root, knownSet, seen);
    for (const LayoutFloatingState& floating : state.floatingWindows) {
        Window window;
        window.geometry = LayoutModel::boundedGeometry(floating.geometry);
        window.root = nodeOf(floating.root, knownSet, seen);
        if (window.root)
            model.windows.push_back(std::move(window));
    }
    // The trees were read first, so a name that is both in a tree and on a side bar stays in the
    // tree.
    for (const LayoutSideTabState& tab : state.sideTabs) {
        if (knownSet.contains(tab.name) && !seen.contains(tab.name)) {
            seen.insert(tab.name);
            model.sideBars[size_t(tab.location)].append(SideTab{tab.name, tab.closed, tab.size});
        }
    }
    // Tidied before the ids are matched, so that votes are cast by the nodes as they will remain,
    // not by leftovers of dropped names.
    normaliseTree(model.root);
    for (Window& window : model.windows)
        normaliseTree(window.root);
    // Has to run before placeClosed, which looks for a missing dock widget's former area by its
    // old id.
    IdMatcher(previous, model.nextId).assign(model);
    model.reindex();
    for (const QString& name : known) {
        // seen holds the names the state did place, so what is left are the known dock widgets it
        // does not mention.
        if (!seen.contains(name))
            placeClosed(model, name, previous);
    }
    normalise(model);
    // placeClosed appended tabs straight to the areas, so the index built above no longer matches
    // the trees.
    model.reindex();
    // A state without a central area (an older one) keeps the one the
    // manager has.
    const QString& central = state.centralName.isEmpty() ? previous.central : state.centralName;
    // A central name that is not known leaves the model without a central dock widget.
    if (knownSet.contains(central)) {
        // Set before docking, because dockCentral is given no name and has only the model to go
        // by.
        model.central = central;
        LayoutEditor(model).dockCentral();
        normalise(model);
    }
    // The second normalise may have changed the trees once more, so the index is dropped again
    // before the model is handed out.
    model.reindex();
    return model;
}

// Unlike fromState, this keeps ids and remembered places, and puts missing names among the
// unplaced instead of adding closed tabs.
LayoutModel LayoutModel::fittedTo(const QStringList& known) const {
    const QSet<QString> knownSet(known.begin(), known.end());
    LayoutModel model = *this;
    QSet<QString> seen;
    std::function<void(Node&)> fit = [&](Node& node) {
        // Runs backwards, so that removing a tab does not shift those still to be checked.
        for (int i = int(node.tabs.size()) - 1; i >= 0; --i) {
            if (!knownSet.contains(node.tabs[i].name))
                node.tabs.removeAt(i);
        }
        for (const Tab& tab : std::as_const(node.tabs))
            seen.insert(tab.name);
        for (Node& child : node.children)
            fit(child);
    };
    if (model.root)
        fit(*model.root);
    for (Window& window : model.windows)
        fit(*window.root);
    for (QList<SideTab>& bar : model.sideBars) {
        bar.erase(std::remove_if(bar.begin(), bar.end(),
                                 [&](const SideTab& tab) { return !knownSet.contains(tab.name); }),
                  bar.end());
        for (const SideTab& tab : std::as_const(bar))
            seen.insert(tab.name);
    }
    // Made anew from the known names: one that was unplaced and is no longer known disappears, and
    // a new one joins.
    model.unplaced.clear();
    for (const QString& name : known) {
        if (!seen.contains(name))
            model.unplaced.append(name);
    }
    if (!knownSet.contains(model.central))
        model.central.clear();
    // Removing tabs can leave empty areas and an outdated current tab behind, so the trees are
    // tidied before the index is dropped.
    normalise(model);
    model.reindex();
    return model;
}

// Leaves out ids, unplaced names and all that is only remembered. The order of the windows does
// count.
bool LayoutModel::looksLike(const LayoutModel& other) const {
    if (!sameShape(root, other.root) || sideBars != other.sideBars || central != other.central ||
        windows.size() != other.windows.size())
        return false;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].geometry != other.windows[i].geometry ||
            !sameShape(windows[i].root, other.windows[i].root))
            return false;
    }
    return true;
}

// Stricter than looksLike: remembered places, geometries and nextId count as well. The index is
// left out, as it follows from the trees.
bool LayoutModel::operator==(const LayoutModel& other) const {
    return root == other.root && windows == other.windows && sideBars == other.sideBars &&
           unplaced == other.unplaced && places == other.places &&
           floatingGeometries == other.floatingGeometries && central == other.central && nextId == other.nextId;
}

// Positions may be negative, sizes may not: with a bound of 1000, an x of -5000 becomes -1000 and
// a width of -20 becomes 0.
QRect LayoutModel::boundedGeometry(const QRect& geometry) {
    const int bound = bounds::MaxGeometryCoordinate;
    return {qBound(-bound, geometry.x(), bound), qBound(-bound, geometry.y(), bound),
            qBound(0, geometry.width(), bound), qBound(0, geometry.height(), bound)};
}

int LayoutModel::maxDepth() {
    return bounds::MaxDepth;
}

int LayoutModel::maxNameLength() {
    return bounds::MaxNameLength;
}

} // namespace mvx::model
