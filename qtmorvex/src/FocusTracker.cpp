#include "FocusTracker_p.h"

#include "DockAreaWidget.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidgetTab.h"

namespace mvx::internal {

void FocusTracker::setFocused(CDockWidget* focused) {
    if (focused == focusedDockWidget)
        return;
    CDockWidget* previous = focusedDockWidget;
    focusedDockWidget = focused;
    if (d->flags.testFlag(CDockManager::FocusHighlighting)) {
        if (previous)
            markFocused(previous, false);
        if (focused)
            markFocused(focused, true);
    }
    Q_EMIT d->q->focusedDockWidgetChanged(previous, focused);
}

void FocusTracker::onFocusChanged(QWidget* now) {
    CDockWidget* focused = nullptr;
    for (QWidget* widget = now; widget && !focused; widget = widget->parentWidget()) {
        auto* dockWidget = qobject_cast<CDockWidget*>(widget);
        if (dockWidget && d->isRegistered(dockWidget))
            focused = dockWidget;
    }
    // Focus leaving for a menu or another application keeps the mark, and
    // so does a focus that is nowhere for a moment, while the widget that
    // had it moves to another area or window.
    if (focused && !holdingFocus)
        setFocused(focused);
}

void FocusTracker::markFocused(CDockWidget* dockWidget, bool focused) {
    dockWidget->tabWidget()->setFocusedState(focused);
    if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
        area->setFocusedState(focused);
}

} // namespace mvx::internal
