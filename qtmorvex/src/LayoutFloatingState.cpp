/*
 * Gives the state of one floating window, a rectangle and the layout tree inside it, the behaviour
 * of a plain value. Copying and moving go member by member, and two states are equal only when
 * both the rectangle and the whole tree match.
 */
#include "LayoutFloatingState.h"

namespace mvx {

class LayoutFloatingStatePrivate : public QSharedData {};

LayoutFloatingState::LayoutFloatingState(const QRect& geometry, const LayoutNodeState& root)
    : geometry(geometry), root(root) {
}
LayoutFloatingState::LayoutFloatingState(const LayoutFloatingState& other) = default;
LayoutFloatingState::LayoutFloatingState(LayoutFloatingState&& other) noexcept = default;
LayoutFloatingState& LayoutFloatingState::operator=(const LayoutFloatingState& other) = default;
LayoutFloatingState& LayoutFloatingState::operator=(LayoutFloatingState&& other) noexcept = default;
LayoutFloatingState::~LayoutFloatingState() = default;

bool LayoutFloatingState::operator==(const LayoutFloatingState& other) const {
    return geometry == other.geometry && root == other.root;
}

} // namespace mvx
