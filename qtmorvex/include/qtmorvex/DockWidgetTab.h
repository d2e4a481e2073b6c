#pragma once

#include "Export.h"

#include <QtWidgets/QFrame>

class QAbstractButton;

namespace mvx {

class CDockAreaWidget;
class CDockWidget;

// The tab of one dock widget in its area's title bar: icon, title and, by the
// manager's flags, a close button. It travels with its dock widget.
class MVX_EXPORT CDockWidgetTab : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool activeTab READ isActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool focused READ isFocused NOTIFY focusedChanged)
public:
    explicit CDockWidgetTab(CDockWidget* dockWidget, QWidget* parent = nullptr);
    ~CDockWidgetTab() override;

    CDockWidget* dockWidget() const;
    CDockAreaWidget* dockAreaWidget() const;
    QAbstractButton* closeButton() const;

    bool isActiveTab() const;
    bool isFocused() const;
    QString text() const;

Q_SIGNALS:
    void clicked();
    void closeRequested();
    void doubleClicked();
    // The mouse moved past the drag distance with the left button held.
    void dragStartRequested(const QPoint& globalPressPos);
    void activeTabChanged(bool active);
    void focusedChanged(bool focused);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Offers Detach, Close and Close Others for the tab's dock widget.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CDockAreaTitleBar;
    friend class CDockManager;
    friend class CDockWidget;
    void setActiveTab(bool active);
    void setFocusedState(bool focused);
    void updateContent();
    void updateCloseButton();
    void moveAlongTheBar(const QPoint& globalPos);
    struct Private;
    Private* d;
};

} // namespace mvx
