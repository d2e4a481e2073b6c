/*
 * Climbs from the widget's parent, activating each layout, until an ancestor is hidden or has no
 * layout, or the window is done.
 */
#include "LayoutsAbove.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace mvx::internal {

void settleLayoutsAbove(const QWidget* widget) {
    for (QWidget* parent = widget->parentWidget(); parent && parent->isVisible() && parent->layout();
         parent = parent->parentWidget()) {
        parent->layout()->activate();
        if (parent->isWindow())
            break;
    }
}

} // namespace mvx::internal
