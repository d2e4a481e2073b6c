#pragma once

// What the nested demo's tree of groups must keep on top of each manager's
// own layout: every group reached once from the top, every dock widget held
// by exactly one manager of the tree, and the given panels all still there.
#include "LayoutInvariants.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <QtCore/QSet>

namespace GroupTreeInvariants {

inline QStringList treeFaults(QtMvxUtl::DockInDockWidget& root, const QWidget& window) {
    QStringList faults;
    const std::vector<QtMvxUtl::DockInDockManager*> managers = root.groupManager()->managersInTree(true, true);
    QSet<const QtMvxUtl::DockInDockManager*> reached;
    QHash<QString, int> holders;
    for (const QtMvxUtl::DockInDockManager* manager : managers) {
        if (reached.contains(manager))
            faults << QStringLiteral("the group \"%1\" is reached twice").arg(manager->hostObjectName());
        reached.insert(manager);
        for (const QString& name : manager->dockWidgetsMap().keys())
            ++holders[name];
    }
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it.value() > 1)
            faults << QStringLiteral("\"%1\" is held by %2 managers").arg(it.key()).arg(it.value());
    }
    for (const QtMvxUtl::DockInDockWidget* group : window.findChildren<QtMvxUtl::DockInDockWidget*>()) {
        if (!reached.contains(group->groupManager()))
            faults << QStringLiteral("the group \"%1\" is not reachable from the top").arg(group->objectName());
    }
    return faults;
}

inline QStringList missingDockWidgets(QtMvxUtl::DockInDockWidget& root, const QStringList& expected) {
    QSet<QString> present;
    for (const QtMvxUtl::DockInDockManager* manager : root.groupManager()->managersInTree(true, true)) {
        for (const QString& name : manager->dockWidgetsMap().keys())
            present.insert(name);
    }
    QStringList faults;
    for (const QString& name : expected) {
        if (!present.contains(name))
            faults << QStringLiteral("\"%1\" was lost").arg(name);
    }
    return faults;
}

// The tree's own faults, then each manager's layout faults.
inline LayoutInvariants::Report check(QtMvxUtl::DockInDockWidget& root, const QWidget& window) {
    LayoutInvariants::Report report;
    report.faults = treeFaults(root, window);
    for (const QtMvxUtl::DockInDockManager* manager : root.groupManager()->managersInTree(true, true)) {
        const LayoutInvariants::Report own = LayoutInvariants::check(*manager);
        const QString where = QStringLiteral("[%1] ").arg(manager->settingsGroupKey());
        for (const QString& fault : own.faults)
            report.faults << where + fault;
        for (const QString& fault : own.knownOpenFaults)
            report.knownOpenFaults << where + fault;
    }
    return report;
}

} // namespace GroupTreeInvariants
