#pragma once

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

const Node* findIn(const Node& node, NodeId id);
Node* findIn(Node& node, NodeId id);
// The split that holds the node, and the node's index there.
Node* parentIn(Node& node, NodeId id, int* index);
const Node* parentIn(const Node& node, NodeId id, int* index);
int depthOf(const Node& node);
void collectAreas(const Node& node, QList<NodeId>& areas);
void collectIds(const Node& node, QSet<NodeId>& ids);
// Enters the tabs of a subtree's areas into an index of names to areas.
void indexTabs(const Node& node, QHash<QString, NodeId>& index);
// The open tab that takes over from one that goes: the next after it, else
// the last before it.
QString nearestOpenTab(const Node& area, int leaving);
void fixCurrent(Node& area);

} // namespace mvx::model
