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

class DockManagerPrivate;

namespace internal {
class AutoHideControl;
class LayoutController;
class LayoutViews;
}

/// A tree of splitters whose leaves are dock areas: the view of one tree of
/// the manager's layout. The dock manager is the container of its window;
/// every floating window holds a container of its own.
class MVX_EXPORT CDockContainerWidget : public QFrame {
    Q_OBJECT
public:
    /// Made by the library only (the manager, floating windows); an
    /// application does not construct one.
    CDockContainerWidget(CDockManager* dockManager, QWidget* parent);
    ~CDockContainerWidget() override;

    /// The manager whose layout the container shows.
    CDockManager* dockManager() const;
    /// True for the container of a floating window.
    bool isFloating() const;
    /// The floating window holding the container, or null for the manager.
    CFloatingDockContainer* floatingWidget() const;

    /// Docked areas in layout order: depth-first through the splitter tree,
    /// first child first. Out of range: null.
    int dockAreaCount() const;
    CDockAreaWidget* dockArea(int index) const;
    QList<CDockAreaWidget*> dockAreas() const; ///< all of dockArea(i), in that order
    /// The areas that show at least one open dock widget.
    QList<CDockAreaWidget*> openedDockAreas() const;
    /// The dock widgets of all its areas, closed ones included.
    QList<CDockWidget*> dockWidgets() const;

    /// The visible area under a point, or null.
    CDockAreaWidget* dockAreaAt(const QPoint& globalPos) const;
    /// The top of the splitter tree: an area, a splitter, or null when empty.
    QWidget* rootWidget() const;

Q_SIGNALS:
    /// Areas came or went with a layout change.
    void dockAreasAdded();
    void dockAreasRemoved();
    /// An area was shown (its first dock widget opened) or hidden.
    void dockAreaViewToggled(mvx::CDockAreaWidget* dockArea, bool open);

protected:
    bool event(QEvent* event) override;

private:
    friend class CDockManager;
    friend class DockManagerPrivate;
    friend class internal::LayoutController;
    friend class internal::AutoHideControl;
    friend class CFloatingDockContainer;
    friend class internal::LayoutViews;
    void setRootWidget(QWidget* root);
    // A strip along an edge, around the tree.
    void setSideBar(SideBarLocation location, QWidget* sideBar);
    // Where the tree lies, in the container's coordinates.
    QRect treeRect() const;
    void setDockAreas(const QList<CDockAreaWidget*>& areas);
    void setFloatingWidget(CFloatingDockContainer* floatingWidget);
    void updateTitleBars();
    void applyPendingSplitterSizes();
    struct Private;
    Private* d;
};

} // namespace mvx
