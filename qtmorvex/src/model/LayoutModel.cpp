#include "LayoutModel_p.h"

#include "LayoutBounds_p.h"
#include "LayoutOperation_p.h"

#include <algorithm>
#include <numeric>

namespace mvx::model {

namespace {

Qt::Orientation orientationOf(DockWidgetArea side) {
    return side == LeftDockWidgetArea || side == RightDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
}

bool insertsBefore(DockWidgetArea side) {
    return side == LeftDockWidgetArea || side == TopDockWidgetArea;
}

qint64 sumOf(const QList<int>& sizes) {
    return std::accumulate(sizes.begin(), sizes.end(), qint64(0));
}

int clampedSize(qint64 size) {
    return int(qBound(qint64(1), size, qint64(bounds::MaxSplitterSize)));
}

template <typename Visit>
void forEachNode(const Node& node, const Visit& visit) {
    visit(node);
    for (const Node& child : node.children)
        forEachNode(child, visit);
}

template <typename Visit>
void forEachTree(const LayoutModel& model, const Visit& visit) {
    if (model.root)
        visit(NodeId(0), *model.root);
    for (const Window& window : model.windows) {
        if (window.root)
            visit(window.id, *window.root);
    }
}

Node* findIn(Node& node, NodeId id) {
    if (node.id == id)
        return &node;
    for (Node& child : node.children) {
        if (Node* found = findIn(child, id))
            return found;
    }
    return nullptr;
}

Node* parentIn(Node& node, NodeId id, int* index) {
    for (int i = 0; i < int(node.children.size()); ++i) {
        if (node.children[size_t(i)].id == id) {
            *index = i;
            return &node;
        }
        if (Node* found = parentIn(node.children[size_t(i)], id, index))
            return found;
    }
    return nullptr;
}

int depthOf(const Node& node) {
    int deepest = 0;
    for (const Node& child : node.children)
        deepest = qMax(deepest, depthOf(child));
    return deepest + 1;
}

void collectAreas(const Node& node, QList<NodeId>& areas) {
    if (node.isArea()) {
        areas.append(node.id);
        return;
    }
    for (const Node& child : node.children)
        collectAreas(child, areas);
}

// The open tab that takes over from one that goes: the next after it, else
// the last before it.
QString nearestOpenTab(const Node& area, int leaving) {
    QString nearest;
    for (int i = 0; i < area.tabs.size(); ++i) {
        if (i == leaving || area.tabs[i].closed)
            continue;
        nearest = area.tabs[i].name;
        if (i > leaving)
            break;
    }
    return nearest;
}

void fixCurrent(Node& area) {
    const int index = area.indexOfTab(area.current);
    if (index >= 0 && !area.tabs[index].closed)
        return;
    area.current = nearestOpenTab(area, index);
}

// Tidies a subtree; false when nothing of it is left. A split of one child
// gives way to it, a split inside one of the same orientation hands its
// children to the parent with their share of its room.
bool normaliseNode(Node& node) {
    if (node.isArea()) {
        fixCurrent(node);
        return !node.tabs.isEmpty();
    }
    if (node.sizes.size() != int(node.children.size()) || sumOf(node.sizes) <= 0)
        node.sizes = QList<int>(int(node.children.size()), 100);
    std::vector<Node> children;
    QList<int> sizes;
    for (size_t i = 0; i < node.children.size(); ++i) {
        Node& child = node.children[i];
        const int size = clampedSize(node.sizes[int(i)]);
        if (!normaliseNode(child))
            continue;
        if (child.isSplit() && child.orientation == node.orientation) {
            const qint64 total = qMax(qint64(1), sumOf(child.sizes));
            for (size_t j = 0; j < child.children.size(); ++j) {
                sizes.append(clampedSize(qint64(size) * child.sizes[int(j)] / total));
                children.push_back(std::move(child.children[j]));
            }
        } else {
            sizes.append(size);
            children.push_back(std::move(child));
        }
    }
    if (children.empty())
        return false;
    if (children.size() == 1) {
        Node only = std::move(children.front());
        node = std::move(only);
        return true;
    }
    node.children = std::move(children);
    node.sizes = sizes;
    return true;
}

void normaliseTree(std::optional<Node>& root) {
    if (root && !normaliseNode(*root))
        root.reset();
}

void normalise(LayoutModel& model) {
    normaliseTree(model.root);
    for (Window& window : model.windows)
        normaliseTree(window.root);
    model.windows.erase(std::remove_if(model.windows.begin(), model.windows.end(),
                                       [](const Window& window) { return !window.root; }),
                        model.windows.end());
    QSet<QString> placed;
    forEachTree(model, [&](NodeId, const Node& root) {
        forEachNode(root, [&](const Node& node) {
            for (const Tab& tab : node.tabs)
                placed.insert(tab.name);
        });
    });
    for (QList<SideTab>& bar : model.sideBars) {
        for (SideTab& tab : bar) {
            tab.size = qBound(0, tab.size, bounds::MaxSplitterSize);
            placed.insert(tab.name);
        }
    }
    QStringList unplaced;
    for (const QString& name : std::as_const(model.unplaced)) {
        if (!placed.contains(name) && !unplaced.contains(name))
            unplaced.append(name);
    }
    model.unplaced = unplaced;
    for (auto it = model.places.begin(); it != model.places.end();) {
        if (placed.contains(it.key()) || unplaced.contains(it.key()))
            ++it;
        else
            it = model.places.erase(it);
    }
    for (auto it = model.floatingGeometries.begin(); it != model.floatingGeometries.end();) {
        if (placed.contains(it.key()) || unplaced.contains(it.key()))
            ++it;
        else
            it = model.floatingGeometries.erase(it);
    }
}

// Every dock widget that left the floating windows of before keeps the
// geometry of the window it left; normalising forgets those that are gone.
void rememberFloatingGeometries(const LayoutModel& before, LayoutModel& after) {
    QSet<QString> floating;
    for (const Window& window : after.windows) {
        forEachNode(*window.root, [&](const Node& node) {
            for (const Tab& tab : node.tabs)
                floating.insert(tab.name);
        });
    }
    for (const Window& window : before.windows) {
        forEachNode(*window.root, [&](const Node& node) {
            for (const Tab& tab : node.tabs) {
                if (!floating.contains(tab.name))
                    after.floatingGeometries.insert(tab.name, window.geometry);
            }
        });
    }
}

int elementCount(const LayoutModel& model) {
    int count = int(model.windows.size());
    for (const QList<SideTab>& bar : model.sideBars)
        count += int(bar.size());
    forEachTree(model, [&](NodeId, const Node& root) {
        forEachNode(root, [&](const Node& node) { count += 1 + int(node.tabs.size()); });
    });
    return count;
}

QString boundsRefusal(const LayoutModel& model) {
    int deepest = 0;
    forEachTree(model, [&](NodeId, const Node& root) { deepest = qMax(deepest, depthOf(root)); });
    if (deepest > LayoutModel::maxDepth())
        return QStringLiteral("the layout would nest deeper than %1 levels").arg(LayoutModel::maxDepth());
    if (elementCount(model) > bounds::MaxNodes)
        return QStringLiteral("the layout would hold more than %1 elements").arg(bounds::MaxNodes);
    return {};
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

Node Node::split(NodeId id, Qt::Orientation orientation, std::vector<Node> children, QList<int> sizes) {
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

bool Node::isShown() const {
    if (isArea())
        return hasOpenTab();
    return std::any_of(children.begin(), children.end(), [](const Node& child) { return child.isShown(); });
}

bool Node::operator==(const Node& other) const {
    return id == other.id && kind == other.kind && tabs == other.tabs && current == other.current &&
           (isArea() || (orientation == other.orientation && sizes == other.sizes && children == other.children));
}

bool Place::operator==(const Place& other) const {
    return area == other.area && index == other.index && sibling == other.sibling &&
           neighbour == other.neighbour && side == other.side && size == other.size && total == other.total;
}

// The one place where a model is edited: each operation is a run() here,
// working on a copy that apply() adopts only when nothing refused.
struct Editor {
    LayoutModel& m;
    ApplyOptions options;
    NodeId resultArea = 0;
    QList<NodeId> droppedAreas;

    NodeId newId() { return m.nextId++; }

    std::optional<Node>* treeOf(NodeId container) {
        if (container == 0)
            return &m.root;
        for (Window& window : m.windows) {
            if (window.id == container)
                return &window.root;
        }
        return nullptr;
    }

    Node* find(NodeId id) {
        if (id == 0)
            return nullptr;
        if (m.root) {
            if (Node* found = findIn(*m.root, id))
                return found;
        }
        for (Window& window : m.windows) {
            if (window.root) {
                if (Node* found = findIn(*window.root, id))
                    return found;
            }
        }
        return nullptr;
    }

    Node* findArea(const QString& name, int* index) {
        const std::optional<Location> location = m.locate(name);
        if (!location || location->area == 0)
            return nullptr;
        *index = location->index;
        return find(location->area);
    }

    // Takes a dock widget out of wherever it is; the area it leaves may be
    // empty until the model is normalised.
    std::optional<Tab> takeTab(const QString& name) {
        int index = -1;
        if (Node* area = findArea(name, &index)) {
            if (area->current == name)
                area->current = nearestOpenTab(*area, index);
            return area->tabs.takeAt(index);
        }
        for (QList<SideTab>& bar : m.sideBars) {
            for (int i = 0; i < bar.size(); ++i) {
                if (bar[i].name == name)
                    return Tab{name, bar.takeAt(i).closed};
            }
        }
        if (m.unplaced.removeOne(name))
            return Tab{name, true};
        return std::nullopt;
    }

    SideTab* findSideTab(const QString& name) {
        for (QList<SideTab>& bar : m.sideBars) {
            for (SideTab& tab : bar) {
                if (tab.name == name)
                    return &tab;
            }
        }
        return nullptr;
    }

    std::optional<Node> takeNode(NodeId id) {
        const std::optional<NodeId> container = m.containerOf(id);
        if (!container)
            return std::nullopt;
        std::optional<Node>& tree = *treeOf(*container);
        if (tree->id == id)
            return std::exchange(tree, std::nullopt);
        int index = -1;
        Node* parent = parentIn(*tree, id, &index);
        Node node = std::move(parent->children[size_t(index)]);
        parent->children.erase(parent->children.begin() + index);
        parent->sizes.removeAt(index);
        return node;
    }

    // Room for a node beside a target of targetSize in a split of total:
    // the share of the whole it had when it left, or half of the target.
    static int sizeFor(qint64 targetSize, qint64 total, const Place* hint) {
        if (!hint || hint->total <= 0 || hint->size <= 0)
            return clampedSize(targetSize / 2);
        return clampedSize(total * hint->size / hint->total);
    }

    void insertNode(NodeId container, Node node, DockWidgetArea side, NodeId target, const Place* hint = nullptr) {
        std::optional<Node>& tree = *treeOf(container);
        if (!tree) {
            tree = std::move(node);
            return;
        }
        if (side == CenterDockWidgetArea) // only meaningful for an empty container
            side = RightDockWidgetArea;
        const Qt::Orientation orientation = orientationOf(side);
        const bool before = insertsBefore(side);
        if (target != 0)
            insertBeside(*tree, std::move(node), orientation, before, target, hint);
        else
            insertAtEdge(*tree, std::move(node), orientation, before);
    }

    void insertBeside(Node& tree, Node node, Qt::Orientation orientation, bool before, NodeId target,
                      const Place* hint) {
        int index = -1;
        Node* parent = parentIn(tree, target, &index);
        if (parent && parent->orientation == orientation) {
            const int size = sizeFor(parent->sizes[index], sumOf(parent->sizes), hint);
            if (hint)
                shrinkAll(parent->sizes, size);
            else
                parent->sizes[index] = clampedSize(qint64(parent->sizes[index]) - size);
            const int at = before ? index : index + 1;
            parent->sizes.insert(at, size);
            parent->children.insert(parent->children.begin() + at, std::move(node));
            if (options.equalSplitOnInsertion)
                parent->sizes.fill(100);
            return;
        }
        // A split target is halved, or shared as the node had it.
        Node& anchor = *findIn(tree, target);
        const int size = sizeFor(200, 200, hint);
        const int rest = clampedSize(200 - size);
        Node anchorNode = std::move(anchor);
        std::vector<Node> children;
        children.push_back(before ? std::move(node) : std::move(anchorNode));
        children.push_back(before ? std::move(anchorNode) : std::move(node));
        QList<int> sizes = before ? QList<int>{size, rest} : QList<int>{rest, size};
        if (options.equalSplitOnInsertion)
            sizes = {100, 100};
        anchor = Node::split(newId(), orientation, std::move(children), sizes);
    }

    void insertAtEdge(Node& tree, Node node, Qt::Orientation orientation, bool before) {
        if (tree.isSplit() && tree.orientation == orientation) {
            // Along an edge of a split the new node takes its fair share.
            const int shares = int(tree.children.size()) + 1;
            const int size = clampedSize(sumOf(tree.sizes) / shares);
            for (int& existing : tree.sizes)
                existing = clampedSize(existing - existing / shares);
            const int at = before ? 0 : int(tree.children.size());
            tree.sizes.insert(at, size);
            tree.children.insert(tree.children.begin() + at, std::move(node));
            if (options.equalSplitOnInsertion)
                tree.sizes.fill(100);
            return;
        }
        // A new edge area takes a third, like a side panel.
        std::vector<Node> children;
        Node old = std::move(tree);
        children.push_back(before ? std::move(node) : std::move(old));
        children.push_back(before ? std::move(old) : std::move(node));
        QList<int> sizes = before ? QList<int>{100, 200} : QList<int>{200, 100};
        if (options.equalSplitOnInsertion)
            sizes = {100, 100};
        tree = Node::split(newId(), orientation, std::move(children), sizes);
    }

    // Makes room by shrinking every size by its share, which undoes the way
    // a splitter hands out the room of a child that leaves.
    static void shrinkAll(QList<int>& sizes, int room) {
        const qint64 total = qMax(qint64(1), sumOf(sizes));
        for (int& size : sizes)
            size = clampedSize(size - qint64(size) * room / total);
    }

    static void insertTabs(Node& area, const QList<Tab>& tabs, int index, const QString& current) {
        if (index < 0 || index > area.tabs.size())
            index = int(area.tabs.size());
        for (int i = 0; i < tabs.size(); ++i)
            area.tabs.insert(index + i, tabs[i]);
        const int currentIndex = area.indexOfTab(current);
        if (currentIndex >= 0 && !area.tabs[currentIndex].closed)
            area.current = current;
    }

    NodeId lastOpenableArea(NodeId container) {
        const QList<NodeId> areas = m.areaIds(container);
        for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
            if (!find(*it)->tabs.isEmpty())
                return *it;
        }
        return 0;
    }

    Node* areaNode(NodeId id) {
        Node* node = find(id);
        return node && node->isArea() ? node : nullptr;
    }

    void rememberPlace(const Node& area, const QStringList& leaving) {
        Place place;
        if (area.tabs.size() > leaving.size()) {
            place.area = area.id;
            place.index = area.indexOfTab(leaving.first());
        }
        // Where the area stands too: the way back once the area has gone.
        int index = -1;
        if (const Node* parent = m.root ? parentIn(*m.root, area.id, &index) : nullptr) {
            const bool horizontal = parent->orientation == Qt::Horizontal;
            const bool afterPrevious = index > 0;
            const Node& sibling = parent->children[size_t(afterPrevious ? index - 1 : 1)];
            place.sibling = sibling.id;
            QList<NodeId> siblingAreas;
            collectAreas(sibling, siblingAreas);
            place.neighbour = afterPrevious ? siblingAreas.last() : siblingAreas.first();
            place.side = afterPrevious ? (horizontal ? RightDockWidgetArea : BottomDockWidgetArea)
                                       : (horizontal ? LeftDockWidgetArea : TopDockWidgetArea);
            place.size = parent->sizes[index];
            place.total = int(qMin(sumOf(parent->sizes), qint64(bounds::MaxSplitterSize)));
        }
        for (const QString& name : leaving)
            m.places.insert(name, place);
    }

    bool isDocked(NodeId id) { return find(id) && m.containerOf(id) == NodeId(0); }

    // Docks tabs at a remembered place: into the area they left, beside
    // their old neighbour or the area of it they faced, or else into the
    // last docked area.
    void placeTabs(const QList<Tab>& tabs, const QString& current, const Place& place, NodeId keepId = 0) {
        Node* area = areaNode(place.area);
        if (area && m.containerOf(area->id) == NodeId(0) && !area->tabs.isEmpty()) {
            insertTabs(*area, tabs, place.index, current);
            resultArea = area->id;
            return;
        }
        Node node = Node::area(keepId ? keepId : newId(), tabs, current);
        resultArea = node.id;
        for (NodeId anchor : {place.sibling, place.neighbour}) {
            if (isDocked(anchor)) {
                insertNode(0, std::move(node), place.side, anchor, &place);
                return;
            }
        }
        if (Node* last = areaNode(lastOpenableArea(0))) {
            insertTabs(*last, tabs, -1, current);
            resultArea = last->id;
            return;
        }
        insertNode(0, std::move(node), CenterDockWidgetArea, 0);
    }

    static QString nameRefusal(const QString& name) {
        if (name.isEmpty())
            return QStringLiteral("a dock widget needs an object name");
        if (name.size() > LayoutModel::maxNameLength())
            return QStringLiteral("a dock widget name is longer than %1 characters").arg(LayoutModel::maxNameLength());
        return {};
    }

    QString run(const op::Add& add) {
        if (QString refusal = nameRefusal(add.name); !refusal.isEmpty())
            return refusal;
        Node* target = nullptr;
        if (add.target != 0 && !(target = areaNode(add.target)))
            return QStringLiteral("the target area is not part of this layout");
        const std::optional<Location> location = m.locate(add.name);
        if (target && location && location->area == add.target &&
            (add.side == CenterDockWidgetArea || target->tabs.size() == 1)) {
            // Already there: at most its tab moves.
            Tab tab = target->tabs.takeAt(location->index);
            tab.closed = false;
            insertTabs(*target, {tab}, add.index, add.name);
            resultArea = target->id;
            return {};
        }
        const NodeId container = target ? *m.containerOf(add.target) : 0;
        takeTab(add.name);
        const Tab tab{add.name, false};
        NodeId targetId = add.target;
        if (targetId == 0 && add.side == CenterDockWidgetArea)
            targetId = lastOpenableArea(0);
        if (add.side == CenterDockWidgetArea && targetId != 0) {
            Node& area = *areaNode(targetId);
            insertTabs(area, {tab}, add.index, add.name);
            resultArea = targetId;
            return {};
        }
        Node node = Node::area(newId(), {tab}, add.name);
        resultArea = node.id;
        insertNode(container, std::move(node), add.side, targetId);
        return {};
    }

    QString run(const op::Remove& remove) {
        if (!takeTab(remove.name))
            return QStringLiteral("\"%1\" is not part of this layout").arg(remove.name);
        m.places.remove(remove.name);
        if (m.central == remove.name)
            m.central.clear();
        return {};
    }

    QString run(const op::SetClosed& setClosed) {
        for (const QString& name : setClosed.names) {
            int index = -1;
            if (Node* area = findArea(name, &index)) {
                area->tabs[index].closed = setClosed.closed;
                if (!setClosed.closed)
                    area->current = name;
                else if (area->current == name)
                    area->current = nearestOpenTab(*area, index);
                resultArea = area->id;
            } else if (SideTab* tab = findSideTab(name)) {
                tab->closed = setClosed.closed;
            } else if (!m.unplaced.contains(name)) {
                return QStringLiteral("\"%1\" is not part of this layout").arg(name);
            } else if (!setClosed.closed) {
                // Lying in no area, it goes where a new dock widget would.
                if (QString refusal = run(op::Add{name, CenterDockWidgetArea, 0, -1}); !refusal.isEmpty())
                    return refusal;
            }
        }
        return {};
    }

    QString run(const op::FloatDockWidget& floatDockWidget) {
        const QString& name = floatDockWidget.name;
        const std::optional<Location> location = m.locate(name);
        if (!location && !m.unplaced.contains(name))
            return QStringLiteral("\"%1\" is not part of this layout").arg(name);
        if (m.isAloneInWindow(name))
            return run(op::SetClosed{{name}, false});
        if (location && location->container == 0)
            rememberPlace(*find(location->area), {name});
        takeTab(name);
        Window window;
        window.id = newId();
        window.geometry = floatDockWidget.geometry;
        window.root = Node::area(newId(), {Tab{name, false}}, name);
        resultArea = window.root->id;
        m.windows.push_back(std::move(window));
        return {};
    }

    QString run(const op::FloatArea& floatArea) {
        const Node* area = areaNode(floatArea.area);
        if (!area)
            return QStringLiteral("the area is not part of this layout");
        resultArea = area->id;
        if (m.isAreaAloneInWindow(area->id))
            return {};
        if (m.containerOf(area->id) == NodeId(0)) {
            QStringList names;
            for (const Tab& tab : area->tabs)
                names.append(tab.name);
            rememberPlace(*area, names);
        }
        Window window;
        window.id = newId();
        window.geometry = floatArea.geometry;
        window.root = takeNode(floatArea.area);
        m.windows.push_back(std::move(window));
        return {};
    }

    QString run(const op::DockBack& dockBack) {
        if (!m.isFloating(dockBack.name))
            return {};
        Tab tab = *takeTab(dockBack.name);
        tab.closed = false;
        placeTabs({tab}, tab.name, m.places.value(tab.name));
        return {};
    }

    QString run(const op::DockBackWindow& dockBack) {
        auto window = std::find_if(m.windows.begin(), m.windows.end(),
                                   [&](const Window& w) { return w.id == dockBack.window; });
        if (window == m.windows.end())
            return QStringLiteral("the floating window is not part of this layout");
        std::vector<Node> areas;
        forEachNode(*window->root, [&](const Node& node) {
            if (node.isArea())
                areas.push_back(node);
        });
        m.windows.erase(window);
        // Closed areas too: the window goes, their dock widgets must not.
        for (const Node& area : areas)
            placeTabs(area.tabs, area.current, m.places.value(area.tabs.first().name), area.id);
        return {};
    }

    QString run(const op::Resize& resize) {
        Node* split = find(resize.split);
        if (!split || !split->isSplit() || resize.sizes.size() != int(split->children.size()))
            return QStringLiteral("the sizes do not fit a split of this layout");
        split->sizes = resize.sizes;
        return {};
    }

    QString run(const op::MoveTab& moveTab) {
        int index = -1;
        Node* area = findArea(moveTab.name, &index);
        if (!area)
            return QStringLiteral("\"%1\" is in no area").arg(moveTab.name);
        area->tabs.move(index, qBound(0, moveTab.index, int(area->tabs.size()) - 1));
        resultArea = area->id;
        return {};
    }

    QString run(const op::SetCurrent& setCurrent) {
        Node* area = areaNode(setCurrent.area);
        const int index = area ? area->indexOfTab(setCurrent.name) : -1;
        if (index < 0 || area->tabs[index].closed)
            return QStringLiteral("\"%1\" is no open tab of the area").arg(setCurrent.name);
        area->current = setCurrent.name;
        resultArea = area->id;
        return {};
    }

    QString run(const op::MoveWindow& moveWindow) {
        for (Window& window : m.windows) {
            if (window.id == moveWindow.window) {
                window.geometry = moveWindow.geometry;
                return {};
            }
        }
        return QStringLiteral("the floating window is not part of this layout");
    }

    QString run(const op::Rename& rename) {
        if (rename.to.isEmpty())
            return QStringLiteral("a dock widget needs an object name");
        if (rename.to.size() > LayoutModel::maxNameLength())
            return QStringLiteral("a dock widget name is longer than %1 characters").arg(LayoutModel::maxNameLength());
        if (m.locate(rename.to) || m.unplaced.contains(rename.to) || findSideTab(rename.to))
            return QStringLiteral("the name \"%1\" is already in use").arg(rename.to);
        int index = -1;
        if (Node* area = findArea(rename.from, &index)) {
            area->tabs[index].name = rename.to;
            if (area->current == rename.from)
                area->current = rename.to;
        } else if (SideTab* tab = findSideTab(rename.from)) {
            tab->name = rename.to;
        } else if (int at = int(m.unplaced.indexOf(rename.from)); at >= 0) {
            m.unplaced[at] = rename.to;
        } else {
            return QStringLiteral("\"%1\" is not part of this layout").arg(rename.from);
        }
        if (m.places.contains(rename.from))
            m.places.insert(rename.to, m.places.take(rename.from));
        if (m.floatingGeometries.contains(rename.from))
            m.floatingGeometries.insert(rename.to, m.floatingGeometries.take(rename.from));
        if (m.central == rename.from)
            m.central = rename.to;
        return {};
    }

    QString run(const op::Drop& drop) {
        std::optional<Node> payload;
        QString current;
        if (QString refusal = takePayload(drop, payload, current); !refusal.isEmpty())
            return refusal;
        if (!treeOf(drop.container))
            return QStringLiteral("the drop target is not part of this layout");
        if (drop.side == CenterDockWidgetArea && drop.target != 0) {
            if (!options.centralTakesTabs && drop.target == m.centralArea())
                return QStringLiteral("the central area takes no dropped tabs");
            QList<Tab> tabs;
            forEachNode(*payload, [&](const Node& node) { tabs += node.tabs; });
            insertTabs(*areaNode(drop.target), tabs, drop.index, current);
            resultArea = drop.target;
            droppedAreas = {drop.target};
            return {};
        }
        collectAreas(*payload, droppedAreas);
        resultArea = payload->isArea() ? payload->id : 0;
        insertNode(drop.container, std::move(*payload), drop.side, drop.target);
        return {};
    }

    QString takePayload(const op::Drop& drop, std::optional<Node>& payload, QString& current) {
        if (drop.target != 0 && (!areaNode(drop.target) || m.containerOf(drop.target) != drop.container))
            return QStringLiteral("the drop target is not part of this layout");
        switch (drop.source) {
        case op::Drop::Source::DockWidget: {
            // Dock widgets from another manager are new here.
            QList<Tab> tabs;
            for (const QString& name : drop.names) {
                const std::optional<Location> location = m.locate(name);
                const Node* from = location ? find(location->area) : nullptr;
                if (from && from->id == drop.target && drop.side != CenterDockWidgetArea && from->tabs.size() == 1)
                    return QStringLiteral("a dock widget cannot be dropped beside itself");
                takeTab(name);
                tabs.append(Tab{name, false});
            }
            if (tabs.isEmpty())
                return QStringLiteral("nothing to drop");
            current = drop.current.isEmpty() ? tabs.first().name : drop.current;
            payload = Node::area(newId(), tabs, current);
            return {};
        }
        case op::Drop::Source::Area:
            if (!areaNode(drop.sourceId) || drop.sourceId == drop.target)
                return QStringLiteral("the area cannot be dropped there");
            payload = takeNode(drop.sourceId);
            current = payload->current;
            return {};
        case op::Drop::Source::Window: {
            auto window = std::find_if(m.windows.begin(), m.windows.end(),
                                       [&](const Window& w) { return w.id == drop.sourceId; });
            if (window == m.windows.end() || drop.container == drop.sourceId)
                return QStringLiteral("the floating window cannot be dropped there");
            payload = std::move(window->root);
            m.windows.erase(window);
            const QList<NodeId> areas = [&] {
                QList<NodeId> ids;
                collectAreas(*payload, ids);
                return ids;
            }();
            current = findIn(*payload, areas.first())->current;
            return {};
        }
        }
        return {};
    }

    QString run(const op::Pin& pin) {
        QList<SideTab>& bar = m.sideBars[size_t(pin.location)];
        for (const QString& name : pin.names) {
            const std::optional<Location> location = m.locate(name);
            if (location && location->container == 0)
                rememberPlace(*find(location->area), pin.names);
            // A dock widget that comes from another manager is new here.
            const std::optional<Tab> tab = takeTab(name);
            bar.append(SideTab{name, tab && tab->closed, clampedSize(pin.size)});
        }
        return {};
    }

    QString run(const op::Unpin& unpin) {
        if (!findSideTab(unpin.name))
            return QStringLiteral("\"%1\" is on no side bar").arg(unpin.name);
        Tab tab = *takeTab(unpin.name);
        tab.closed = false;
        placeTabs({tab}, tab.name, m.places.value(tab.name));
        return {};
    }

    QString run(const op::ResizeSideTab& resize) {
        SideTab* tab = findSideTab(resize.name);
        if (!tab)
            return QStringLiteral("\"%1\" is on no side bar").arg(resize.name);
        tab->size = clampedSize(resize.size);
        return {};
    }

    QString run(const op::SetCentral& setCentral) {
        if (!setCentral.name.isEmpty() && !m.names().contains(setCentral.name))
            return QStringLiteral("\"%1\" is not part of this layout").arg(setCentral.name);
        m.central = setCentral.name;
        dockCentral();
        resultArea = m.centralArea();
        return {};
    }

    // Keeps the central dock widget docked and open: one that is closed is
    // opened where it is, one that floats, is auto-hidden or lies nowhere
    // becomes an area at the right edge of the docked tree.
    void dockCentral() {
        if (m.central.isEmpty())
            return;
        const std::optional<Location> location = m.locate(m.central);
        if (location && location->container == 0) {
            find(location->area)->tabs[location->index].closed = false;
            return;
        }
        takeTab(m.central);
        insertNode(0, Node::area(newId(), {Tab{m.central, false}}, m.central), RightDockWidgetArea, 0);
    }

    QString run(const op::Return& back) {
        if (m.names().contains(back.name))
            return QStringLiteral("\"%1\" is part of this layout already").arg(back.name);
        if (QString refusal = nameRefusal(back.name); !refusal.isEmpty())
            return refusal;
        placeTabs({Tab{back.name, false}}, back.name, back.place);
        return {};
    }

    QString run(const op::Replace& replace) {
        m = replace.layout;
        return {};
    }
};

ApplyResult LayoutModel::apply(const LayoutOperation& operation, const ApplyOptions& options) {
    ApplyResult result;
    LayoutModel next = *this;
    Editor editor{next, options, 0, {}};
    result.refusal = std::visit([&](const auto& value) { return editor.run(value); }, operation.value());
    if (result.refusal.isEmpty()) {
        // A whole layout given brings its own memory: an undo gives back exactly the one before.
        if (!operation.as<op::Replace>())
            rememberFloatingGeometries(*this, next);
        normalise(next);
        result.refusal = boundsRefusal(next);
    }
    if (result.refusal.isEmpty() && !next.central.isEmpty() && next.centralArea() == 0)
        result.refusal = QStringLiteral("the central dock widget \"%1\" must stay docked and open").arg(next.central);
    if (!result.refusal.isEmpty())
        return result;
    result.area = editor.resultArea;
    result.droppedAreas = editor.droppedAreas;
    result.changed = next != *this;
    result.before = std::exchange(*this, std::move(next));
    return result;
}

const Node* LayoutModel::findNode(NodeId id) const {
    return Editor{const_cast<LayoutModel&>(*this), {}, 0, {}}.find(id);
}

Place LayoutModel::placeOf(const QString& name) const {
    const std::optional<Location> location = locate(name);
    if (!location)
        return {};
    LayoutModel scratch = *this;
    Editor editor{scratch, {}, 0, {}};
    editor.rememberPlace(*editor.find(location->area), {name});
    return scratch.places.value(name);
}

const Window* LayoutModel::findWindow(NodeId id) const {
    for (const Window& window : windows) {
        if (window.id == id)
            return &window;
    }
    return nullptr;
}

std::optional<Location> LayoutModel::locate(const QString& name) const {
    std::optional<Location> found;
    forEachTree(*this, [&](NodeId container, const Node& root) {
        if (found)
            return;
        forEachNode(root, [&](const Node& node) {
            const int index = node.indexOfTab(name);
            if (!found && index >= 0)
                found = Location{container, node.id, index};
        });
    });
    return found;
}

const Node* LayoutModel::containerRoot(NodeId container) const {
    if (container == 0)
        return root ? &*root : nullptr;
    const Window* window = findWindow(container);
    return window && window->root ? &*window->root : nullptr;
}

std::optional<NodeId> LayoutModel::containerOf(NodeId node) const {
    std::optional<NodeId> found;
    forEachTree(*this, [&](NodeId container, const Node& root) {
        if (!found && findIn(const_cast<Node&>(root), node))
            found = container;
    });
    return found;
}

QList<NodeId> LayoutModel::areaIds(NodeId container) const {
    QList<NodeId> areas;
    if (const Node* tree = containerRoot(container))
        collectAreas(*tree, areas);
    return areas;
}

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

std::optional<QRect> LayoutModel::lastFloatingGeometry(const QStringList& names) const {
    for (const QString& name : names) {
        if (const auto found = floatingGeometries.constFind(name); found != floatingGeometries.constEnd())
            return *found;
    }
    return std::nullopt;
}

bool LayoutModel::isFloating(const QString& name) const {
    const std::optional<Location> location = locate(name);
    return location && location->container != 0;
}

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
    return opened.isEmpty() ? areas.size() == 1 : opened == QList<NodeId>{area};
}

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
    if (area.tabs[location->index].closed)
        return area.tabs.size() == 1;
    return std::count_if(area.tabs.begin(), area.tabs.end(), [](const Tab& tab) { return !tab.closed; }) == 1;
}

QStringList LayoutModel::checkInvariants() const {
    QStringList faults;
    QSet<NodeId> ids;
    QSet<QString> names;
    const auto checkId = [&](NodeId id) {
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
            if (node.hasOpenTab() ? current < 0 || node.tabs[current].closed : !node.current.isEmpty())
                faults.append(QStringLiteral("area %1 has no fitting current tab").arg(node.id));
            return;
        }
        if (node.children.size() < 2)
            faults.append(QStringLiteral("split %1 has fewer than two children").arg(node.id));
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
    for (const QString& name : unplaced)
        checkName(name);
    if (!central.isEmpty() && centralArea() == 0)
        faults.append(QStringLiteral("the central dock widget \"%1\" is no open tab of the docked tree").arg(central));
    return faults;
}

namespace {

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
    std::vector<Node> children;
    QList<int> sizes;
    for (size_t i = 0; i < state.children.size(); ++i) {
        if (std::optional<Node> child = nodeOf(state.children[i], known, seen)) {
            children.push_back(std::move(*child));
            sizes.append(state.sizes.value(int(i), 0));
        }
    }
    if (children.empty())
        return std::nullopt;
    return Node::split(0, state.orientation, std::move(children), sizes);
}

// Gives the nodes of a fresh model the ids of the nodes of previous that
// they continue: an area the one most of its dock widgets were in, a split
// the one most of its children were in, a window the one most of its areas
// were in. What survives a restore keeps its widget that way.
class IdMatcher {
public:
    IdMatcher(const LayoutModel& previous, NodeId& nextId) : m_nextId(nextId) {
        forEachTree(previous, [&](NodeId container, const Node& root) { index(container, root, nullptr); });
    }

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
                assignNode(child);
                const auto parent = m_parentOf.value(child.id);
                if (parent.second == node.orientation)
                    candidates.append(parent.first);
            }
        }
        node.id = pick(candidates);
    }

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
    Editor editor{model, {}, 0, {}};
    const std::optional<Location> location = previous.locate(name);
    Node* area = location ? editor.areaNode(location->area) : nullptr;
    if (!area && !location) {
        if (const std::optional<SideBarLocation> side = previous.sideBarOf(name)) {
            model.sideBars[size_t(*side)].append(SideTab{name, true, previous.sideTab(name)->size});
            return;
        }
    }
    if (!area && model.root)
        area = editor.areaNode(model.areaIds(0).constLast());
    if (area)
        area->tabs.append(Tab{name, true});
    else
        editor.insertNode(0, Node::area(editor.newId(), {Tab{name, true}}, QString()), CenterDockWidgetArea,
                          0);
}

