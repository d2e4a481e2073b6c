/*
 * Paints one side bar tab and turns clicks, keys and drags into actions on its dock widget. A
 * press is handed to the drag source, a move may start a drag, and a release toggles the auto-hide
 * panel unless a drag began in between. Size and painting share one scheme: the content is laid
 * out as if horizontal, then turned for the left and right bars. The dock widget may vanish before
 * the tab, so painting and input check the pointer before using it.
 */
#include "SideBarTab_p.h"

#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "FocusFrame.h"
#include "SideBar_p.h"
#include "WidgetDisposal.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

namespace mvx::internal {

namespace {

constexpr int Padding = 6;

} // namespace

SideBarTab::SideBarTab(CDockWidget* dockWidget, SideBarLocation location, QWidget* parent)
    : QFrame(parent), m_dockWidget(dockWidget), m_location(location) {
    setObjectName(QStringLiteral("sideBarTab"));
    // Reached by Tab; Space or Enter slides its panel out or back.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(dockWidget->windowTitle());
    setAccessibleName(dockWidget->windowTitle());
    // Makes Qt repaint the tab as the mouse enters and leaves, which the underMouse() fill in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

void SideBarTab::setLocation(SideBarLocation location) {
    m_location = location;
    // The size hint swaps width and height between side bars and top or bottom ones, so the parent
    // layout must ask again.
    updateGeometry();
    update();
}

void SideBarTab::setActiveTab(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    update();
}

bool SideBarTab::isVertical() const {
    return m_location == SideBarLocation::Left || m_location == SideBarLocation::Right;
}

QSize SideBarTab::sizeHint() const {
    const QString title = m_dockWidget ? m_dockWidget->windowTitle() : QString();
    const int iconSize = m_dockWidget && !m_dockWidget->icon().isNull()
                             ? style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + Padding
                             : 0;
    // A title 80 wide in a font 16 high gives 80 + 2 * 6 = 92 by 28, or 28 by 92 on a vertical
    // bar; an icon of 16 adds 16 + 6 to the length.
    const QSize along(fontMetrics().horizontalAdvance(title) + iconSize + 2 * Padding,
                      fontMetrics().height() + 2 * Padding);
    return isVertical() ? along.transposed() : along;
}

void SideBarTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hovered = underMouse();
    if (m_active || hovered) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlpha(m_active ? 90 : 40);
        painter.fillRect(rect(), fill);
    }
    // The accent line faces the layout.
    const SideBarLocation edge = visualSideBarLocation(m_location, layoutDirection());
    painter.fillRect(edge == SideBarLocation::Left    ? QRect(width() - 2, 0, 2, height())
                     : edge == SideBarLocation::Right ? QRect(0, 0, 2, height())
                     : edge == SideBarLocation::Top   ? QRect(0, height() - 2, width(), 2)
                                                      : QRect(0, 0, width(), 2),
                     palette().color(m_active ? QPalette::Highlight : QPalette::Mid));
    paintFocusFrame(&painter, this, rect().adjusted(2, 2, -2, -2));
    if (!m_dockWidget)
        return;
    // Along the left and right bars the title reads downwards.
    if (isVertical()) {
        // Together these map (x, y) to (width - y, x): on a tab 28 by 92, the origin lands in the
        // top right corner and x runs down the 92. The fill, accent line and focus frame come
        // earlier because they use unturned coordinates.
        painter.translate(width(), 0);
        painter.rotate(90);
    }
    const QRect along = isVertical() ? QRect(0, 0, height(), width()) : rect();
    QRect text = along.adjusted(Padding, 0, -Padding, 0);
    if (const QIcon icon = m_dockWidget->icon(); !icon.isNull()) {
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        icon.paint(&painter, QRect(text.left(), (along.height() - extent) / 2, extent, extent));
        text.setLeft(text.left() + extent + Padding);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_dockWidget->windowTitle());
}

void SideBarTab::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or Alt
    // held the key goes to the base class.
    const bool toggles =
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (!toggles || !m_dockWidget || !m_dockWidget->dockManager()) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    EventScope scope(this);
    DockManagerPrivate::get(m_dockWidget->dockManager())->toggleAutoHidePanel(m_dockWidget);
}

void SideBarTab::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_drag.press(event);
    // Cleared on each press, so that a click after a drag toggles again.
    m_dragged = false;
}

void SideBarTab::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag.follows(event) || !m_dockWidget || !m_drag.starts(event))
        return;
    m_dragged = true;
    m_drag.start(DragItem::forDockWidget(m_dockWidget), event->globalPosition().toPoint());
}

void SideBarTab::mouseReleaseEvent(QMouseEvent* event) {
    if (m_drag.release(event))
        return;
    event->accept();
    // The tab goes when its dock widget leaves the side bar.
    EventScope scope(this);
    // Letting go outside the tab abandons the click.
    if (event->button() == Qt::LeftButton && !m_dragged && m_dockWidget && m_dockWidget->dockManager() &&
        rect().contains(event->position().toPoint()))
        DockManagerPrivate::get(m_dockWidget->dockManager())->toggleAutoHidePanel(m_dockWidget);
}

} // namespace mvx::internal
