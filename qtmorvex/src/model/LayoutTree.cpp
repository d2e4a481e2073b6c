#include "LayoutTree_p.h"

#include "LayoutBounds_p.h"

#include <numeric>

namespace mvx::model {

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

namespace {

// The child indices from the node down to the one of the id, read without
// writing: a mutable lookup detaches only the lists on that way, and the
// rest of the tree stays shared with the copies of the layout.
bool pathTo(const Node& node, NodeId id, QList<int>& path) {
    if (node.id == id)
        return true;
    for (int i = 0; i < int(node.children.size()); ++i) {
        path.append(i);
        if (pathTo(node.children[i], id, path))
            return true;
        path.removeLast();
    }
    return false;
}

Node* follow(Node& node, const QList<int>& path, qsizetype length) {
    Node* at = &node;
    for (qsizetype i = 0; i < length; ++i)
        at = &at->children[path[i]];
    return at;
}

} // namespace

const Node* findIn(const Node& node, NodeId id) {
    if (node.id == id)
        return &node;
    for (const Node& child : node.children) {
        if (const Node* found = findIn(child, id))
            return found;
    }
    return nullptr;
}

Node* findIn(Node& node, NodeId id) {
    QList<int> path;
    return pathTo(std::as_const(node), id, path) ? follow(node, path, path.size()) : nullptr;
}

const Node* parentIn(const Node& node, NodeId id, int* index) {
    for (int i = 0; i < int(node.children.size()); ++i) {
        if (node.children[i].id == id) {
            *index = i;
            return &node;
        }
        if (const Node* found = parentIn(node.children[i], id, index))
            return found;
    }
    return nullptr;
}

Node* parentIn(Node& node, NodeId id, int* index) {
    QList<int> path;
    if (node.id == id || !pathTo(std::as_const(node), id, path))
        return nullptr;
    *index = path.constLast();
    return follow(node, path, path.size() - 1);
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

void collectIds(const Node& node, QSet<NodeId>& ids) {
    ids.insert(node.id);
    for (const Node& child : node.children)
        collectIds(child, ids);
}

void indexTabs(const Node& node, QHash<QString, NodeId>& index) {
    for (const Tab& tab : node.tabs)
        index.insert(tab.name, node.id);
    for (const Node& child : node.children)
        indexTabs(child, index);
}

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

} // namespace mvx::model
