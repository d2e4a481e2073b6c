#pragma once

#include "model/LayoutNode_p.h"

namespace mvx::internal {

// Which undo steps merge into one: consecutive steps of the same kind about
// the same node, like a run of tab switches in one area. A step of kind
// None never merges.
struct LayoutMergeKey {
    enum class Kind { None, AddDockWidgets, SwitchTab, MoveTab };
    Kind kind = Kind::None;
    model::NodeId id = 0;

    bool merges() const { return kind != Kind::None; }
    bool operator==(const LayoutMergeKey& other) const { return kind == other.kind && id == other.id; }
    bool operator!=(const LayoutMergeKey& other) const { return !(*this == other); }
};

} // namespace mvx::internal
