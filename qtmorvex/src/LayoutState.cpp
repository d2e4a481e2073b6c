#include "LayoutState.h"

namespace mvx {

QStringList LayoutState::dockWidgetNames() const {
    QStringList names;
    if (root)
        names = root->dockWidgetNames();
    for (const LayoutFloatingState& floating : floatingWindows)
        names += floating.root.dockWidgetNames();
    return names;
}

bool LayoutState::operator==(const LayoutState& other) const {
    return root == other.root && floatingWindows == other.floatingWindows;
}

} // namespace mvx
