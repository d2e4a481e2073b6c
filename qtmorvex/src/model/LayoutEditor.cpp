#include "LayoutEditor_p.h"

#include "LayoutBounds_p.h"
#include "LayoutNormalise_p.h"
#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

LayoutEditor::LayoutEditor(LayoutModel& model, const ApplyOptions& options) : m(model), m_options(options) {
}

NodeId LayoutEditor::newId() {
    m_marked.insert(m.nextId);
    return m.nextId++;
}

Node* LayoutEditor::find(NodeId id) {
    LayoutIndex::Path path;
    NodeId container = 0;
    if (id == 0 || !m.index().pathTo(id, path, container))
        return nullptr;
    std::optional<Node>* tree = treeOf(container);
    return tree && *tree ? follow(**tree, path) : nullptr;
}

Node* LayoutEditor::edit(NodeId id) {
    Node* node = find(id);
    if (node)
        m_marked.insert(id);
    return node;
}

Node* LayoutEditor::parentToEdit(NodeId id, int* index) {
    const LayoutIndex::Link* link = m.index().link(id);
    Node* parent = link && !link->root ? edit(link->up) : nullptr;
    *index = parent ? childIndex(*parent, id) : -1;
    return *index >= 0 ? parent : nullptr;
}

Node* LayoutEditor::areaNode(NodeId id) {
    const Node* node = m.findNode(id);
    return node && node->isArea() ? edit(id) : nullptr;
}

std::optional<Node>* LayoutEditor::treeOf(NodeId container) {
    if (container == 0)
        return &m.root;
    for (Window& window : m.windows) {
        if (window.id == container)
            return &window.root;
    }
    return nullptr;
}

Node* LayoutEditor::findArea(const QString& name, int* index) {
    const std::optional<Location> location = m.locate(name);
    if (!location || location->area == 0)
        return nullptr;
    *index = location->index;
    return edit(location->area);
}

// Takes a dock widget out of wherever it is; the area it leaves may be
// empty until the model is tidied.
std::optional<Tab> LayoutEditor::takeTab(const QString& name) {
    return takeTab(name, m.locate(name));
}

std::optional<Tab> LayoutEditor::takeTab(const QString& name, const std::optional<Location>& location) {
    std::optional<Tab> taken;
    if (Node* area = location ? edit(location->area) : nullptr) {
        if (area->current == name)
            area->current = nearestOpenTab(*area, location->index);
        taken = area->tabs.takeAt(location->index);
        m.indexToEdit().removeName(name);
    } else if (m.sideTab(name)) {
        for (QList<SideTab>& bar : m.sideBars) {
            for (int i = 0; i < bar.size() && !taken; ++i) {
                if (bar[i].name == name)
                    taken = Tab{name, bar.takeAt(i).closed};
            }
        }
        m_changes.sideBars = true;
    } else if (m.unplaced.removeOne(name)) {
        taken = Tab{name, true};
        m_changes.unplaced = true;
    }
    if (taken)
        m_taken.append(name);
    return taken;
}

SideTab* LayoutEditor::findSideTab(const QString& name) {
    if (!m.sideTab(name))
        return nullptr;
    m_changes.sideBars = true;
    // Through the lists' own access, which parts them from the model before.
    for (QList<SideTab>& bar : m.sideBars) {
        for (SideTab& tab : bar) {
            if (tab.name == name)
                return &tab;
        }
    }
    return nullptr;
}

std::optional<Node> LayoutEditor::takeNode(NodeId id) {
    const std::optional<NodeId> container = m.containerOf(id);
    if (!container)
        return std::nullopt;
    touchContainer(*container);
    m_marked.insert(id);
    std::optional<Node>& tree = *treeOf(*container);
    std::optional<Node> node;
    if (tree->id == id) {
        node = std::exchange(tree, std::nullopt);
    } else {
        int index = -1;
        Node* parent = parentToEdit(id, &index);
        node = std::move(parent->children[size_t(index)]);
        parent->children.erase(parent->children.begin() + index);
        parent->sizes.removeAt(index);
    }
    links().unlink(*node);
    return node;
}

// Room for a node beside a target of targetSize in a split of total:
// the share of the whole it had when it left, or half of the target.
int LayoutEditor::sizeFor(qint64 targetSize, qint64 total, const Place* hint) {
    if (!hint || hint->total <= 0 || hint->size <= 0)
        return clampedSize(targetSize / 2);
    return clampedSize(total * hint->size / hint->total);
}

