/*
 * Slides a pinned dock widget out over the layout from one edge and back in again. slideOut()
 * stores the dock widget, edge, size and room, from which outGeometry() and inGeometry() derive
 * the two rectangles the animation runs between. While the panel is out, an event filter on the
 * application and the focusChanged signal watch for Escape, a click elsewhere or focus leaving,
 * and these call slideIn(). Dragging the handle changes the size at once but reports it to the
 * manager only on release. m_out is the state that the handlers, the filter and the end of the
 * animation go by.
 */
#include "AutoHidePanel_p.h"

#include "ButtonText.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "SideBarTab_p.h"
#include "SideBar_p.h"
#include "StandardIcons.h"
#include "WidgetDisposal.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace mvx::internal {

namespace {

constexpr int HandleWidth = 5;
constexpr int MinimumSize = 60;

// True where the panel's size is a width. Mirroring only swaps Left and Right, so the answer is
// the same for the stored location and for the visual edge.
bool isHorizontalEdge(SideBarLocation location) {
    return location == SideBarLocation::Left || location == SideBarLocation::Right;
}

QToolButton* panelButton(QWidget* parent, const QString& name, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // A click must not take the focus out of the dock widget.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    return button;
}

} // namespace

AutoHidePanel::AutoHidePanel(CDockManager* manager) : QFrame(manager), m_manager(manager) {
    setObjectName(QStringLiteral("autoHidePanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("autoHidePanelTitle"));
    m_pinButton = panelButton(this, QStringLiteral("autoHidePinButton"), pinIcon(this));
    m_closeButton = panelButton(this, QStringLiteral("autoHideCloseButton"), closeIcon(this));
    translateTexts();
    connect(m_pinButton, &QToolButton::clicked, this, [this] {
        EventScope scope(m_pinButton);
        // The lock is asked again at the click, because the button's enabled state is only as
        // fresh as the last updateButtons().
        if (m_dockWidget && !m_manager->isLayoutLocked())
            m_dockWidget->setAutoHide(false);
    });
    connect(m_closeButton, &QToolButton::clicked, this, [this] {
        EventScope scope(m_closeButton);
        if (m_dockWidget && !m_manager->isLayoutLocked())
            m_dockWidget->toggleView(false);
    });
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(8, 2, 2, 2);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_pinButton);
    titleRow->addWidget(m_closeButton);
    m_content = new QVBoxLayout(this);
    m_content->setContentsMargins(1, 1, 1, 1);
    m_content->setSpacing(0);
    m_content->addLayout(titleRow);
    m_handle = new QWidget(this);
    m_handle->setObjectName(QStringLiteral("autoHideResizeHandle"));
    // The handle is in no layout: animateTo() places it, and its mouse events are handled in
    // eventFilter().
    m_handle->installEventFilter(this);
    m_animation = new QPropertyAnimation(this, "geometry", this);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        // The animation also finishes after sliding out, so m_out decides whether to hide.
        if (!m_out)
            hide();
    });
    hide();
}

void AutoHidePanel::slideOut(CDockWidget* dockWidget, SideBarLocation location, int size, const QRect& room) {
    if (m_dockWidget && m_dockWidget != dockWidget) {
        m_content->removeWidget(m_dockWidget);
        m_dockWidget->hide();
    }
    m_dockWidget = dockWidget;
    m_location = location;
    m_size = size;
    m_room = room;
    m_title->setText(dockWidget->windowTitle());
    updateButtons();
    if (dockWidget->parentWidget() != this) {
        dockWidget->setParent(this);
        m_content->addWidget(dockWidget, 1);
    }
    dockWidget->show();
    m_handle->setCursor(isHorizontalEdge(location) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    // A panel that is already out keeps its filter and connection and only moves on to the new
    // geometry. Otherwise it starts as a thin strip at the edge, set before show() so that it
    // never appears at an older place.
    if (!m_out) {
        m_out = true;
        setGeometry(inGeometry(room));
        show();
        raise();
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &AutoHidePanel::onFocusChanged, Qt::UniqueConnection);
    }
    animateTo(outGeometry(room), false);
}

