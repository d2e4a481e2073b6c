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
class DockAreaWidgetPrivate;

/// A tabbed area: a title bar with one tab per open dock widget and the
/// current dock widget's content below it. The view of an area of the
/// manager's layout; changes go through the manager. The manager's view
/// factory (CDockViewFactory) makes the areas, so that an application can
/// give them a subclass of its own.
class MVX_EXPORT CDockAreaWidget : public QFrame {
    Q_OBJECT
public:
    /// For CDockViewFactory::createDockArea() and its overrides: the layout
    /// of dockManager places the area, in parent at first.
    CDockAreaWidget(CDockManager* dockManager, CDockContainerWidget* parent);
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
    DockAreaWidgetPrivate* d;
};

} // namespace mvx
