#pragma once

#include "DockWidgetArea.h"
#include "DragSource.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

namespace mvx {

class CDockWidget;

namespace internal {

// The tab of an auto-hidden dock widget on a side bar: its icon and title,
// turned along the left and right bars. A click slides its panel out or
// back, and so do Space and Enter while it has the focus; dragging it
// drags the dock widget.
class SideBarTab : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool activeTab READ isActiveTab)
public:
    SideBarTab(CDockWidget* dockWidget, SideBarLocation location, QWidget* parent);

    CDockWidget* dockWidget() const { return m_dockWidget; }
    void setLocation(SideBarLocation location);
    bool isActiveTab() const { return m_active; }
    void setActiveTab(bool active);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isVertical() const;

    QPointer<CDockWidget> m_dockWidget;
    SideBarLocation m_location;
    bool m_active = false;
    bool m_dragged = false;
    DragSource m_drag{this};
};

} // namespace internal
} // namespace mvx
