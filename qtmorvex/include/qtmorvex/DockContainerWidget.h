#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QFrame>

namespace mvx {

class CDockAreaWidget;
class CDockManager;
class CDockWidget;
class CFloatingDockContainer;

// A tree of splitters whose leaves are dock areas. The dock manager is the
// container of its window; every floating window holds a container of its own.
class MVX_EXPORT CDockContainerWidget : public QFrame {
    Q_OBJECT
public:
    CDockContainerWidget(CDockManager* dockManager, QWidget* parent);
    ~CDockContainerWidget() override;

    CDockManager* dockManager() const;
    bool isFloating() const;
    CFloatingDockContainer* floatingWidget() const;

    // Docked areas in layout order: depth-first through the splitter tree,
    // first child first. Out of range: null.
    int dockAreaCount() const;
    CDockAreaWidget* dockArea(int index) const;
    QList<CDockAreaWidget*> openedDockAreas() const;
    QList<CDockWidget*> dockWidgets() const;

Q_SIGNALS:
    void dockAreasAdded();
    void dockAreasRemoved();
    void dockAreaViewToggled(CDockAreaWidget* dockArea, bool open);

protected:
    bool event(QEvent* event) override;

private:
    friend class CDockAreaWidget;
    friend class CDockManager;
    friend class CDockWidget;
    friend class CFloatingDockContainer;
    struct Private;
    Private* d;
};

} // namespace mvx