void LayoutEditor::insertNode(NodeId container, Node node, DockWidgetArea side, NodeId target,
                              const Place* hint) {
    touchContainer(container);
    // Everything inserted is new where it lands, a window's tree included.
    forEachNode(node, [&](const Node& inserted) { m_marked.insert(inserted.id); });
    m.indexToEdit().nameTabs(node);
    std::optional<Node>& tree = *treeOf(container);
    if (!tree) {
        tree = std::move(node);
        links().linkAsRoot(*tree, container);
        return;
    }
    if (side == CenterDockWidgetArea) // only meaningful for an empty container
        side = RightDockWidgetArea;
    const Qt::Orientation orientation = orientationOf(side);
    const bool before = insertsBefore(side);
    if (target != 0)
        insertBeside(std::move(node), orientation, before, target, hint);
    else
        insertAtEdge(*tree, std::move(node), orientation, before);
}

void LayoutEditor::insertBeside(Node node, Qt::Orientation orientation, bool before, NodeId target,
                                const Place* hint) {
    int index = -1;
    Node* parent = parentToEdit(target, &index);
    if (parent && parent->orientation == orientation) {
        const int size = sizeFor(parent->sizes[index], sumOf(parent->sizes), hint);
        if (hint)
            shrinkAll(parent->sizes, size);
        else
            parent->sizes[index] = clampedSize(qint64(parent->sizes[index]) - size);
        const int at = before ? index : index + 1;
        parent->sizes.insert(at, size);
        parent->children.insert(parent->children.begin() + at, std::move(node));
        if (m_options.equalSplitOnInsertion)
            parent->sizes.fill(100);
        links().linkUnder(parent->children[at], parent->id);
        return;
    }
    // A split target is halved, or shared as the node had it.
    const int size = sizeFor(200, 200, hint);
    const int rest = clampedSize(200 - size);
    wrap(*find(target), std::move(node), orientation, before,
         before ? QList<int>{size, rest} : QList<int>{rest, size});
}

void LayoutEditor::insertAtEdge(Node& tree, Node node, Qt::Orientation orientation, bool before) {
    if (tree.isSplit() && tree.orientation == orientation) {
        m_marked.insert(tree.id);
        // Along an edge of a split the new node takes its fair share.
        const int shares = int(tree.children.size()) + 1;
        const int size = clampedSize(sumOf(tree.sizes) / shares);
        for (int& existing : tree.sizes)
            existing = clampedSize(existing - existing / shares);
        const int at = before ? 0 : int(tree.children.size());
        tree.sizes.insert(at, size);
        tree.children.insert(tree.children.begin() + at, std::move(node));
        if (m_options.equalSplitOnInsertion)
            tree.sizes.fill(100);
        links().linkUnder(tree.children[at], tree.id);
        return;
    }
    // A new edge area takes a third, like a side panel.
    wrap(tree, std::move(node), orientation, before, before ? QList<int>{100, 200} : QList<int>{200, 100});
}

void LayoutEditor::wrap(Node& anchor, Node node, Qt::Orientation orientation, bool before, QList<int> sizes) {
    const NodeId anchorId = anchor.id;
    Node anchorNode = std::move(anchor);
    QList<Node> children;
    children.push_back(before ? std::move(node) : std::move(anchorNode));
    children.push_back(before ? std::move(anchorNode) : std::move(node));
    if (m_options.equalSplitOnInsertion)
        sizes = {100, 100};
    anchor = Node::split(newId(), orientation, std::move(children), sizes);
    LayoutIndex& index = links();
    index.linkInPlaceOf(anchor.id, anchorId);
    index.linkUnder(anchor.children[before ? 0 : 1], anchor.id);
}

// Makes room by shrinking every size by its share, which undoes the way
// a splitter hands out the room of a child that leaves.
void LayoutEditor::shrinkAll(QList<int>& sizes, int room) {
    const qint64 total = qMax(qint64(1), sumOf(sizes));
    for (int& size : sizes)
        size = clampedSize(size - qint64(size) * room / total);
}

void LayoutEditor::insertTabs(Node& area, const QList<Tab>& tabs, int index, const QString& current) {
    m_marked.insert(area.id);
    if (index < 0 || index > area.tabs.size())
        index = int(area.tabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        area.tabs.insert(index + i, tabs[i]);
        m.indexToEdit().setArea(tabs[i].name, area.id);
    }
    const int currentIndex = area.indexOfTab(current);
    if (currentIndex >= 0 && !area.tabs[currentIndex].closed)
        area.current = current;
}

