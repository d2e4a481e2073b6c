#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <ostream>
#include <string>
#include <vector>

class QMenu;

namespace mvx {
class CDockAreaWidget;
class CDockWidget;
} // namespace mvx

namespace QtMvxUtl {

class DockInDockManager;
class PerspectivesManager;

// A group: a widget holding a dock manager of its own. Groups nest inside
// dock widgets of other groups and form a tree under one top-level group,
// which alone has an empty object name.
class DockInDockWidget : public QWidget {
    Q_OBJECT
public:
    // The top-level group of a tree.
    DockInDockWidget(QWidget* parent, bool groupEditingAllowed, PerspectivesManager* perspectivesManager);
    // A nested group of the tree headed by topLevelGroup.
    DockInDockWidget(QWidget* parent, DockInDockWidget* topLevelGroup, PerspectivesManager* perspectivesManager);
    ~DockInDockWidget() override;

    DockInDockManager* groupManager() const;
    DockInDockWidget* topLevelGroup() const;
    bool groupEditingAllowed() const;
    PerspectivesManager* perspectivesManager() const;
    bool isRootGroup() const;

    // Both return the area now holding the new dock widget, or null when the
    // name is taken (after telling the user).
    mvx::CDockAreaWidget* addPanel(QWidget* widget, const QString& name, mvx::CDockAreaWidget* targetArea);
    mvx::CDockAreaWidget* addPanel(QWidget* widget, const QString& name, const QIcon& icon,
                                   mvx::CDockAreaWidget* targetArea);

    // The error text for a group name in this group's subtree; empty when it is acceptable.
    QString checkGroupName(const QString& name);
    // Both return the new group, or null after telling the user when the name
    // is empty, a group name of this subtree, or the name of any dock widget
    // of the whole tree (a panel's, say): the group's dock widget carries the
    // group name. insertArea is updated to the area now holding the new group,
    // and left as it was when nothing is created.
    DockInDockWidget* addChildGroup(const QString& name, mvx::CDockAreaWidget*& insertArea);
    DockInDockWidget* addChildGroup(const QString& name, const QIcon& icon, mvx::CDockAreaWidget*& insertArea);
    // Moves the group's dock widgets into the top-level group and deletes the
    // group. Changes nothing when the top-level manager would refuse one of
    // them (it holds a dock widget of the same name): that one would be lost.
    void dissolveGroup(DockInDockWidget* group);

    void dumpLayout(std::ostream& out, std::string indent);
    void dumpDockWidget(std::ostream& out, mvx::CDockWidget* dockWidget, const std::string& indent,
                        std::string suffix);

    // The menu is rebuilt from the current tree each time it is about to show.
    void bindViewMenu(QMenu* menu);
    void fillAttachedViewMenu(QMenu* menu);
    // Targets of its Move menu come from the tree under treeTop.
    void fillGroupMenu(QMenu* menu, DockInDockManager& treeTop);
    void buildPerspectivesMenu(QMenu* menu);

    // The name proposed when a perspective is created; numbered when taken.
    void setDefaultPerspectiveName(const QString& name);

private Q_SLOTS:
    void autoFillAttachedViewMenu();
    void createPerspective();

private:
    // The error text when a dock widget of the whole tree has the name; empty otherwise.
    QString checkDockWidgetName(const QString& name) const;
    bool hasPerspectiveCommands() const;
    QString proposedPerspectiveName() const;
    mvx::CDockWidget* hostingDockWidgetOf(DockInDockWidget* group) const;

    DockInDockManager* m_groupManager;
    DockInDockWidget* m_topLevelGroup;
    bool m_groupEditingAllowed;
    PerspectivesManager* m_perspectivesManager;
    QString m_defaultPerspectiveName;
};

} // namespace QtMvxUtl
