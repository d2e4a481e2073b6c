#pragma once

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "GroupTree.h"
#include "MainWindow.h"

#include <qtmorvex/DockWidget.h>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

// What a perspective records of the nested arrangement: the dock widget names
// of every group by settings key, and every manager's own layout.
using GroupLists = QMap<QString, QStringList>;
using Layouts = QMap<QString, QByteArray>;

inline QtMvxUtl::DockInDockWidget& rootGroupOf(MainWindow& window) {
    return *qobject_cast<QtMvxUtl::DockInDockWidget*>(window.centralWidget());
}

inline GroupLists groupListsOf(QtMvxUtl::DockInDockWidget& root) {
    return root.groupManager()->dockWidgetNamesByGroup();
}

inline Layouts layoutsOf(QtMvxUtl::DockInDockWidget& root) {
    Layouts result;
    for (QtMvxUtl::DockInDockManager* manager : root.groupManager()->managersInTree(true, true))
        result.insert(manager->settingsGroupKey(), manager->saveState());
    return result;
}

inline mvx::CDockWidget* dockWidgetNamed(QtMvxUtl::DockInDockWidget& root, const QString& name) {
    for (const auto& [manager, dockWidget] : root.groupManager()->dockWidgetsInTree(true, true)) {
        if (dockWidget->objectName() == name)
            return dockWidget;
    }
    return nullptr;
}

inline QStringList allDockWidgetNames(QtMvxUtl::DockInDockWidget& root) {
    QStringList result;
    for (const auto& [manager, dockWidget] : root.groupManager()->dockWidgetsInTree(true, true))
        result << dockWidget->objectName();
    result.sort();
    return result;
}

// Moves a dock widget into a group; an empty group name stands for the
// top-level group.
inline void moveInto(QtMvxUtl::DockInDockWidget& root, const QString& dockWidgetName,
                     const QString& groupName) {
    QtMvxUtl::DockInDockWidget* group = groupName.isEmpty() ? &root : findGroup(root, groupName);
    QVERIFY(group);
    mvx::CDockWidget* dockWidget = dockWidgetNamed(root, dockWidgetName);
    QVERIFY(dockWidget);
    QtMvxUtl::DockInDockManager::moveDockWidget(dockWidget, group->groupManager());
}

inline void addGroup(QtMvxUtl::DockInDockWidget& root, const QString& name) {
    mvx::CDockAreaWidget* insertArea = nullptr;
    QVERIFY(root.addChildGroup(name, insertArea));
}

inline void dissolve(QtMvxUtl::DockInDockWidget& root, const QString& groupName) {
    QtMvxUtl::DockInDockWidget* group = findGroup(root, groupName);
    QVERIFY(group);
    root.dissolveGroup(group);
}

// Docks a panel of the top-level group beside the others instead of in
// their area: a change that only the library's own layout records.
inline void dockAside(QtMvxUtl::DockInDockWidget& root, const QString& dockWidgetName) {
    mvx::CDockWidget* dockWidget = root.groupManager()->findDockWidget(dockWidgetName);
    QVERIFY(dockWidget);
    root.groupManager()->removeDockWidget(dockWidget);
    root.groupManager()->addDockWidget(mvx::LeftDockWidgetArea, dockWidget);
}
