#pragma once

#include "Export.h"

#include <QtWidgets/QFrame>

class QMenu;
class QToolButton;

namespace mvx {

class CDockAreaWidget;
class CDockWidgetTab;
class DockAreaTitleBarPrivate;

/// The top row of a dock area: the tabs of its open dock widgets, then the
/// tabs-menu, undock and close buttons that the manager's flags ask for.
/// The manager's view factory (CDockViewFactory) makes one for each area;
/// a subclass of an application's can add widgets of its own. Ctrl+Tab and
/// Ctrl+Shift+Tab in an area cycle its open dock widgets; the buttons take
/// the focus by Tab, and Space opens the tabs menu.
class MVX_EXPORT CDockAreaTitleBar : public QFrame {
    Q_OBJECT
public:
    /// For CDockViewFactory::createDockAreaTitleBar() and its overrides: the
    /// title bar of parent, which places it.
    explicit CDockAreaTitleBar(CDockAreaWidget* parent);
    ~CDockAreaTitleBar() override;

    CDockAreaWidget* dockAreaWidget() const;
    /// The buttons and the menu are owned by the title bar; one that the
    /// flags hide is made, hidden, when first asked for here.
    QToolButton* tabsMenuButton() const;
    QToolButton* undockButton() const;
    QToolButton* autoHideButton() const;
    QToolButton* closeButton() const;
    /// Filled with the open dock widgets each time it shows.
    QMenu* tabsMenu() const;

    /// The tabs in tab order, those of closed dock widgets (hidden) included.
    int tabCount() const;
    /// Out of range: null.
    CDockWidgetTab* tab(int index) const;

    /// Puts a widget of the application's in the bar, after the tabs and
    /// the widgets added before, ahead of the library's buttons; the bar
    /// takes ownership. For subclasses that a view factory makes.
    void addWidget(QWidget* widget);

Q_SIGNALS:
    /// The mouse moved past the drag distance with the left button held.
    void dragStartRequested(const QPoint& globalPressPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    DockAreaTitleBarPrivate* d;
};

} // namespace mvx
