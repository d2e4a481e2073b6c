#pragma once

#include "DockWidget.h"
#include "DockWidgetArea.h"
#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QFrame>

namespace mvx {

class CDockAreaTitleBar;
class CDockContainerWidget;
class CDockManager;
class CDockWidget;

class DockManagerPrivate;

namespace internal {
class FloatingWindows;
class FocusTracker;
class LayoutController;
class LayoutViews;
}

/// A tabbed area: a title bar with one tab per open dock widget and the
/// current dock widget's content below it. The view of an area of the
/// manager's layout, made by the library only: applications never construct
/// one, and changes go through the manager.
class MVX_EXPORT CDockAreaWidget : public QFrame {
    Q_OBJECT
public:
    ~CDockAreaWidget() override;

    /// The manager whose layout the area shows.
    CDockManager* dockManager() const;
    /// The container the area lies in: the manager or a floating window's.
    CDockContainerWidget* dockContainer() const;
    /// Owned by the area.
    CDockAreaTitleBar* titleBar() const;

    QList<CDockWidget*> dockWidgets() const; ///< all, closed ones included, in tab order
    QList<CDockWidget*> openedDockWidgets() const;
    int dockWidgetsCount() const;
    int openDockWidgetsCount() const;
    /// Out of range: null.
    CDockWidget* dockWidget(int index) const;
    /// -1 when the dock widget is not in the area.
    int indexOf(CDockWidget* dockWidget) const;

    /// The dock widget shown, or null when none of the area's is open.
    CDockWidget* currentDockWidget() const;
    int currentIndex() const;
    /// Shows an open dock widget of the area; others are ignored. One undo
    /// step per run of switches.
    void setCurrentDockWidget(CDockWidget* dockWidget);
    void setCurrentIndex(int index);

    /// Closes every dock widget of the area, or only the current one when the
    /// manager was created with DockAreaCloseButtonClosesTab; dock widgets
    /// that are not DockWidgetClosable stay open.
    void closeArea();
    /// Floats the whole area in a window of its own, unless one of its dock
    /// widgets is not DockWidgetFloatable.
    void setFloating();
    /// True when the area is all that its floating window shows.
    bool isAloneInFloatingWindow() const;
    /// The features that every dock widget of the area has, closed ones
    /// included; all of them for an empty area.
    CDockWidget::DockWidgetFeatures features() const;

    /// Which part of the area lies under a point: an edge (Left, Right, Top,
    /// Bottom), the middle (Center), or none when the point is outside.
    DockWidgetArea areaSideAt(const QPoint& globalPos) const;

Q_SIGNALS:
    /// Around a change of the current dock widget, with its new index.
    void currentChanging(int index);
    void currentChanged(int index);
    /// The area was shown or hidden.
    void viewToggled(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CDockContainerWidget;
    friend class CDockManager;
    friend class DockManagerPrivate;
    friend class internal::LayoutController;
    friend class internal::FocusTracker;
    friend class internal::FloatingWindows;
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
    // Ctrl+Tab and Ctrl+Shift+Tab step through the open dock widgets.
    void addCycleShortcuts();
    void cycleCurrentDockWidget(int step);
    struct Private;
    Private* d;
};

} // namespace mvx
