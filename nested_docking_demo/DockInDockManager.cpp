/*
 * Treats the dock managers nested through group widgets as one tree and works across it:
 * perspectives, moves between groups, and the View and Move menus. A group is a dock widget whose
 * content is a DockInDockWidget, and nestedManagerOf is the step from it to the manager one level
 * down. treeDockWidgets sets the order within a level, collectChildManagers follows it
 * depth-first, and the whole-tree methods loop over the flat list from managersInTree. MoveTargets
 * records one such walk, so it holds only while the arrangement stays as it was.
 */
#include "DockInDockManager.h"

#include "DockInDockWidget.h"
#include "GroupActions.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>

#include <QtCore/QSettings>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace QtMvxUtl {

namespace {

const QString topSettingsKey = QStringLiteral("Top");
const QString childSettingsKeyPrefix = QStringLiteral("Child-");

} // namespace

DockInDockManager::DockInDockManager(DockInDockWidget& host) : mvx::CDockManager(&host), m_hostWidget(host) {
    // Panels and groups can be dragged between the groups of the tree, as
    // the Move menu moves them.
    setCrossManagerDocking(true);
}

DockInDockManager::~DockInDockManager() = default;

DockInDockWidget* DockInDockManager::hostWidget() const {
    return &m_hostWidget;
}

QString DockInDockManager::hostObjectName() const {
    return m_hostWidget.objectName();
}

// A host without a name counts as the top and gives "Top"; a group named "Tools" gives
// "Child-Tools". The prefix keeps a group that is itself named "Top" apart from the top-level one.
QString DockInDockManager::settingsGroupKey() const {
    const QString groupName = hostObjectName();
    return groupName.isEmpty() ? topSettingsKey : childSettingsKeyPrefix + groupName;
}

// Undoes settingsGroupKey for named groups: "Child-Tools" gives "Tools". A key without the prefix
// comes back unchanged, so "Top" stays "Top" and does not become the empty host name.
QString DockInDockManager::groupNameFromSettingsKey(const QString& key) {
    return key.startsWith(childSettingsKeyPrefix) ? key.mid(childSettingsKeyPrefix.size()) : key;
}

DockInDockManager* DockInDockManager::nestedManagerOf(mvx::CDockWidget* dockWidget) {
    if (!dockWidget)
        return nullptr;
    // A dock widget without content casts to null too, and so counts as a panel.
    auto* group = qobject_cast<DockInDockWidget*>(dockWidget->widget());
    return group ? group->groupManager() : nullptr;
}

mvx::CDockAreaWidget* DockInDockManager::defaultInsertArea() const {
    const int count = dockAreaCount();
    return count == 0 ? nullptr : dockArea(count - 1);
}

std::vector<mvx::CDockWidget*> DockInDockManager::orderedDockWidgets() const {
    std::vector<mvx::CDockWidget*> result;
    for (int index = 0; index != dockAreaCount(); ++index) {
        const QList<mvx::CDockWidget*> areaDockWidgets = dockArea(index)->dockWidgets();
        result.insert(result.end(), areaDockWidgets.begin(), areaDockWidgets.end());
    }
    return result;
}

std::vector<mvx::CDockWidget*> DockInDockManager::treeDockWidgets() const {
    std::vector<mvx::CDockWidget*> result = orderedDockWidgets();
    // result must keep its area order, so a second copy is sorted by pointer for the binary
    // search. The map runs by name, which orders the rest: b, a docked and d, c floating give b,
    // a, c, d.
    std::vector<mvx::CDockWidget*> docked = result;
    std::sort(docked.begin(), docked.end());
    for (mvx::CDockWidget* dockWidget : dockWidgetsMap()) {
        if (!std::binary_search(docked.begin(), docked.end(), dockWidget))
            result.push_back(dockWidget);
    }
    return result;
}

void DockInDockManager::collectChildManagers(std::vector<DockInDockManager*>& out, bool recursive) const {
    for (mvx::CDockWidget* dockWidget : treeDockWidgets()) {
        DockInDockManager* child = nestedManagerOf(dockWidget);
        if (!child)
            continue;
        // Added before the descent, so a group's manager precedes those inside it.
        // MoveTargets::collect has to keep this same order.
        out.push_back(child);
        if (recursive)
            child->collectChildManagers(out, true);
    }
}

std::vector<DockInDockManager*> DockInDockManager::managersInTree(bool includeSelf, bool recursive) {
    std::vector<DockInDockManager*> result;
    if (includeSelf)
        result.push_back(this);
    collectChildManagers(result, recursive);
    return result;
}

