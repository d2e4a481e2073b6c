#include "LayoutState.h"

namespace mvx {

QStringList LayoutState::dockWidgetNames() const {
    QStringList names;
    if (root)
        names = root->dockWidgetNames();
    for (const LayoutFloatingState& floating : floatingWindows)
        names += floating.root.dockWidgetNames();
    for (const LayoutSideTabState& tab : sideTabs)
        names += tab.name;
    return names;
}

bool LayoutState::operator==(const LayoutState& other) const {
    return root == other.root && floatingWindows == other.floatingWindows && sideTabs == other.sideTabs &&
           centralName == other.centralName;
}

} // namespace mvx
