/*
 * Merges another operation's change record into this one, flags by "or" and id sets by union, so
 * nothing noted is lost.
 */
#include "LayoutChanges_p.h"

namespace mvx::model {

void LayoutChanges::unite(const LayoutChanges& other) {
    whole = whole || other.whole;
    nodes.unite(other.nodes);
    paths.unite(other.paths);
    removed.unite(other.removed);
    containers.unite(other.containers);
    sideBars = sideBars || other.sideBars;
    unplaced = unplaced || other.unplaced;
}

} // namespace mvx::model