std::vector<std::pair<DockInDockManager*, mvx::CDockWidget*>>
DockInDockManager::dockWidgetsInTree(bool includeSelf, bool recursive) {
    std::vector<std::pair<DockInDockManager*, mvx::CDockWidget*>> result;
    for (DockInDockManager* manager : managersInTree(includeSelf, recursive)) {
        for (mvx::CDockWidget* dockWidget : manager->treeDockWidgets())
            result.emplace_back(manager, dockWidget);
    }
    return result;
}

QMap<QString, QStringList> DockInDockManager::dockWidgetNamesByGroup() {
    QMap<QString, QStringList> result;
    // Two managers with the same key would share one entry, the later replacing the earlier, so
    // group names have to differ across the tree.
    for (DockInDockManager* manager : managersInTree(true, true))
        result.insert(manager->settingsGroupKey(), manager->dockWidgetsMap().keys());
    return result;
}

void DockInDockManager::addPerspectiveInTree(const QString& name) {
    // One perspective of the tree is a set of perspectives of the same name, one in each manager.
    for (DockInDockManager* manager : managersInTree(true, true))
        manager->addPerspective(name);
}

// Every manager's group is opened relative to the caller's group and closed
// again, so the groups of all managers are siblings whatever the nesting.
void DockInDockManager::savePerspectivesInTree(QSettings& settings) {
    for (DockInDockManager* manager : managersInTree(true, true)) {
        settings.beginGroup(manager->settingsGroupKey());
        manager->savePerspectives(settings);
        settings.endGroup();
    }
}

// Only managers now in the tree read their settings, so the groups have to exist before this call;
// stored entries of an absent group are passed over.
void DockInDockManager::loadPerspectivesInTree(QSettings& settings) {
    for (DockInDockManager* manager : managersInTree(true, true)) {
        settings.beginGroup(manager->settingsGroupKey());
        manager->loadPerspectives(settings);
        settings.endGroup();
    }
}

void DockInDockManager::removePerspectivesInTree() {
    for (DockInDockManager* manager : managersInTree(true, true))
        manager->removePerspectives(manager->perspectiveNames());
}

bool DockInDockManager::wouldNestGroupInItself(mvx::CDockWidget* dockWidget, const DockInDockManager* target) {
    DockInDockManager* hostedManager = nestedManagerOf(dockWidget);
    if (!hostedManager || !target)
        return false;
    // The list starts with the hosted manager itself, so moving a group straight into its own
    // manager is caught as well as a deeper target.
    const std::vector<DockInDockManager*> inside = hostedManager->managersInTree(true, true);
    return std::find(inside.begin(), inside.end(), target) != inside.end();
}

bool DockInDockManager::canMoveDockWidget(mvx::CDockWidget* dockWidget, const DockInDockManager* target) {
    if (!dockWidget || !target || wouldNestGroupInItself(dockWidget, target))
        return false;
    const QString name = dockWidget->objectName();
    if (name.isEmpty())
        return false;
    // Finding the dock widget itself under its name means it already lies in the target, and that
    // move is allowed; only a different one with this name blocks it.
    const mvx::CDockWidget* namesake = target->findDockWidget(name);
    return !namesake || namesake == dockWidget;
}

// Checked before anything changes: removing the dock widget first and then
// having the target refuse it would leave it with no manager and no parent.
bool DockInDockManager::moveDockWidget(mvx::CDockWidget* dockWidget, DockInDockManager* target) {
    if (!canMoveDockWidget(dockWidget, target))
        return false;
    mvx::CDockManager* former = dockWidget->dockManager();
    if (former)
        former->removeDockWidget(dockWidget);
    // The insert area is asked for after the removal, so when target is also the former manager,
    // it is chosen from the areas that remain. A target without areas gets null.
    if (target->addDockWidget(mvx::CenterDockWidgetArea, dockWidget, target->defaultInsertArea(), -1))
        return true;
    // Not reached while the check above knows every refusal of the library;
    // should a new one appear, the dock widget goes home rather than astray.
    if (former)
        former->addDockWidget(mvx::CenterDockWidgetArea, dockWidget, nullptr, -1);
    return false;
}

namespace {

// What a View menu shows of one dock widget.
struct ViewMenuEntry {
    // Points at a key inside the map given to viewMenuEntries, so that map must outlive the
    // entries and stay unchanged.
    const QString* name;
    QAction* toggleAction;
    DockInDockWidget* group; // null for a panel
};

// All entries are read before the menu is filled: the dock widgets lie apart
// in memory, and a loop that only reads them lets those reads overlap, where
// between menu insertions each would wait on its own.
std::vector<ViewMenuEntry> viewMenuEntries(const QMap<QString, mvx::CDockWidget*>& dockWidgets) {
    std::vector<ViewMenuEntry> entries;
    entries.reserve(static_cast<std::size_t>(dockWidgets.size()));
    for (auto it = dockWidgets.cbegin(); it != dockWidgets.cend(); ++it)
        entries.push_back({&it.key(), it.value()->toggleViewAction(),
                           qobject_cast<DockInDockWidget*>(it.value()->widget())});
    return entries;
}

} // namespace

