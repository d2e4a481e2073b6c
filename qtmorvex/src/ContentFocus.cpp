/*
 * Finds the widget that should take the keyboard focus for a dock widget, then activates its
 * window and focuses it.
 */
#include "ContentFocus.h"

#include "DockWidget.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace mvx::internal {

void focusContent(CDockWidget* dockWidget) {
    if (!dockWidget || dockWidget->isClosed())
        return;
    QWidget* content = dockWidget->widget() ? dockWidget->widget() : dockWidget;
    if (!content->focusProxy() && !(content->focusPolicy() & Qt::TabFocus)) {
        const QList<QWidget*> children = content->findChildren<QWidget*>();
        const auto reachable = std::find_if(children.cbegin(), children.cend(), [content](const QWidget* child) {
            // isVisibleTo leaves out ancestors above the content, so a child qualifies even while
            // the window is still hidden.
            return (child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(content);
        });
        // With no match, the focus request still goes to the content itself.
        if (reachable != children.cend())
            content = *reachable;
    }
    if (QWidget* window = content->window(); window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    content->setFocus(Qt::OtherFocusReason);
}

} // namespace mvx::internal
