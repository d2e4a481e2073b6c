#include "LayoutSideTabState.h"

namespace mvx {

bool LayoutSideTabState::operator==(const LayoutSideTabState& other) const {
    return name == other.name && location == other.location && closed == other.closed && size == other.size;
}

} // namespace mvx