void DockInDockManager::populateViewMenu(QMenu* menu, DockInDockManager& treeTop) {
    const QMap<QString, mvx::CDockWidget*> dockWidgets = dockWidgetsMap();
    for (const ViewMenuEntry& entry : viewMenuEntries(dockWidgets)) {
        if (entry.group) {
            // A group becomes a submenu: first the action that toggles the group itself, then its
            // own content, filled in by the group widget. A panel is a single toggle action.
            QMenu* groupMenu = menu->addMenu(*entry.name);
            groupMenu->addAction(entry.toggleAction);
            groupMenu->addSeparator();
            entry.group->fillGroupMenu(groupMenu, treeTop);
        } else {
            menu->addAction(entry.toggleAction);
        }
    }

    if (!m_hostWidget.groupEditingAllowed())
        return;
    menu->addSeparator();
    menu->addAction(new CreateChildDockAction(&m_hostWidget, menu));
    // The top-level group can be given children but gets no action to destroy it.
    if (this != m_hostWidget.topLevelGroup()->groupManager())
        menu->addAction(new DestroyGroupAction(&m_hostWidget, menu));
}

void DockInDockManager::populateMoveMenu(QMenu* menu, const MoveTargets& moveTargets) {
    const QMap<QString, mvx::CDockWidget*> dockWidgets = dockWidgetsMap();
    for (auto it = dockWidgets.cbegin(); it != dockWidgets.cend(); ++it) {
        QMenu* dockWidgetMenu = menu->addMenu(it.key());
        for (DockInDockManager* target : moveTargets.managers()) {
            // The current manager is left out, and so are targets inside the group that this dock
            // widget hosts. The submenu is added before this test, so it appears even when no
            // target remains.
            if (target == this || moveTargets.liesInsideHostedGroup(it.value(), target))
                continue;
            dockWidgetMenu->addAction(new MoveDockWidgetAction(it.value(), target, dockWidgetMenu));
        }
    }
}

MoveTargets::MoveTargets(DockInDockManager& group) {
    collect(group);
}

// The same walk as managersInTree(true, true), recording where each
// manager's subtree ends.
void MoveTargets::collect(DockInDockManager& manager) {
    // With groups A and C at the top and B inside A, the positions are top 0, A 1, B 2, C 3. The
    // runs are then top 0 to 4, A 1 to 3, B 2 to 3 and C 3 to 4, each end excluded.
    const std::size_t first = m_managers.size();
    m_managers.push_back(&manager);
    for (mvx::CDockWidget* dockWidget : manager.treeDockWidgets()) {
        if (DockInDockManager* child = DockInDockManager::nestedManagerOf(dockWidget))
            collect(*child);
    }
    // Written after the children, since only then does the list's size mark the end of this
    // subtree.
    m_runs[&manager] = Run{first, m_managers.size()};
}

const std::vector<DockInDockManager*>& MoveTargets::managers() const {
    return m_managers;
}

const MoveTargets::Run* MoveTargets::runOf(const DockInDockManager* manager) const {
    const auto found = m_runs.find(manager);
    return found == m_runs.end() ? nullptr : &found->second;
}

bool MoveTargets::liesInsideHostedGroup(mvx::CDockWidget* dockWidget, const DockInDockManager* target) const {
    const DockInDockManager* hosted = DockInDockManager::nestedManagerOf(dockWidget);
    if (!hosted || !target)
        return false;
    const Run* hostedRun = runOf(hosted);
    const Run* targetRun = runOf(target);
    // A manager that the recorded walk did not meet has no run, so a fresh walk of the hosted
    // group answers instead.
    if (!hostedRun || !targetRun)
        return DockInDockManager::wouldNestGroupInItself(dockWidget, target);
    // A run begins with its own manager, so the group itself counts as inside. For A with run 1 to
    // 3, B at 2 is inside and C at 3 is not.
    return hostedRun->first <= targetRun->first && targetRun->first < hostedRun->end;
}

std::vector<DockInDockManager*> MoveTargets::managersInside(const DockInDockManager* manager) const {
    const Run* run = runOf(manager);
    if (!run)
        return {};
    // Copies the run out of the list: for A above, positions 1 and 2, which are A and B.
    const auto begin = m_managers.begin() + static_cast<std::ptrdiff_t>(run->first);
    const auto end = m_managers.begin() + static_cast<std::ptrdiff_t>(run->end);
    return std::vector<DockInDockManager*>(begin, end);
}

} // namespace QtMvxUtl