namespace {

// The last area in layout order that holds a tab, searched from the end.
const Node* lastAreaWithTabs(const Node& node) {
    if (node.isArea())
        return node.tabs.isEmpty() ? nullptr : &node;
    for (auto child = node.children.crbegin(); child != node.children.crend(); ++child) {
        if (const Node* found = lastAreaWithTabs(*child))
            return found;
    }
    return nullptr;
}

} // namespace

NodeId LayoutEditor::lastOpenableArea(NodeId container) const {
    const Node* tree = m.containerRoot(container);
    const Node* area = tree ? lastAreaWithTabs(*tree) : nullptr;
    return area ? area->id : 0;
}

void LayoutEditor::rememberPlace(const Node& area, const QStringList& leaving) {
    Place place;
    if (area.tabs.size() > leaving.size()) {
        place.area = area.id;
        place.index = area.indexOfTab(leaving.first());
    }
    // Where the area stands too, when docked: the way back once the area has gone.
    const LayoutIndex::Link* link = m.index().link(area.id);
    const bool docked = link && !link->root && m.containerOf(area.id) == NodeId(0);
    if (const Node* parent = docked ? m.findNode(link->up) : nullptr) {
        const int index = childIndex(*parent, area.id);
        const bool horizontal = parent->orientation == Qt::Horizontal;
        const bool afterPrevious = index > 0;
        const Node& sibling = parent->children[size_t(afterPrevious ? index - 1 : 1)];
        place.sibling = sibling.id;
        place.neighbour = afterPrevious ? lastArea(sibling).id : firstArea(sibling).id;
        place.side = afterPrevious ? (horizontal ? RightDockWidgetArea : BottomDockWidgetArea)
                                   : (horizontal ? LeftDockWidgetArea : TopDockWidgetArea);
        place.size = parent->sizes[index];
        place.total = int(qMin(sumOf(parent->sizes), qint64(bounds::MaxSplitterSize)));
    }
    for (const QString& name : leaving)
        m.places.insert(name, place);
}

bool LayoutEditor::isDocked(NodeId id) const {
    return id != 0 && m.containerOf(id) == NodeId(0);
}

// Docks tabs at a remembered place: into the area they left, beside
// their old neighbour or the area of it they faced, or else into the
// last docked area.
void LayoutEditor::placeTabs(const QList<Tab>& tabs, const QString& current, const Place& place,
                             NodeId keepId) {
    const Node* left = place.area ? m.findNode(place.area) : nullptr;
    if (left && left->isArea() && m.containerOf(left->id) == NodeId(0) && !left->tabs.isEmpty()) {
        insertTabs(*edit(left->id), tabs, place.index, current);
        m_resultArea = left->id;
        return;
    }
    Node node = Node::area(keepId ? keepId : newId(), tabs, current);
    m_resultArea = node.id;
    for (NodeId anchor : {place.sibling, place.neighbour}) {
        if (isDocked(anchor)) {
            insertNode(0, std::move(node), place.side, anchor, &place);
            return;
        }
    }
    if (Node* last = areaNode(lastOpenableArea(0))) {
        insertTabs(*last, tabs, -1, current);
        m_resultArea = last->id;
        return;
    }
    insertNode(0, std::move(node), CenterDockWidgetArea, 0);
}

QString LayoutEditor::nameRefusal(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("a dock widget needs an object name");
    if (name.size() > LayoutModel::maxNameLength())
        return QStringLiteral("a dock widget name is longer than %1 characters")
            .arg(LayoutModel::maxNameLength());
    return {};
}

// Keeps the central dock widget docked and open: one that is closed is
// opened where it is, one that floats, is auto-hidden or lies nowhere
// becomes an area at the right edge of the docked tree.
void LayoutEditor::dockCentral() {
    if (m.central.isEmpty())
        return;
    const std::optional<Location> location = m.locate(m.central);
    if (location && location->container == 0) {
        Node& area = *edit(location->area);
        area.tabs[location->index].closed = false;
        return;
    }
    takeTab(m.central, location);
    insertNode(0, Node::area(newId(), {Tab{m.central, false}}, m.central), RightDockWidgetArea, 0);
}