void AutoHidePanel::updateButtons() {
    m_pinButton->setEnabled(!m_manager->isLayoutLocked());
    m_closeButton->setEnabled(!m_manager->isLayoutLocked() && m_dockWidget &&
                              m_dockWidget->testFeature(CDockWidget::DockWidgetClosable));
}

void AutoHidePanel::slideIn() {
    if (!m_out)
        return;
    // Cleared before the animation starts, since the finished handler hides the panel only when
    // m_out is false. The filter and the connection go first too, so that focus changes caused by
    // hiding don't lead back here.
    m_out = false;
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    animateTo(inGeometry(m_room), true);
    DockManagerPrivate::get(m_manager)->autoHidePanelSlidIn();
}

// Puts the panel away at once, without a slide, and lets go of its dock widget. Unlike slideIn(),
// it does not call autoHidePanelSlidIn().
void AutoHidePanel::collapse() {
    m_animation->stop();
    if (m_dockWidget && m_dockWidget->parentWidget() == this)
        m_content->removeWidget(m_dockWidget);
    m_dockWidget = nullptr;
    if (m_out) {
        m_out = false;
        qApp->removeEventFilter(this);
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    }
    hide();
}

void AutoHidePanel::place(const QRect& room) {
    m_room = room;
    if (m_out && m_animation->state() != QAbstractAnimation::Running)
        setGeometry(outGeometry(room));
}

// m_location is the edge as the layout knows it; this is where it shows. It is worked out at each
// call, so it follows a change of the layout direction.
SideBarLocation AutoHidePanel::edge() const {
    return visualSideBarLocation(m_location, m_manager->layoutDirection());
}

void AutoHidePanel::setPanelSize(int size) {
    if (size == m_size)
        return;
    m_size = size;
    place(m_room);
}

QRect AutoHidePanel::outGeometry(const QRect& room) const {
    // m_size itself stays as it is, so a panel cut down by a small room gets its size back when
    // the room grows.
    const int size = qBound(MinimumSize, m_size, isHorizontalEdge(m_location) ? room.width() : room.height());
    switch (edge()) {
    case SideBarLocation::Left:
        return {room.left(), room.top(), size, room.height()};
    case SideBarLocation::Right:
        // QRect::right() is left + width - 1, hence the + 1: in a room 1000 wide from x = 0, a
        // size of 300 covers x = 700 to 999.
        return {room.right() - size + 1, room.top(), size, room.height()};
    case SideBarLocation::Top:
        return {room.left(), room.top(), room.width(), size};
    case SideBarLocation::Bottom:
        return {room.left(), room.bottom() - size + 1, room.width(), size};
    }
    return room;
}

// The outer rectangle shrunk to one pixel at its edge. A panel 300 wide at the left loses 299 on
// its right side; at the right, its left side moves by 299 instead.
QRect AutoHidePanel::inGeometry(const QRect& room) const {
    QRect out = outGeometry(room);
    switch (edge()) {
    case SideBarLocation::Left:
        return out.adjusted(0, 0, -out.width() + 1, 0);
    case SideBarLocation::Right:
        return out.adjusted(out.width() - 1, 0, 0, 0);
    case SideBarLocation::Top:
        return out.adjusted(0, 0, 0, -out.height() + 1);
    case SideBarLocation::Bottom:
        return out.adjusted(0, out.height() - 1, 0, 0);
    }
    return out;
}

