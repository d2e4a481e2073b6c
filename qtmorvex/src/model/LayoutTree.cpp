/*
 * Helpers that read and walk the node trees: side and size rules, lookup along an index path,
 * collecting ids, and choosing the tab in front. Most recurse from a node through its children in
 * layout order and keep no state of their own.
 */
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

// Takes 64 bits so that a sum or product is bounded before it is narrowed to int; 0 and negative
// sizes become 1.
int clampedSize(qint64 size) {
    return int(qBound(qint64(1), size, qint64(bounds::MaxSplitterSize)));
}

int childIndex(const Node& split, NodeId id) {
    for (int i = 0; i < int(split.children.size()); ++i) {
        if (split.children[i].id == id)
            return i;
    }
    return -1;
}

namespace {

// The path starts with the root's own id, so a path of one id yields the root. Children are
// searched through a const view, and only the step down can detach a list.
template <typename N> N* followFrom(N& root, const LayoutIndex::Path& path) {
    if (path.isEmpty() || root.id != path[0])
        return nullptr;
    N* at = &root;
    for (qsizetype i = 1; i < path.size(); ++i) {
        const int index = childIndex(std::as_const(*at), path[i]);
        if (index < 0)
            return nullptr;
        at = &at->children[index];
    }
    return at;
}

} // namespace

const Node* follow(const Node& root, const LayoutIndex::Path& path) {
    return followFrom(root, path);
}

Node* follow(Node& root, const LayoutIndex::Path& path) {
    return followFrom(root, path);
}

// A split without children is returned itself, so the result is not an area in every case.
const Node& firstArea(const Node& node) {
    return node.isArea() || node.children.isEmpty() ? node : firstArea(node.children.constFirst());
}

const Node& lastArea(const Node& node) {
    return node.isArea() || node.children.isEmpty() ? node : lastArea(node.children.constLast());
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

// With A, B, C open and B leaving, A is noted, then C replaces it and ends the search. A leaving
// of -1 yields the first open tab.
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

// If current is not among the tabs, index is -1 and the first open tab takes over; with none open,
// current becomes empty.
void fixCurrent(Node& area) {
    const int index = area.indexOfTab(area.current);
    if (index >= 0 && !area.tabs[index].closed)
        return;
    area.current = nearestOpenTab(area, index);
}

} // namespace mvx::model
