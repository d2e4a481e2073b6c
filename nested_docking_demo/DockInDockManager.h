#pragma once

#include <qtmorvex/DockManager.h>

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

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
    void openPerspectiveInTree(const QString& name);
    void savePerspectivesInTree(QSettings& settings);
    void loadPerspectivesInTree(QSettings& settings);
    void removePerspectivesInTree();

    // True when the dock widget hosts a group and the target lies inside that
    // group at any depth: such a move would put the group inside itself.
    static bool wouldNestGroupInItself(mvx::CDockWidget* dockWidget, const DockInDockManager* target);
    // Moves the dock widget into the target's last dock area. Does nothing for
    // a null argument or a move that would put a group inside itself.
    static void moveDockWidget(mvx::CDockWidget* dockWidget, DockInDockManager* target);

    void populateViewMenu(QMenu* menu, const std::vector<DockInDockManager*>& moveTargets);
    void populateMoveMenu(QMenu* menu, const std::vector<DockInDockManager*>& moveTargets);

private:
    DockInDockWidget& m_hostWidget;
};

} // namespace QtMvxUtl