// Starts from the current geometry, so a slide turned round halfway goes on from where it is. A
// style with a duration of 0 makes the panel jump, and only then does hideAtEnd hide it; otherwise
// the finished handler does.
void AutoHidePanel::animateTo(const QRect& geometry, bool hideAtEnd) {
    m_animation->stop();
    const int duration = style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this);
    if (duration <= 0) {
        setGeometry(geometry);
        if (hideAtEnd)
            hide();
    } else {
        m_animation->setDuration(duration);
        m_animation->setStartValue(this->geometry());
        m_animation->setEndValue(geometry);
        m_animation->start();
    }
    // The handle lies on the inner edge, the one facing the layout.
    const QRect inner(QPoint(0, 0), geometry.size());
    // Placed for the target size, not the current one: at the left edge a target 300 wide puts the
    // handle at x = 295.
    switch (edge()) {
    case SideBarLocation::Left:
        m_handle->setGeometry(inner.width() - HandleWidth, 0, HandleWidth, inner.height());
        break;
    case SideBarLocation::Right:
        m_handle->setGeometry(0, 0, HandleWidth, inner.height());
        break;
    case SideBarLocation::Top:
        m_handle->setGeometry(0, inner.height() - HandleWidth, inner.width(), HandleWidth);
        break;
    case SideBarLocation::Bottom:
        m_handle->setGeometry(0, 0, inner.width(), HandleWidth);
        break;
    }
    // The handle overlaps the content, which would otherwise cover it and take its mouse events.
    m_handle->raise();
}

// The tab toggles the panel itself. If a press on it counted as a click elsewhere, the panel would
// slide in and the toggle would bring it straight out again.
bool AutoHidePanel::isOwnTab(const QWidget* widget) const {
    const auto* tab = qobject_cast<const SideBarTab*>(widget);
    return tab && tab->dockWidget() == m_dockWidget;
}

void AutoHidePanel::onFocusChanged(QWidget* old, QWidget* now) {
    // Only focus that leaves the panel for another widget of the
    // application counts: not a window activation elsewhere, nor a menu.
    const auto inside = [this](const QWidget* widget) { return widget == this || isAncestorOf(widget); };
    if (old && inside(old) && now && !inside(now) && !isOwnTab(now) && !now->isWindow())
        slideIn();
}

// Measures from the start of the drag, in global coordinates because the handle moves with the
// panel. At the right edge, 40 pixels to the left make moved.x() -40 and delta 40, so 300 becomes
// 340.
void AutoHidePanel::resizeBy(const QPoint& globalPos) {
    const QPoint moved = globalPos - m_resizeStart;
    const SideBarLocation edge = this->edge();
    const int delta = edge == SideBarLocation::Left    ? moved.x()
                      : edge == SideBarLocation::Right ? -moved.x()
                      : edge == SideBarLocation::Top   ? moved.y()
                                                       : -moved.y();
    m_size = qMax(MinimumSize, m_sizeAtResizeStart + delta);
    setGeometry(outGeometry(m_room));
    // The geometry is already set; this call stops a slide still running and moves the handle to
    // the new inner edge.
    animateTo(geometry(), false);
}

void AutoHidePanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        translateTexts();
}

void AutoHidePanel::translateTexts() {
    setButtonText(m_pinButton, tr("Dock"));
    setButtonText(m_closeButton, tr("Close"));
}

// Serves two filters: the handle's own and, while the panel is out, the application's, which runs
// first. Returning true for the handle's mouse events ends them there, so a drag step is not
// handled twice.
bool AutoHidePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_resizeStart = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // The size on screen, not m_size, which can be larger than the room allows.
            m_sizeAtResizeStart = isHorizontalEdge(m_location) ? width() : height();
            return true;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
                resizeBy(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dockWidget)
                DockManagerPrivate::get(m_manager)->autoHidePanelResized(m_dockWidget, m_size);
            return true;
        default:
            return false;
        }
    }
    if (!m_out)
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Escape is consumed only when it goes to the panel or something inside it; elsewhere it
        // keeps its usual effect.
        if (widget && (widget == this || isAncestorOf(widget))) {
            slideIn();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The application's filter also sees objects that are not widgets, for which the cast
        // gives null. Presses in other windows are left out by the last condition, and the press
        // itself is passed on, so the widget clicked still gets it.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A click elsewhere in the application; the tab itself toggles.
        if (widget && widget != this && !isAncestorOf(widget) && !isOwnTab(widget) && widget->window() == window())
            slideIn();
    }
    return false;
}

} // namespace mvx::internal
