#pragma once

#include "Export.h"

#include <QtWidgets/QFrame>

class QAbstractButton;

namespace mvx {

class CDockAreaWidget;
class CDockWidget;
class DockWidgetTabPrivate;

/// The tab of one dock widget in its area's title bar: icon, title and, by the
/// manager's flags, a close button. It travels with its dock widget, which
/// owns it and makes it through a view factory (CDockViewFactory, see
/// CDockWidget::tabWidget()). It takes the focus by Tab, and
/// accessibility tools name it by the dock widget's title.
class MVX_EXPORT CDockWidgetTab : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool activeTab READ isActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool focused READ isFocused NOTIFY focusedChanged)
public:
    /// For CDockViewFactory::createDockWidgetTab() and its overrides: the tab
    /// of dockWidget, which takes it.
    explicit CDockWidgetTab(CDockWidget* dockWidget, QWidget* parent = nullptr);
    ~CDockWidgetTab() override;

    CDockWidget* dockWidget() const;
    /// The area of its dock widget, or null.
    CDockAreaWidget* dockAreaWidget() const;
    /// Owned by the tab; hidden when the flags or the features want none.
    QAbstractButton* closeButton() const;

    /// True for the tab of its area's current dock widget.
    bool isActiveTab() const;
    /// True while its dock widget holds the focus (with FocusHighlighting).
    bool isFocused() const;
    /// The title shown.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// Pressed with the left button.
    void clicked();
    /// The close button, a middle click (by the flags) or the menu asks to close.
    void closeRequested();
    void doubleClicked();
    /// The mouse moved past the drag distance with the left button held.
    void dragStartRequested(const QPoint& globalPressPos);
    void activeTabChanged(bool active);
    void focusedChanged(bool focused);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Offers Float, Auto-Hide (when the areas have pin buttons), Close and
    /// Close Others for the tab's dock widget.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Left and Right move the focus to the neighbouring tab, Enter and
    /// Space make the tab's dock widget current, Alt+Down opens the tabs menu.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    DockWidgetTabPrivate* d;
};

} // namespace mvx
