// Operations that float dock widgets and areas, and dock them back.
#include "LayoutEditor_p.h"

#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

QString LayoutEditor::run(const op::FloatDockWidget& floatDockWidget) {
    const QString& name = floatDockWidget.name;
    const std::optional<Location> location = m.locate(name);
    if (!location && !m.unplaced.contains(name))
        return QStringLiteral("\"%1\" is not part of this layout").arg(name);
    // A dock widget already alone in its window gets no second one: this defers to the SetClosed
    // operation, and the geometry asked for is not applied.
    if (m.isAloneInWindow(name))
        return run(op::SetClosed{{name}, false});
    // Only a dock widget leaving container 0 has its place noted, and before takeTab(), while the
    // area still holds the tab. Floating out of another window leaves the earlier place as it was.
    if (location && location->container == 0)
        rememberPlace(*m.findNode(location->area), {name});
    takeTab(name, location);
    Window window;
    window.id = newId();
    window.geometry = floatDockWidget.geometry;
    window.root = Node::area(newId(), {Tab{name, false}}, name);
    m.indexToEdit().setArea(name, window.root->id);
    links().linkAsRoot(*window.root, window.id);
    touchContainer(window.id);
    // Everything needed from window is read before the move below, which leaves it without
    // dependable contents.
    m_resultArea = window.root->id;
    m.windows.push_back(std::move(window));
    return {};
}

QString LayoutEditor::run(const op::FloatArea& floatArea) {
    const Node* area = m.findNode(floatArea.area);
    if (!area || !area->isArea())
        return QStringLiteral("the area is not part of this layout");
    m_resultArea = area->id;
    // The area already has its own window, so this succeeds with m_resultArea set and the geometry
    // unused.
    if (m.isAreaAloneInWindow(area->id))
        return {};
    if (m.containerOf(area->id) == NodeId(0)) {
        QStringList names;
        for (const Tab& tab : area->tabs)
            names.append(tab.name);
        rememberPlace(*area, names);
    }
    Window window;
    window.id = newId();
    window.geometry = floatArea.geometry;
    // The area pointer leads into the tree that takeNode() changes, so it must not be used from
    // here on.
    window.root = takeNode(floatArea.area);
    links().linkAsRoot(*window.root, window.id);
    touchContainer(window.id);
    m.windows.push_back(std::move(window));
    return {};
}

QString LayoutEditor::run(const op::DockBack& dockBack) {
    // Not floating is no refusal: the empty string reports success with nothing changed.
    if (!m.isFloating(dockBack.name))
        return {};
    Tab tab = *takeTab(dockBack.name);
    tab.closed = false;
    placeTabs({tab}, tab.name, m.places.value(tab.name));
    return {};
}

QString LayoutEditor::run(const op::DockBackWindow& dockBack) {
    auto window = std::find_if(m.windows.begin(), m.windows.end(),
                               [&](const Window& w) { return w.id == dockBack.window; });
    if (window == m.windows.end())
        return QStringLiteral("the floating window is not part of this layout");
    // Areas are copied out because their window is erased before they are placed again; the splits
    // between them are dropped. Each area goes back whole, to the place remembered for its first
    // tab, so it must have at least one.
    std::vector<Node> areas;
    forEachNode(*window->root, [&](const Node& node) {
        m_marked.insert(node.id);
        if (node.isArea())
            areas.push_back(node);
    });
    m_marked.insert(window->id);
    touchContainer(window->id);
    // Unlinking reads the tree, so it has to come before the erase that destroys it.
    links().unlink(*window->root);
    m.windows.erase(window);
    // Closed areas too: the window goes, their dock widgets must not.
    for (const Node& area : areas)
        placeTabs(area.tabs, area.current, m.places.value(area.tabs.first().name), area.id);
    return {};
}

} // namespace mvx::model