bool sameShape(const Node& node, const Node& other) {
    if (node.kind != other.kind || node.tabs != other.tabs || node.current != other.current)
        return false;
    return node.isArea() || (node.orientation == other.orientation && node.sizes == other.sizes &&
                             std::equal(node.children.begin(), node.children.end(), other.children.begin(),
                                        other.children.end(), sameShape));
}

bool sameShape(const std::optional<Node>& tree, const std::optional<Node>& other) {
    return tree.has_value() == other.has_value() && (!tree || sameShape(*tree, *other));
}

} // namespace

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
    for (const LayoutSideTabState& tab : state.sideTabs) {
        if (knownSet.contains(tab.name) && !seen.contains(tab.name)) {
            seen.insert(tab.name);
            model.sideBars[size_t(tab.location)].append(SideTab{tab.name, tab.closed, tab.size});
        }
    }
    normaliseTree(model.root);
    for (Window& window : model.windows)
        normaliseTree(window.root);
    IdMatcher(previous, model.nextId).assign(model);
    for (const QString& name : known) {
        if (!seen.contains(name))
            placeClosed(model, name, previous);
    }
    normalise(model);
    // A state without a central area (an older one) keeps the one the
    // manager has.
    const QString& central = state.centralName.isEmpty() ? previous.central : state.centralName;
    if (knownSet.contains(central)) {
        model.central = central;
        Editor{model, {}, 0, {}}.dockCentral();
        normalise(model);
    }
    return model;
}

LayoutModel LayoutModel::fittedTo(const QStringList& known) const {
    const QSet<QString> knownSet(known.begin(), known.end());
    LayoutModel model = *this;
    QSet<QString> seen;
    std::function<void(Node&)> fit = [&](Node& node) {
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
    model.unplaced.clear();
    for (const QString& name : known) {
        if (!seen.contains(name))
            model.unplaced.append(name);
    }
    if (!knownSet.contains(model.central))
        model.central.clear();
    normalise(model);
    return model;
}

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

bool LayoutModel::operator==(const LayoutModel& other) const {
    return root == other.root && windows == other.windows && sideBars == other.sideBars &&
           unplaced == other.unplaced && places == other.places &&
           floatingGeometries == other.floatingGeometries && central == other.central && nextId == other.nextId;
}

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
