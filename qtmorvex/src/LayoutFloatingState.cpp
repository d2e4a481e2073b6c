#include "LayoutFloatingState.h"

namespace mvx {

bool LayoutFloatingState::operator==(const LayoutFloatingState& other) const {
    return geometry == other.geometry && root == other.root;
}

} // namespace mvx