namespace {

// Every dock widget that left the floating windows of before keeps the
// geometry of the window it left; tidying forgets those that are gone. Only
// the windows whose trees were touched can have lost one.
void rememberFloatingGeometries(const LayoutModel& before, LayoutModel& after, const QSet<NodeId>& touched) {
    for (const Window& window : before.windows) {
        if (!touched.contains(window.id))
            continue;
        forEachNode(*window.root, [&](const Node& node) {
            for (const Tab& tab : node.tabs) {
                if (!after.isFloating(tab.name))
                    after.floatingGeometries.insert(tab.name, window.geometry);
            }
        });
    }
}

} // namespace

void LayoutEditor::finish(const LayoutModel& before) {
    normaliseTouched();
    rememberFloatingGeometries(before, m, m_changes.containers);
    forgetWhatLeft();
}

// The marked nodes still in the trees and every node above them, their
// containers touched.
QSet<NodeId> LayoutEditor::touchedNodes() {
    QSet<NodeId> touched;
    const LayoutIndex& index = m.index();
    for (NodeId id : std::as_const(m_marked)) {
        // Above a node touched already, everything is.
        for (const LayoutIndex::Link* link = index.link(id); link && !touched.contains(id); link = index.link(id)) {
            touched.insert(id);
            if (link->root) {
                touchContainer(link->up);
                break;
            }
            id = link->up;
        }
    }
    return touched;
}

void LayoutEditor::normaliseTouched() {
    const QSet<NodeId> touched = touchedNodes();
    for (const Window& window : m.windows) {
        if (m_marked.contains(window.id))
            touchContainer(window.id);
    }
    QSet<NodeId> reshaped;
    QSet<NodeId> gone;
    NormaliseScope scope{touched, reshaped, gone};
    normaliseTree(m.root, &scope);
    for (Window& window : m.windows) {
        normaliseTree(window.root, &scope);
        if (!window.root)
            gone.insert(window.id);
    }
    m.windows.erase(
        std::remove_if(m.windows.begin(), m.windows.end(), [](const Window& w) { return !w.root; }),
        m.windows.end());
    // Where nothing moved, every link and height is still true.
    if (m_restructured || !reshaped.isEmpty() || !gone.isEmpty())
        relinkTouched(touched, gone);
    m_marked.unite(reshaped);
    m_changes.paths = touched;
    sortOutChanges(gone);
}

// Tidying moved the children of touched nodes and took nodes away: their
// links are made true again.
void LayoutEditor::relinkTouched(const QSet<NodeId>& touched, const QSet<NodeId>& gone) {
    LayoutIndex& index = links();
    index.unlinkNodes(gone);
    for (NodeId container : std::as_const(m_changes.containers)) {
        if (const Node* root = m.containerRoot(container))
            index.relinkTouched(*root, container, touched);
    }
}

// The candidates still in the layout are changed, the rest removed; what
// lies above a changed node is on its path.
void LayoutEditor::sortOutChanges(const QSet<NodeId>& gone) {
    QSet<NodeId> windows;
    for (NodeId container : std::as_const(m_changes.containers)) {
        // A window whose tree changed has changed.
        if (container != 0 && m.findWindow(container)) {
            windows.insert(container);
            m_marked.insert(container);
        }
    }
    const LayoutIndex& index = m.index();
    const auto alive = [&](NodeId id) { return index.contains(id) || windows.contains(id); };
    const auto noteRemoved = [&](const QSet<NodeId>& candidates) {
        for (NodeId id : candidates) {
            if (!alive(id))
                m_changes.removed.insert(id);
        }
    };
    noteRemoved(m_marked);
    noteRemoved(m_changes.paths);
    noteRemoved(gone);
    for (NodeId id : std::as_const(m_marked)) {
        if (alive(id))
            m_changes.nodes.insert(id);
    }
    QSet<NodeId> paths = m_changes.nodes;
    for (NodeId id : std::as_const(m_changes.paths)) {
        if (alive(id))
            paths.insert(id);
    }
    m_changes.paths = paths;
}

// Names taken out and put nowhere have left the layout: what it remembered
// of them goes too.
void LayoutEditor::forgetWhatLeft() {
    for (const QString& name : std::as_const(m_taken)) {
        if (m.locate(name) || m.sideTab(name) || m.unplaced.contains(name))
            continue;
        m.places.remove(name);
        m.floatingGeometries.remove(name);
    }
}

} // namespace mvx::model
