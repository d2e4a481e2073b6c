/*
 * Menu commands that change the tree of nested groups: one creates a group, one dissolves a group
 * and one moves a dock widget. Each connects its own triggered signal to a slot, which passes the
 * work to the group widget or dock manager involved. The pointers given at construction are
 * borrowed, so their objects must still exist when the command runs.
 */
#include "GroupActions.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

namespace QtMvxUtl {

CreateChildDockAction::CreateChildDockAction(DockInDockWidget* parentGroup, QObject* parent)
    : QAction(tr("New group..."), parent), parentGroup(parentGroup) {
    connect(this, SIGNAL(triggered()), this, SLOT(createGroup()));
}

CreateChildDockAction::~CreateChildDockAction() = default;

void CreateChildDockAction::createGroup() {
    QString name;
    for (;;) {
        bool accepted = false;
        // The last input goes back in as the initial text, so a refused name can be corrected
        // instead of retyped.
        name = QInputDialog::getText(nullptr, text(), tr("Enter group name"), QLineEdit::Normal, name, &accepted,
                                     Qt::WindowFlags(), Qt::ImhNone);
        if (!accepted)
            return;
        // Checked against the whole tree, not only the parent's subtree.
        const QString error = parentGroup->topLevelGroup()->checkGroupName(name);
        // An empty name is an error here too, so confirming an empty box asks again, and
        // cancelling is the way out without a group.
        if (!error.isEmpty()) {
            QMessageBox::critical(nullptr, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton);
            continue;
        }
        // addChildGroup refuses, after telling the user, a name that a panel
        // of the tree has; then the name is asked for again.
        mvx::CDockAreaWidget* insertArea = nullptr;
        if (parentGroup->addChildGroup(name, insertArea))
            return;
    }
}

DestroyGroupAction::DestroyGroupAction(DockInDockWidget* targetGroup, QObject* parent)
    : QAction(tr("Destroy %1").arg(targetGroup->groupManager()->hostObjectName()), parent),
      targetGroup(targetGroup) {
    connect(this, SIGNAL(triggered()), this, SLOT(destroyGroup()));
}

DestroyGroupAction::~DestroyGroupAction() = default;

void DestroyGroupAction::destroyGroup() {
    // When this succeeds the group is deleted, so targetGroup must not be used after the call.
    targetGroup->topLevelGroup()->dissolveGroup(targetGroup);
}

MoveDockWidgetAction::MoveDockWidgetAction(mvx::CDockWidget* dockWidget, DockInDockManager* targetManager,
                                           QObject* parent)
    : QAction(parent), movedDockWidget(dockWidget), targetManager(targetManager) {
    setText(targetManager->hostWidget()->isRootGroup() ? tr("To top")
                                                        : tr("To %1").arg(targetManager->hostObjectName()));
    connect(this, SIGNAL(triggered()), this, SLOT(move()));
}

MoveDockWidgetAction::~MoveDockWidgetAction() = default;

void MoveDockWidgetAction::move() {
    DockInDockManager::moveDockWidget(movedDockWidget, targetManager);
}

} // namespace QtMvxUtl
