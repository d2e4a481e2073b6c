/*
 * Holds a whole layout as a value: an optional docked tree, floating windows, side-bar tabs and
 * the name of the central dock widget. Equality compares all four, and the order of windows and
 * tabs matters.
 */
#include "LayoutState.h"

namespace mvx {

class LayoutStatePrivate : public QSharedData {};

LayoutState::LayoutState(const std::optional<LayoutNodeState>& root,
                         const QList<LayoutFloatingState>& floatingWindows,
                         const QList<LayoutSideTabState>& sideTabs, const QString& centralName)
    : root(root), floatingWindows(floatingWindows), sideTabs(sideTabs), centralName(centralName) {
}
LayoutState::LayoutState(const LayoutState& other) = default;
LayoutState::LayoutState(LayoutState&& other) noexcept = default;
LayoutState& LayoutState::operator=(const LayoutState& other) = default;
LayoutState& LayoutState::operator=(LayoutState&& other) noexcept = default;
LayoutState::~LayoutState() = default;

// The docked tree comes first, then the floating windows, then the side bars. Duplicates are not
// removed, and the central name is not added, as it only refers to a dock widget named elsewhere.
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
