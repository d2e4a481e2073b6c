#pragma once

#include <qtmorvex/DockManager.h>

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class QMenu;
class QSettings;

namespace mvx {
class CDockAreaWidget;
class CDockWidget;
} // namespace mvx

namespace QtMvxUtl {

class DockInDockWidget;
class MoveTargets;

// The dock manager inside every group. It knows the group widget that hosts
// it, and from that treats the nested groups as one tree of managers; nothing
// about the tree is cached, every call walks the current arrangement.
class DockInDockManager : public mvx::CDockManager {
    Q_OBJECT
public:
    explicit DockInDockManager(DockInDockWidget& host);
    ~DockInDockManager() override;

    DockInDockWidget* hostWidget() const;
    // The group name; empty for the top-level manager.
    QString hostObjectName() const;
    // "Top" for the top-level manager, "Child-" and the group name otherwise.
    QString settingsGroupKey() const;
    static QString groupNameFromSettingsKey(const QString& key);
    // The manager of the group that the dock widget hosts, or null.
    static DockInDockManager* nestedManagerOf(mvx::CDockWidget* dockWidget);

    // The last dock area, which a moved dock widget joins; null without areas.
    mvx::CDockAreaWidget* defaultInsertArea() const;
    // The dock widgets of the docked areas, in area order.
    std::vector<mvx::CDockWidget*> orderedDockWidgets() const;
    // All dock widgets of this manager as the tree sees them: the docked ones
    // in area order, then those floating or in no area, ascending by name.
    // A floating or closed group is still part of the tree.
    std::vector<mvx::CDockWidget*> treeDockWidgets() const;
    // Appends the managers below this one, depth-first in pre-order.
    void collectChildManagers(std::vector<DockInDockManager*>& out, bool recursive) const;
    std::vector<DockInDockManager*> managersInTree(bool includeSelf, bool recursive);
    std::vector<std::pair<DockInDockManager*, mvx::CDockWidget*>> dockWidgetsInTree(bool includeSelf,
                                                                                   bool recursive);
    // The dock widget names of every manager of the tree, by settings key.
    QMap<QString, QStringList> dockWidgetNamesByGroup();

    void addPerspectiveInTree(const QString& name);
    void savePerspectivesInTree(QSettings& settings);
    void loadPerspectivesInTree(QSettings& settings);
    void removePerspectivesInTree();

    // True when the dock widget hosts a group and the target lies inside that
    // group at any depth: such a move would put the group inside itself.
    static bool wouldNestGroupInItself(mvx::CDockWidget* dockWidget, const DockInDockManager* target);
    // Whether the target would take the dock widget: both are given, the move
    // would not put a group inside itself, and the target holds no other dock
    // widget of the same name (the library refuses a second one).
    static bool canMoveDockWidget(mvx::CDockWidget* dockWidget, const DockInDockManager* target);
    // Moves the dock widget into the target's last dock area and answers
    // whether it now lies there. A move that canMoveDockWidget refuses changes
    // nothing: the dock widget stays where it is, with its manager and content.
    static bool moveDockWidget(mvx::CDockWidget* dockWidget, DockInDockManager* target);

    void populateViewMenu(QMenu* menu, DockInDockManager& treeTop);
    void populateMoveMenu(QMenu* menu, const MoveTargets& moveTargets);

private:
    DockInDockWidget& m_hostWidget;
};

// The move targets of one filling of a Move menu: the managers of a group's
// tree in tree order (its managersInTree(true, true)), and, from the same one
// walk, the run of managers that lie inside each of them. In depth-first
// pre-order the managers inside a group follow it without a gap, so each run
// is a range of positions, and telling whether a target lies inside the group
// that a dock widget hosts costs no walk of its own. Built afresh for every
// filling, never kept.
class MoveTargets {
public:
    explicit MoveTargets(DockInDockManager& group);

    const std::vector<DockInDockManager*>& managers() const;
    // True when the dock widget hosts a group and the target is that group's
    // manager or lies deeper inside it: the self-nesting test of the Move menu.
    bool liesInsideHostedGroup(mvx::CDockWidget* dockWidget, const DockInDockManager* target) const;
    // The managers inside the group of manager (itself first), in tree order;
    // empty for a manager that is not a target.
    std::vector<DockInDockManager*> managersInside(const DockInDockManager* manager) const;

private:
    struct Run {
        std::size_t first;
        std::size_t end;
    };
    void collect(DockInDockManager& manager);
    const Run* runOf(const DockInDockManager* manager) const;

    std::vector<DockInDockManager*> m_managers;
    std::unordered_map<const DockInDockManager*, Run> m_runs;
};

} // namespace QtMvxUtl
