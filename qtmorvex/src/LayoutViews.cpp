#include "LayoutViews_p.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockSplitter.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"
#include "AutoHidePanel_p.h"
#include "SideBar_p.h"
#include "WidgetDisposal.h"
#include "model/LayoutOperation_p.h"

#include <QtCore/QSet>
#include <QtWidgets/QLayout>

namespace mvx::internal {

using model::Node;
using model::NodeId;

namespace {

void collectIds(const Node& node, QSet<NodeId>& ids) {
    ids.insert(node.id);
    for (const Node& child : node.children)
        collectIds(child, ids);
}

// An explicit hide: a widget put into a layout is otherwise shown from the
// event loop, even one that should stay hidden.
void setShown(QWidget* widget, bool shown) {
    if (widget->isHidden() == shown || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->setVisible(shown);
}

} // namespace

LayoutViews::LayoutViews(CDockManager* manager) : m_manager(manager) {}

void LayoutViews::reconcile(const model::LayoutModel& model) {
    QSet<NodeId> alive;
    if (model.root)
        collectIds(*model.root, alive);
    reconcileContainer(m_manager, model.root);
    m_windowOrder.clear();
    for (const model::Window& window : model.windows) {
        alive.insert(window.id);
        collectIds(*window.root, alive);
        CFloatingDockContainer* view = windowView(window);
        m_windowOrder.append(window.id);
        reconcileContainer(view->dockContainer(), window.root);
    }
    takeOutUnplaced(model);
    reconcileSideBars(model);
    disposeStale(alive);
    if (model.root)
        updateVisibility(*model.root, m_manager);
    for (const model::Window& window : model.windows) {
        CFloatingDockContainer* view = m_windows.value(window.id);
        updateVisibility(*window.root, view->dockContainer());
        view->dockContainer()->updateTitleBars();
        view->updateWindowTitle();
        view->updateForContent(window.root->isShown());
    }
    if (model.root)
        applySizes(*model.root);
    for (const model::Window& window : model.windows)
        applySizes(*window.root);
}

CDockAreaWidget* LayoutViews::area(NodeId id) const {
    return m_areas.value(id);
}

CDockSplitter* LayoutViews::splitter(NodeId id) const {
    return m_splitters.value(id);
}

CFloatingDockContainer* LayoutViews::window(NodeId id) const {
    return m_windows.value(id);
}

QList<CFloatingDockContainer*> LayoutViews::windows() const {
    QList<CFloatingDockContainer*> result;
    for (NodeId id : m_windowOrder) {
        if (CFloatingDockContainer* view = m_windows.value(id))
            result.append(view);
    }
    return result;
}

QSet<const CDockWidget*> LayoutViews::takeTouchedDockWidgets() {
    return std::exchange(m_touched, {});
}

NodeId LayoutViews::releaseWindow(const QObject* dying, const model::LayoutModel& model) {
    // Known by address alone: what is left of the window is a QWidget.
    const NodeId id = m_windowIds.value(dying);
    const model::Window* window = model.findWindow(id);
    if (!id || !window)
        return 0;
    const Node& root = *window->root;
    QWidget* tree = root.isSplit() ? static_cast<QWidget*>(m_splitters.value(root.id)) : m_areas.value(root.id);
    if (tree)
        tree->setParent(m_manager);
    m_appliedGeometry.remove(id);
    m_windows.remove(id);
    m_windowIds.remove(dying);
    return id;
}

void LayoutViews::reconcileContainer(CDockContainerWidget* container, const std::optional<Node>& root) {
    QList<CDockAreaWidget*> areas;
    QWidget* rootView = root ? viewOf(*root, container, areas) : nullptr;
    container->setRootWidget(rootView);
    container->setDockAreas(areas);
}

QWidget* LayoutViews::viewOf(const Node& node, CDockContainerWidget* container, QList<CDockAreaWidget*>& areas) {
    if (node.isSplit())
        return splitterView(node, container, areas);
    CDockAreaWidget* view = areaView(node, container);
    areas.append(view);
    return view;
}

CDockAreaWidget* LayoutViews::areaView(const Node& node, CDockContainerWidget* container) {
    CDockAreaWidget* view = m_areas.value(node.id);
    if (!view) {
        view = new CDockAreaWidget(m_manager, container);
        view->setNodeId(node.id);
        m_areas.insert(node.id, view);
        Q_EMIT container->dockAreasAdded();
    }
    // An area whose tabs did not change since the last pass is left alone:
    // reconciling goes on after every change, and most areas keep theirs.
    const ShownArea shown{node.tabs, node.current, container};
    if (const auto known = m_shownAreas.constFind(node.id); known != m_shownAreas.constEnd() && *known == shown)
        return view;
    m_shownAreas.insert(node.id, shown);
    QList<CDockWidget*> dockWidgets;
    CDockWidget* current = nullptr;
    for (const model::Tab& tab : node.tabs) {
        CDockWidget* dockWidget = m_manager->findDockWidget(tab.name);
        dockWidget->setClosedState(tab.closed);
        m_touched.insert(dockWidget);
        dockWidgets.append(dockWidget);
        if (tab.name == node.current)
            current = dockWidget;
    }
    // The sync ends with the one title-bar update this change needs.
    view->syncDockWidgets(dockWidgets, current);
    return view;
}

CDockSplitter* LayoutViews::splitterView(const Node& node, CDockContainerWidget* container,
                                         QList<CDockAreaWidget*>& areas) {
    CDockSplitter* view = m_splitters.value(node.id);
    if (!view) {
        view = new CDockSplitter(node.orientation, container);
        view->setOpaqueResize(m_manager->testManagerConfigFlag(CDockManager::OpaqueSplitterResize));
        DockManagerPrivate::get(m_manager)->watchSplitter(view, node.id);
        m_splitters.insert(node.id, view);
    }
    view->setOrientation(node.orientation);
    for (int i = 0; i < int(node.children.size()); ++i) {
        QWidget* child = viewOf(node.children[size_t(i)], container, areas);
        if (view->widget(i) != child)
            view->insertWidget(i, child);
    }
    // What is left behind the children belongs to nodes that have gone.
    while (view->count() > int(node.children.size()))
        view->widget(view->count() - 1)->setParent(container);
    return view;
}

CFloatingDockContainer* LayoutViews::windowView(const model::Window& window) {
    CFloatingDockContainer* view = m_windows.value(window.id);
    if (!view) {
        view = new CFloatingDockContainer(m_manager);
        view->setNodeId(window.id);
        m_windows.insert(window.id, view);
        m_windowIds.insert(view, window.id);
    }
    if (m_appliedGeometry.value(window.id) != window.geometry) {
        m_appliedGeometry.insert(window.id, window.geometry);
        view->setGeometry(DockManagerPrivate::get(m_manager)->clampedToScreen(window.geometry));
    }
    return view;
}

SideBar* LayoutViews::sideBar(SideBarLocation location) const {
    return m_sideBars[size_t(location)];
}

AutoHidePanel* LayoutViews::autoHidePanel() {
    if (!m_panel)
        m_panel = new AutoHidePanel(m_manager);
    return m_panel;
}

void LayoutViews::reconcileSideBars(const model::LayoutModel& model) {
    CDockWidget* shown = m_panel ? m_panel->dockWidget() : nullptr;
    bool shownStays = false;
    for (size_t i = 0; i < model.sideBars.size(); ++i) {
        QList<CDockWidget*> dockWidgets;
        for (const model::SideTab& tab : model.sideBars[i]) {
            CDockWidget* dockWidget = m_manager->findDockWidget(tab.name);
            dockWidget->setClosedState(tab.closed);
            m_touched.insert(dockWidget);
            if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
                area->removeDockWidget(dockWidget, m_manager);
            if (dockWidget == shown && !tab.closed) {
                shownStays = true;
                m_panel->setPanelSize(tab.size);
            } else {
                if (dockWidget->parentWidget() != m_manager)
                    dockWidget->setParent(m_manager);
                dockWidget->hide();
            }
            dockWidgets.append(dockWidget);
        }
        const auto location = SideBarLocation(i);
        if (!m_sideBars[i] && !dockWidgets.isEmpty()) {
            m_sideBars[i] = new SideBar(location, m_manager);
            m_manager->setSideBar(location, m_sideBars[i]);
        }
        if (m_sideBars[i])
            m_sideBars[i]->sync(dockWidgets);
    }
    // The panel goes with its dock widget when that leaves the side bar.
    if (m_panel && !shownStays)
        m_panel->collapse();
}

void LayoutViews::takeOutUnplaced(const model::LayoutModel& model) {
    for (const QString& name : model.unplaced) {
        CDockWidget* dockWidget = m_manager->findDockWidget(name);
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            area->removeDockWidget(dockWidget, m_manager);
        dockWidget->hide();
        dockWidget->setClosedState(true);
        m_touched.insert(dockWidget);
    }
}

void LayoutViews::disposeStale(const QSet<NodeId>& alive) {
    QSet<CDockContainerWidget*> emptied;
    for (auto it = m_areas.begin(); it != m_areas.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        m_shownAreas.remove(it.key());
        if (CDockAreaWidget* view = it.value()) {
            for (CDockWidget* dockWidget : view->dockWidgets())
                view->removeDockWidget(dockWidget, m_manager);
            if (CDockContainerWidget* container = view->dockContainer())
                emptied.insert(container);
            disposeWidget(view);
        }
        it = m_areas.erase(it);
    }
    for (auto it = m_splitters.begin(); it != m_splitters.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        disposeWidget(it.value());
        m_givenSizes.remove(it.key());
        it = m_splitters.erase(it);
    }
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (alive.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (CFloatingDockContainer* view = it.value()) {
            emptied.remove(view->dockContainer());
            m_windowIds.remove(view);
            DockManagerPrivate::get(m_manager)->disposeFloatingWidget(view);
        }
        m_appliedGeometry.remove(it.key());
        it = m_windows.erase(it);
    }
    for (CDockContainerWidget* container : std::as_const(emptied))
        Q_EMIT container->dockAreasRemoved();
}

bool LayoutViews::updateVisibility(const Node& node, CDockContainerWidget* container) {
    if (node.isArea()) {
        CDockAreaWidget* view = m_areas.value(node.id);
        const bool shown = node.hasOpenTab();
        // A new area was never shown or hidden: nothing toggled.
        const bool explicitly = view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool wasShown = explicitly ? !view->isHidden() : shown;
        setShown(view, shown);
        if (shown != wasShown) {
            Q_EMIT view->viewToggled(shown);
            Q_EMIT container->dockAreaViewToggled(view, shown);
        }
        return shown != wasShown || !explicitly;
    }
    bool childToggled = false;
    for (const Node& child : node.children)
        childToggled = updateVisibility(child, container) || childToggled;
    CDockSplitter* view = m_splitters.value(node.id);
    const bool wasShown = !view->isHidden();
    setShown(view, node.isShown());
    // The splitter would only notice hidden children from the event loop;
    // the remaining ones take the space at once.
    if (childToggled)
        view->refresh();
    return childToggled || wasShown != !view->isHidden();
}

void LayoutViews::applySizes(const Node& node) {
    if (!node.isSplit())
        return;
    GivenSizes given{node.sizes, {}, {}};
    for (const Node& child : node.children) {
        given.children.append(child.id);
        given.shown.append(child.isShown());
    }
    if (const auto known = m_givenSizes.constFind(node.id);
        known == m_givenSizes.constEnd() || *known != given) {
        m_splitters.value(node.id)->setLayoutSizes(node.sizes);
        m_givenSizes.insert(node.id, given);
    }
    for (const Node& child : node.children)
        applySizes(child);
}

} // namespace mvx::internal
