/*
 * Builds, compares and walks the tree that describes a layout: a node is either an area with tabs
 * or a splitter with sizes and child nodes, and its kind decides which members count. The two
 * factories set only the members of their kind, and comparing and collecting names recurse through
 * the children.
 */
#include "LayoutNodeState.h"

namespace mvx {

namespace {

// Goes depth first and appends to one shared list, so names come in child and tab order, closed
// tabs included. A splitter holding an area with a and b, then an area with c, gives a, b, c.
void appendDockWidgetNames(const LayoutNodeState& node, QStringList& names) {
    if (node.isArea()) {
        for (const LayoutTabState& tab : node.area.tabs)
            names.append(tab.name);
        return;
    }
    for (const LayoutNodeState& child : node.children)
        appendDockWidgetNames(child, names);
}

} // namespace

class LayoutNodeStatePrivate : public QSharedData {};

LayoutNodeState::LayoutNodeState(Kind kind, const LayoutAreaState& area, Qt::Orientation orientation,
                                 const QList<int>& sizes, std::vector<LayoutNodeState> children)
    : kind(kind), area(area), orientation(orientation), sizes(sizes), children(std::move(children)) {
}
LayoutNodeState::LayoutNodeState(const LayoutNodeState& other) = default;
LayoutNodeState::LayoutNodeState(LayoutNodeState&& other) noexcept = default;
LayoutNodeState& LayoutNodeState::operator=(const LayoutNodeState& other) = default;
LayoutNodeState& LayoutNodeState::operator=(LayoutNodeState&& other) noexcept = default;
LayoutNodeState::~LayoutNodeState() = default;

LayoutNodeState LayoutNodeState::makeArea(const LayoutAreaState& area) {
    LayoutNodeState node;
    node.kind = Kind::Area;
    node.area = area;
    return node;
}

LayoutNodeState LayoutNodeState::makeSplitter(Qt::Orientation orientation,
                                              std::vector<LayoutNodeState> children,
                                              const QList<int>& sizes) {
    LayoutNodeState node;
    node.kind = Kind::Splitter;
    node.orientation = orientation;
    // The number of sizes is not compared with the number of children here; a splitter where they
    // differ is refused when a saved state is decoded.
    node.children = std::move(children);
    node.sizes = sizes;
    return node;
}

QStringList LayoutNodeState::dockWidgetNames() const {
    QStringList names;
    appendDockWidgetNames(*this, names);
    return names;
}

// Only the members that the kind uses take part, so an area is not made
// unequal by splitter fields it ignores.
bool LayoutNodeState::operator==(const LayoutNodeState& other) const {
    if (kind != other.kind)
        return false;
    if (isArea())
        return area == other.area;
    return orientation == other.orientation && sizes == other.sizes && children == other.children;
}

} // namespace mvx
