#include "FocusTracker_p.h"

#include "DockAreaWidget_p.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidgetTab_p.h"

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
    DockWidgetTabPrivate::get(dockWidget->tabWidget())->setFocusedState(focused);
    if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
        DockAreaWidgetPrivate::get(area)->setFocusedState(focused);
}

} // namespace mvx::internal
