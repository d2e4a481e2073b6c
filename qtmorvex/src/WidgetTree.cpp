/*
 * Climbs the parent chain from a widget to look for another; a null widget lies in nothing.
 */
#include "WidgetTree.h"

#include <QtWidgets/QWidget>

namespace mvx::internal {

bool isSameOrInside(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

} // namespace mvx::internal
