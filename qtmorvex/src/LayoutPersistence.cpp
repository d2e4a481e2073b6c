/*
 * Restores a saved layout: the bytes are decoded, dock widgets the manager lacks are made by the
 * factory and registered, and the whole layout is then replaced in one operation. The signals
 * frame this, with restoringState before anything changes and stateRestored last.
 */
#include "LayoutPersistence_p.h"

#include "DockManager_p.h"
#include "DockWidget.h"
#include "LayoutStateCodec.h"

namespace mvx::internal {

namespace op = model::op;

bool LayoutPersistence::restoreState(const QByteArray& state, int version, const QString& undoText) {
    QString error;
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(state, version, &error);
    // Returning here comes before any signal, new dock widget or operation, which is why the
    // layout stays as it was.
    if (!decoded) {
        qWarning("mvx::CDockManager::restoreState: %s; the layout was left unchanged", qUtf8Printable(error));
        return false;
    }
    Q_EMIT d->q->restoringState();
    // Must come before the Replace below, since registeredNames() is read there and has to include
    // the dock widgets just made.
    const QList<CDockWidget*> made = makeMissing(decoded->dockWidgetNames());
    d->applyOperation(
        {op::Replace{model::LayoutModel::fromState(*decoded, d->layout, d->controller.registeredNames())}, undoText});
    if (d->q->window()->isVisible())
        d->floating.raiseFloatingWindows();
    // Announced only after the operation, when the layout has already been applied.
    for (CDockWidget* dockWidget : made)
        Q_EMIT d->q->dockWidgetAdded(dockWidget);
    Q_EMIT d->q->stateRestored();
    return true;
}

QList<CDockWidget*> LayoutPersistence::makeMissing(const QStringList& names) {
    QList<CDockWidget*> made;
    for (const QString& name : names) {
        if (!factory || d->controller.byName.contains(name))
            continue;
        CDockWidget* dockWidget = factory(name);
        if (!dockWidget)
            continue;
        // An unnamed dock widget takes the name asked for; one with a different name is refused
        // below, as the state could not find it by name.
        if (dockWidget->objectName().isEmpty())
            dockWidget->setObjectName(name);
        const QString refusal = dockWidget->objectName() != name
                                    ? QStringLiteral("it is named \"%1\"").arg(dockWidget->objectName())
                                    : d->refusalToAdd(CenterDockWidgetArea, dockWidget, nullptr);
        if (!refusal.isEmpty()) {
            qWarning("mvx::CDockManager: the dock widget made for \"%s\" was not taken: %s",
                     qUtf8Printable(name), qUtf8Printable(refusal));
            continue;
        }
        // A dock widget still registered with another manager is released there first, so that two
        // managers do not hold it at once.
        CDockManager* previous = dockWidget->dockManager();
        if (previous && previous != d->q && DockManagerPrivate::get(previous)->isRegistered(dockWidget))
            DockManagerPrivate::get(previous)->releaseDockWidget(dockWidget, d->q);
        d->registerDockWidget(dockWidget);
        made.append(dockWidget);
    }
    return made;
}

} // namespace mvx::internal
