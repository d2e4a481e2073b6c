#include "LayoutAreaState.h"

namespace mvx {

bool LayoutTabState::operator==(const LayoutTabState& other) const {
    return name == other.name && closed == other.closed;
}

bool LayoutAreaState::operator==(const LayoutAreaState& other) const {
    return tabs == other.tabs && currentName == other.currentName;
}

} // namespace mvx
