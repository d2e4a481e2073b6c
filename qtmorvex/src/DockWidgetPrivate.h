#pragma once

#include "DockWidget.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>

class QScrollArea;
class QVBoxLayout;

namespace mvx {

struct CDockWidget::Private {
    QVBoxLayout* layout = nullptr;
    QPointer<QWidget> widget;
    QScrollArea* scrollArea = nullptr; // our wrapper around widget, or null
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
