#pragma once

#include "LayoutModel_p.h"

namespace mvx::model {

// What tidying a part of a tree is limited to and what it reports: only
// the nodes in touched (changed ones and those above them) are visited, as
// the rest was tidy before; the splits it reshaped go to changed, the nodes
// that vanished to gone.
struct NormaliseScope {
    const QSet<NodeId>& touched;
    QSet<NodeId>& changed;
    QSet<NodeId>& gone;
};

// Tidies a subtree, or with a scope the touched part of it; false when
// nothing of it is left. A split of one child gives way to it, a split
// inside one of the same orientation hands its children to the parent with
// their share of its room, an empty area goes.
bool normaliseNode(Node& node, NormaliseScope* scope = nullptr);
void normaliseTree(std::optional<Node>& root, NormaliseScope* scope = nullptr);
// The whole model: every tree, the empty windows, and the names that lie
// nowhere or are remembered without being part of the layout.
void normalise(LayoutModel& model);

} // namespace mvx::model
