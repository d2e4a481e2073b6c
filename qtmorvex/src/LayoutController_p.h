#pragma once

#include "DockWidgetArea.h"
#include "LayoutChange_p.h"
#include "RenameHistory_p.h"
#include "model/LayoutModel_p.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QObject;
class QUndoStack;

namespace mvx {

class CDockAreaWidget;
class CDockManager;
class CDockSplitter;
class CDockWidget;
class DockManagerPrivate;

namespace internal {

// The registry of a manager's dock widgets by name, and the one way its
// layout changes: operations applied to the model, the views following,
// undo steps pushed and replayed. Dock widgets that an undo took out, or
// that came from another manager, are kept here too.
class LayoutController {
public:
    explicit LayoutController(DockManagerPrivate* d);

    QUndoStack* undoStack = nullptr;
    RenameHistory renames;
    QList<CDockWidget*> dockWidgets; // registered, in the order they came
    QHash<QString, CDockWidget*> byName;
    // The same in name order, handed out as dockWidgetsMap() without a copy.
    QMap<QString, CDockWidget*> inNameOrder;
    QHash<const CDockWidget*, QString> nameOf; // as the layout knows it

    bool isRegistered(const CDockWidget* dockWidget) const;
    QString refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                         const CDockAreaWidget* targetArea) const;
    void registerDockWidget(CDockWidget* dockWidget);
    void unregisterDockWidget(CDockWidget* dockWidget);
    QStringList registeredNames() const;
    void onDockWidgetRenamed(CDockWidget* dockWidget);
    // The one way the layout changes: the operation is validated and
    // applied to the model, the widgets follow, and a named change becomes
    // an undo step. Returns the area the operation left a dock widget in,
    // or null.
    CDockAreaWidget* applyOperation(const LayoutChange& change);
    // Replaces the layout by one an undo or redo gives back.
    void replayLayout(const model::LayoutModel& layout);
    void refreshViews();
    // A handle the user lets go of resizes the split in the model.
    void watchSplitter(CDockSplitter* splitter, quint32 nodeId);
    void setCurrentDockWidget(CDockAreaWidget* area, CDockWidget* dockWidget);
    void closeDockArea(CDockAreaWidget* area);
    void closeDockWidgets(const QList<CDockWidget*>& dockWidgets);
    void toggleDockWidget(CDockWidget* dockWidget, bool open);
    void moveTab(CDockWidget* dockWidget, int index);
    bool isAloneInFloatingWindow(const CDockWidget* dockWidget) const;
    bool isAreaAloneInFloatingWindow(const CDockAreaWidget* area) const;
    void dockWidgetDestroyed(CDockWidget* dockWidget);

    // A dock widget that left the manager is closed, and focused no more.
    void closeLeaving(CDockWidget* dockWidget);
    // The set-aside dock widgets that a layout names again, registered once
    // more, unless another dock widget took the name meanwhile; one that an
    // undo gave back to its former manager comes from there again.
    QList<CDockWidget*> takeBack(const QStringList& named);
    // A dock widget of another manager becomes this one's; that manager is
    // remembered with the place it had there.
    void takeFrom(CDockManager* from, CDockWidget* dockWidget);
    // A floating window deleted from outside loses its dock widgets no
    // more than one the user closes: they stay, closed, in a new view of
    // that window; those that may not be closed show in it.
    void keepDockWidgetsOf(QObject* window);

private:
    // Dock widgets dropped here from another manager, and the place each
    // had there: an undo of the drop gives them back.
    struct Origin {
        QPointer<CDockWidget> dockWidget;
        QPointer<CDockManager> manager;
        model::Place place;
    };

    const Origin* originOf(const CDockWidget* dockWidget) const;
    // The manager a dock widget came from, while it lives and can take it back.
    static CDockManager* formerManager(const Origin& origin);
    // A dock widget that came from a manager gone meanwhile stays here,
    // closed, rather than be lost.
    bool isStranded(const CDockWidget* dockWidget) const;
    // Back to the manager it came from, where it lay there; it stays set
    // aside here for a redo that brings it again.
    void giveBack(CDockWidget* dockWidget);
    // Out of the manager, kept hidden for a redo, like one never added.
    void putAside(CDockWidget* dockWidget);

    DockManagerPrivate* const d;
    // Dock widgets an undo took out of the layout: kept, hidden, for the
    // redo that brings them back.
    QList<QPointer<CDockWidget>> setAside;
    QList<Origin> origins;
};

} // namespace internal
} // namespace mvx
