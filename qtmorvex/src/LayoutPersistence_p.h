#pragma once

#include "DockManager.h"
#include "PerspectiveStore.h"

namespace mvx {

class DockManagerPrivate;

namespace internal {

// A manager's saved layouts: restoring one, with dock widgets made for the
// names it has and the manager lacks, and the named perspectives.
class LayoutPersistence {
public:
    explicit LayoutPersistence(DockManagerPrivate* d) : d(d) {}

    CPerspectiveStore perspectives;
    CDockManager::DockWidgetFactory factory;

    bool restoreState(const QByteArray& state, int version, const QString& undoText);

private:
    // The factory's dock widgets for the names of a state that the manager
    // lacks, registered so that the state places them.
    QList<CDockWidget*> makeMissing(const QStringList& names);

    DockManagerPrivate* const d;
};

} // namespace internal
} // namespace mvx
