#pragma once

#include "LayoutNode_p.h"

#include <QtCore/QSet>

namespace mvx::model {

// What an operation changed, so that views following the model redo only
// that. Node ids name areas, splits and windows alike.
struct LayoutChanges {
    // Anything may have changed (a whole layout given): reconcile all.
    bool whole = false;
    // Nodes added, or changed themselves: an area's tabs or current tab, a
    // split's children or sizes, a window's place or tree.
    QSet<NodeId> nodes;
    // Those and every node above them: what may show or hide with them.
    QSet<NodeId> paths;
    // Nodes and windows that are gone.
    QSet<NodeId> removed;
    // The trees that changed: 0 for the docked one, else a window's id.
    QSet<NodeId> containers;
    bool sideBars = false;
    bool unplaced = false;

    bool isEmpty() const {
        return !whole && nodes.isEmpty() && removed.isEmpty() && containers.isEmpty() && !sideBars &&
               !unplaced;
    }
    // What two operations changed together.
    void unite(const LayoutChanges& other);
};

} // namespace mvx::model
