/*
 * Looks up groups and dock widgets by name in a tree of nested managers, and turns managers, dock
 * widgets and layouts into strings that a test can compare whole. The lookups start at the manager
 * of the group passed as root, so they search that group's subtree and nothing above it.
 */
#pragma once

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <qtmorvex/DockWidget.h>

#include <QtCore/QStringList>

#include <sstream>
#include <utility>

// Names must match exactly, case included, and the first match in tree order is returned.
inline QtMvxUtl::DockInDockWidget* findGroup(QtMvxUtl::DockInDockWidget& root, const QString& name) {
    for (QtMvxUtl::DockInDockManager* manager : root.groupManager()->managersInTree(true, true)) {
        if (manager->hostObjectName() == name)
            return manager->hostWidget();
    }
    return nullptr;
}

// Keeps the order of the managers, so that a comparison checks the order of the walk too.
inline QStringList settingsKeysOf(const std::vector<QtMvxUtl::DockInDockManager*>& managers) {
    QStringList result;
    for (QtMvxUtl::DockInDockManager* manager : managers)
        result << manager->settingsGroupKey();
    return result;
}

inline QStringList namesOf(const std::vector<mvx::CDockWidget*>& dockWidgets) {
    QStringList result;
    for (mvx::CDockWidget* dockWidget : dockWidgets)
        result << dockWidget->objectName();
    return result;
}

inline QString dumpOf(QtMvxUtl::DockInDockWidget& group) {
    std::ostringstream out;
    group.dumpLayout(out, std::string());
    return QString::fromStdString(out.str());
}

// The manager holding the dock widget of that name, and the dock widget.
inline std::pair<QtMvxUtl::DockInDockManager*, mvx::CDockWidget*> locate(QtMvxUtl::DockInDockWidget& root,
                                                                         const QString& dockWidgetName) {
    for (QtMvxUtl::DockInDockManager* manager : root.groupManager()->managersInTree(true, true)) {
        if (mvx::CDockWidget* dockWidget = manager->findDockWidget(dockWidgetName))
            return {manager, dockWidget};
    }
    return {nullptr, nullptr};
}

// Gives the settings key of the manager, such as "Child-Group 0" for "ZInner 0/0". A panel of the
// top level gives "Top", so an empty string stands for a name not found.
inline QString holderOf(QtMvxUtl::DockInDockWidget& root, const QString& dockWidgetName) {
    QtMvxUtl::DockInDockManager* manager = locate(root, dockWidgetName).first;
    return manager ? manager->settingsGroupKey() : QString();
}
