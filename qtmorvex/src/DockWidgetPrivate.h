#pragma once

#include "ContentSlot_p.h"
#include "DockWidget.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>

#include <optional>

class QVBoxLayout;

namespace mvx {

struct CDockWidget::Private {
    QVBoxLayout* layout = nullptr;
    std::optional<internal::ContentSlot> content; // made with the layout
    QPointer<CDockWidgetTab> tab;      // lives in the title bar while docked
    QAction* toggleViewAction = nullptr;
    QPointer<CDockManager> manager;
    QPointer<CDockAreaWidget> area;
    QIcon icon;
    CDockWidget::DockWidgetFeatures features = CDockWidget::AllDockWidgetFeatures;
    // A dock widget is closed while it shows in no area.
    bool closed = true;
    bool reportedClosed = true;
    bool reportedFloating = false;
};

} // namespace mvx
