#pragma once

#include "DockWidgetArea.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace mvx {

class CDockAreaWidget;

namespace internal {

// Where a dock widget lay before it was floated, so docking it back puts it
// there again: as a tab of an area that still exists, or beside the widget
// (area or splitter) that was its neighbour. Both are weak: a place that has
// gone since falls back to the manager's last area.
struct DockBackPlace {
    QPointer<CDockAreaWidget> tabArea;
    int tabIndex = -1;
    QPointer<QWidget> sibling;
    DockWidgetArea side = NoDockWidgetArea;
};

} // namespace internal
} // namespace mvx
