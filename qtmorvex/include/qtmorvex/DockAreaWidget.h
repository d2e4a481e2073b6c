#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QFrame>

namespace mvx {

class CDockAreaTitleBar;
class CDockContainerWidget;
class CDockManager;
class CDockWidget;

namespace internal {
class LayoutViews;
}

// A tabbed area: a title bar with one tab per open dock widget and the
// current dock widget's content below it. The view of an area of the
// manager's layout, made by the library only: applications never construct
// one, and changes go through the manager.
class MVX_EXPORT CDockAreaWidget : public QFrame {
    Q_OBJECT
public:
    ~CDockAreaWidget() override;

    CDockManager* dockManager() const;
    CDockContainerWidget* dockContainer() const;
    CDockAreaTitleBar* titleBar() const;

    QList<CDockWidget*> dockWidgets() const; // all, closed ones included, in tab order
    QList<CDockWidget*> openedDockWidgets() const;
    int dockWidgetsCount() const;
    int openDockWidgetsCount() const;
    CDockWidget* dockWidget(int index) const;
    int indexOf(CDockWidget* dockWidget) const;

    CDockWidget* currentDockWidget() const;
    int currentIndex() const;
    void setCurrentDockWidget(CDockWidget* dockWidget);
    void setCurrentIndex(int index);

    // Closes every dock widget of the area, or only the current one when the
    // manager was created with DockAreaCloseButtonClosesTab.
    void closeArea();
    // Floats the whole area in a window of its own.
    void setFloating();
    // True when the area is all that its floating window shows.
    bool isAloneInFloatingWindow() const;

    // Which part of the area lies under a point: an edge (Left, Right, Top,
    // Bottom), the middle (Center), or none when the point is outside.
    DockWidgetArea areaSideAt(const QPoint& globalPos) const;

Q_SIGNALS:
    void currentChanging(int index);
    void currentChanged(int index);
    void viewToggled(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CDockContainerWidget;
    friend class CDockManager;
    friend class CDockWidget;
    friend class internal::LayoutViews;
    CDockAreaWidget(CDockManager* dockManager, CDockContainerWidget* parent);
    quint32 nodeId() const;
    void setNodeId(quint32 id);
    // Shows exactly these dock widgets, in this order, with current in front.
    void syncDockWidgets(const QList<CDockWidget*>& dockWidgets, CDockWidget* current);
    void insertDockWidget(int index, CDockWidget* dockWidget);
    // Takes the dock widget out and gives it to newParent. Each reparenting
    // restyles the dock widget's whole subtree, so callers that know its
    // next parent pass it.
    void removeDockWidget(CDockWidget* dockWidget, QWidget* newParent);
    void showCurrent(CDockWidget* dockWidget);
    void updateTitleBar();
    void setFocusedState(bool focused);
    struct Private;
    Private* d;
};

} // namespace mvx
