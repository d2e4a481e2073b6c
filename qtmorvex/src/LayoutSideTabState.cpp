/*
 * Gives the state of one side-bar tab, its name, side, closed flag and panel size, the behaviour
 * of a plain value. Copies and moves go member by member, and equality needs all four to match, so
 * a different panel size alone makes two tabs unequal.
 */
#include "LayoutSideTabState.h"

namespace mvx {

class LayoutSideTabStatePrivate : public QSharedData {};

LayoutSideTabState::LayoutSideTabState(const QString& name, SideBarLocation location, bool closed, int size)
    : name(name), location(location), closed(closed), size(size) {
}
LayoutSideTabState::LayoutSideTabState(const LayoutSideTabState& other) = default;
LayoutSideTabState::LayoutSideTabState(LayoutSideTabState&& other) noexcept = default;
LayoutSideTabState& LayoutSideTabState::operator=(const LayoutSideTabState& other) = default;
LayoutSideTabState& LayoutSideTabState::operator=(LayoutSideTabState&& other) noexcept = default;
LayoutSideTabState::~LayoutSideTabState() = default;

bool LayoutSideTabState::operator==(const LayoutSideTabState& other) const {
    return name == other.name && location == other.location && closed == other.closed && size == other.size;
}

} // namespace mvx
