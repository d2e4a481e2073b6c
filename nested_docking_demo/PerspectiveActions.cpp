/*
 * Menu entries that open or forget one perspective, which the group's perspectives manager looks
 * up by name when the entry is triggered.
 */
#include "PerspectiveActions.h"

#include "DockInDockWidget.h"
#include "PerspectivesManager.h"

namespace QtMvxUtl {

LoadPerspectiveAction::LoadPerspectiveAction(QObject* parent, const QString& perspectiveName,
                                             DockInDockWidget& group)
    : QAction(perspectiveName, parent), perspectiveName(perspectiveName), group(&group) {
    connect(this, SIGNAL(triggered()), this, SLOT(load()));
}

LoadPerspectiveAction::~LoadPerspectiveAction() = default;

void LoadPerspectiveAction::load() {
    // Nothing opens if the manager no longer has the name, or if one of its group layouts is
    // missing or damaged.
    group->perspectivesManager()->openPerspective(perspectiveName, *group);
}

RemovePerspectiveAction::RemovePerspectiveAction(QObject* parent, const QString& perspectiveName,
                                                 DockInDockWidget& group)
    : QAction(perspectiveName, parent), perspectiveName(perspectiveName), group(&group) {
    connect(this, SIGNAL(triggered()), this, SLOT(remove()));
}

RemovePerspectiveAction::~RemovePerspectiveAction() = default;

void RemovePerspectiveAction::remove() {
    // Only the manager's record goes now; the index file still lists the perspective until
    // savePerspectives next succeeds.
    group->perspectivesManager()->removePerspective(perspectiveName);
}

} // namespace QtMvxUtl
