#pragma once

#include "LayoutIndex_p.h"
#include "LayoutModel_p.h"

namespace mvx::model {

// Walks and small rules over the trees of a model, shared by the model and
// the units that hold its operations.

Qt::Orientation orientationOf(DockWidgetArea side);
bool insertsBefore(DockWidgetArea side);
qint64 sumOf(const QList<int>& sizes);
// A splitter size within the bounds a saved layout allows.
int clampedSize(qint64 size);

template <typename Visit> void forEachNode(const Node& node, const Visit& visit) {
    visit(node);
    for (const Node& child : node.children)
        forEachNode(child, visit);
}

// Each tree with its container: 0 for the docked one, else the window's id.
template <typename Visit> void forEachTree(const LayoutModel& model, const Visit& visit) {
    if (model.root)
        visit(NodeId(0), *model.root);
    for (const Window& window : model.windows) {
        if (window.root)
            visit(window.id, *window.root);
    }
}

// The position of a split's child of the id, or -1.
int childIndex(const Node& split, NodeId id);
// The node that a path of the index leads to from a tree's root; null when
// the tree has no such node. Editing detaches only the lists on the way,
// and the rest of the tree stays shared with the copies of the layout.
const Node* follow(const Node& root, const LayoutIndex::Path& path);
Node* follow(Node& root, const LayoutIndex::Path& path);
// The first and the last area of a subtree in layout order.
const Node& firstArea(const Node& node);
const Node& lastArea(const Node& node);
void collectAreas(const Node& node, QList<NodeId>& areas);
void collectIds(const Node& node, QSet<NodeId>& ids);
// The open tab that takes over from one that goes: the next after it, else
// the last before it.
QString nearestOpenTab(const Node& area, int leaving);
void fixCurrent(Node& area);

} // namespace mvx::model
