#pragma once

#include "LayoutNode_p.h"

#include <QtCore/QSize>

#include <functional>

namespace mvx::model {

// The least room a tree needs to give every shown area its least size: along
// a split the sum of its children's (with a handle between two of them),
// across it the largest. What does not show needs none.
QSize minimumSize(const Node& node, const std::function<QSize(NodeId area)>& areaMinimum, int handleWidth);

} // namespace mvx::model
