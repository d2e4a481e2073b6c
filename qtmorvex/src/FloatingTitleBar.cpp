/*
 * Builds a floating window's title bar and turns mouse input on it into window actions. Press,
 * move and release pass through m_drag, which decides when a move becomes a drag; from there the
 * window is either moved by the compositor or handed to the DockDragController as a DragItem. The
 * window calls setTitle and updateMaximizeButton to keep the bar in step with its content and
 * state.
 */
#include "FloatingTitleBar_p.h"

#include "ButtonText.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "ElidingLabel.h"
#include "FlatToolButton.h"
#include "FloatingDockContainer.h"
#include "StandardIcons.h"
#include "WidgetDisposal.h"
#include "WindowPlacement.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace mvx::internal {

FloatingTitleBar::FloatingTitleBar(CFloatingDockContainer* window) : QFrame(window), m_window(window) {
    setObjectName(QStringLiteral("floatingTitleBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("floatingTitleBarIcon"));
    m_title = new ElidingLabel(this);
    m_title->setObjectName(QStringLiteral("floatingTitleBarLabel"));
    m_maximizeButton = new FlatToolButton(this);
    m_maximizeButton->setObjectName(QStringLiteral("floatingTitleBarMaximizeButton"));
    m_maximizeButton->setFocusPolicy(Qt::TabFocus);
    connect(m_maximizeButton, &QToolButton::clicked, this, [this] {
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
    });
    // Needs m_maximizeButton, as translateTexts below needs m_closeButton; neither may run before
    // its button exists.
    updateMaximizeButton();
    m_closeButton = new FlatToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("floatingTitleBarCloseButton"));
    // Like the title bars' buttons: reached by Tab, a click keeps the focus.
    m_closeButton->setFocusPolicy(Qt::TabFocus);
    m_closeButton->setIcon(closeIcon(this));
    translateTexts();
    connect(m_closeButton, &QToolButton::clicked, this, [this] {
        EventScope scope(m_closeButton);
        m_window->close();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 3, 3);
    layout->setSpacing(6);
    layout->addWidget(m_icon);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_maximizeButton);
    layout->addWidget(m_closeButton);
}

void FloatingTitleBar::updateMaximizeButton() {
    const bool maximized = m_window->isMaximized();
    const QString text = maximized ? tr("Restore Window") : tr("Maximize Window");
    // Icon and text name what a click will do, not the present state: a maximized window offers to
    // restore.
    m_maximizeButton->setIcon(maximized ? restoreIcon(this) : maximizeIcon(this));
    m_maximizeButton->setText(text);
    setButtonText(m_maximizeButton, text);
}

void FloatingTitleBar::setTitle(const QString& title, const QIcon& icon) {
    m_title->setText(title);
    // A null icon hides the label, so the layout gives its place to the title.
    m_icon->setVisible(!icon.isNull());
    if (!icon.isNull()) {
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        // Rendered for the screen's pixel ratio: an extent of 16 at ratio 2 asks for 32 device
        // pixels, shown at 16.
        m_icon->setPixmap(icon.pixmap(QSize(extent, extent), devicePixelRatio()));
    }
}

void FloatingTitleBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_drag.press(event);
}

void FloatingTitleBar::mouseMoveEvent(QMouseEvent* event) {
    // A move that m_drag already follows ends here; only for the others is starts asked.
    if (m_drag.follows(event) || !m_drag.starts(event))
        return;
    if (!canPlaceWindows()) {
        // Only the compositor moves windows, and it tells no one where to:
        // such a window docks by dragging its tabs or its areas' title bars.
        if (!m_window->isMaximized() && m_window->windowHandle())
            m_window->windowHandle()->startSystemMove();
        return;
    }
    DragItem item;
    item.kind = DragItem::Kind::Window;
    item.manager = m_window->dockManager();
    item.window = m_window;
    // The drag begins where the button went down, then catches up at once with the pointer, which
    // has moved on since.
    m_drag.start(item, m_drag.globalPressPos());
    DockDragController::instance().move(event->globalPosition().toPoint());
}

void FloatingTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.release(event);
}

void FloatingTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A locked layout or a cleared DoubleClickUndocksWidget flag leaves the double click without
    // effect, as does any button but the left.
    if (event->button() != Qt::LeftButton || m_window->dockManager()->isLayoutLocked() ||
        !m_window->dockManager()->testManagerConfigFlag(CDockManager::DoubleClickUndocksWidget))
        return;
    event->accept();
    EventScope scope(this);
    m_window->dockBack();
}

void FloatingTitleBar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        translateTexts();
        // Its text depends on the window's state, so translateTexts leaves it to this call.
        updateMaximizeButton();
    }
}

void FloatingTitleBar::translateTexts() {
    setButtonText(m_closeButton, tr("Close Window"));
}

} // namespace mvx::internal
