#pragma once

#include <QtGui/QAction>

namespace mvx {
class CDockWidget;
} // namespace mvx

namespace QtMvxUtl {

class DockInDockManager;
class DockInDockWidget;

// "New group...": asks for a name and creates a group inside parentGroup.
class CreateChildDockAction : public QAction {
    Q_OBJECT
public:
    CreateChildDockAction(DockInDockWidget* parentGroup, QObject* parent);
    ~CreateChildDockAction() override;

public Q_SLOTS:
    void createGroup();

private:
    DockInDockWidget* parentGroup;
};

// "Destroy <group>": dissolves the group into the top-level group.
class DestroyGroupAction : public QAction {
    Q_OBJECT
public:
    DestroyGroupAction(DockInDockWidget* targetGroup, QObject* parent);
    ~DestroyGroupAction() override;

public Q_SLOTS:
    void destroyGroup();

private:
    DockInDockWidget* targetGroup;
};

// "To top" / "To <group>": moves one dock widget into another group's manager.
class MoveDockWidgetAction : public QAction {
    Q_OBJECT
public:
    MoveDockWidgetAction(mvx::CDockWidget* dockWidget, DockInDockManager* targetManager, QObject* parent);
    ~MoveDockWidgetAction() override;

public Q_SLOTS:
    void move();

private:
    mvx::CDockWidget* movedDockWidget;
    DockInDockManager* targetManager;
};

} // namespace QtMvxUtl
