#include "DockAreaTitleBar.h"

#include "ButtonText.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidgetTab.h"
#include "DragStartDetector.h"
#include "FlatToolButton.h"
#include "FloatingDockContainer.h"
#include "Repolish.h"
#include "ContentFocus.h"
#include "StandardIcons.h"
#include "TabScrollArea_p.h"
#include "UserGestures_p.h"
#include "WidgetDisposal.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace mvx {

namespace {

constexpr int MinimumContentHeight = 24;

int bottomLineHeight(bool focused) {
    return focused ? 2 : 1;
}

QToolButton* createTitleBarButton(QWidget* parent, const QString& objectName, const QIcon& icon) {
    auto* button = new internal::FlatToolButton(parent);
    button->setObjectName(objectName);
    // Keyboard users reach the buttons by Tab; a click leaves the focus where it is.
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(icon);
    return button;
}

} // namespace

struct CDockAreaTitleBar::Private {
    CDockAreaWidget* area = nullptr;
    internal::TabScrollArea* tabRow = nullptr;
    QList<CDockWidgetTab*> tabs;
    QToolButton* scrollBackButton = nullptr;
    QToolButton* scrollForwardButton = nullptr;
    QToolButton* tabsMenuButton = nullptr;
    QMenu* tabsMenu = nullptr;
    QToolButton* undockButton = nullptr;
    QToolButton* autoHideButton = nullptr;
    QToolButton* closeButton = nullptr;
    internal::DragStartDetector drag;
    // Holds the bar at its least height in the library's own look.
    QSpacerItem* strut = nullptr;

    void applyLook(CDockAreaTitleBar* titleBar) const {
        const int height = internal::isStyledBySheet(titleBar)
                               ? 0
                               : MinimumContentHeight + bottomLineHeight(titleBar->property("focused").toBool());
        if (strut->sizeHint().height() != height) {
            strut->changeSize(0, height, QSizePolicy::Fixed, QSizePolicy::Fixed);
            titleBar->layout()->invalidate();
        }
        titleBar->update();
    }

    // The close button's text follows the state, see updateState().
    void translateTexts() const {
        internal::setButtonText(scrollBackButton, CDockAreaTitleBar::tr("Scroll to Previous Tabs"));
        internal::setButtonText(scrollForwardButton, CDockAreaTitleBar::tr("Scroll to Next Tabs"));
        internal::setButtonText(tabsMenuButton, CDockAreaTitleBar::tr("List All Tabs"));
        internal::setButtonText(undockButton, CDockAreaTitleBar::tr("Detach Tabs"));
        internal::setButtonText(autoHideButton, CDockAreaTitleBar::tr("Auto-Hide (Ctrl: All Tabs)"));
    }
};

CDockAreaTitleBar::CDockAreaTitleBar(CDockAreaWidget* parent) : QFrame(parent), d(new Private) {
    d->area = parent;
    setObjectName(QStringLiteral("dockAreaTitleBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    d->tabRow = new internal::TabScrollArea(this);
    // They show only while the tabs do not fit; keyboard users move along
    // the tabs with the arrow keys instead.
    QToolButton* scrollBack = d->scrollBackButton =
        createTitleBarButton(this, QStringLiteral("tabsScrollBackButton"), internal::scrollBackIcon(this));
    QToolButton* scrollForward = d->scrollForwardButton =
        createTitleBarButton(this, QStringLiteral("tabsScrollForwardButton"), internal::scrollForwardIcon(this));
    for (QToolButton* button : {scrollBack, scrollForward}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    connect(scrollBack, &QToolButton::clicked, this, [this] { d->tabRow->step(-1); });
    connect(scrollForward, &QToolButton::clicked, this, [this] { d->tabRow->step(1); });
    d->tabRow->setScrollButtons(scrollBack, scrollForward);

    d->tabsMenuButton =
        createTitleBarButton(this, QStringLiteral("tabsMenuButton"), internal::tabsMenuIcon(this));
    d->tabsMenu = new QMenu(d->tabsMenuButton);
    d->tabsMenu->setObjectName(QStringLiteral("tabsMenu"));
    d->tabsMenuButton->setMenu(d->tabsMenu);
    d->tabsMenuButton->setPopupMode(QToolButton::InstantPopup);
    connect(d->tabsMenu, &QMenu::aboutToShow, this, &CDockAreaTitleBar::fillTabsMenu);
    // The menu takes the mouse while open, so the button hears no leave.
    connect(d->tabsMenu, &QMenu::aboutToHide, this, [this] {
        QToolButton* button = d->tabsMenuButton;
        if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    });

    d->undockButton =
        createTitleBarButton(this, QStringLiteral("dockAreaUndockButton"), internal::undockIcon(this));
    connect(d->undockButton, &QToolButton::clicked, this, [this] {
        internal::EventScope scope(d->undockButton);
        d->area->setFloating();
    });

    d->autoHideButton =
        createTitleBarButton(this, QStringLiteral("dockAreaAutoHideButton"), internal::pinIcon(this));
    connect(d->autoHideButton, &QToolButton::clicked, this, [this] {
        internal::EventScope scope(d->autoHideButton);
        if (CDockManager* manager = d->area->dockManager())
            DockManagerPrivate::get(manager)->pinDockArea(
                d->area, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });

    d->closeButton =
        createTitleBarButton(this, QStringLiteral("dockAreaCloseButton"), internal::closeIcon(this));
    connect(d->closeButton, &QToolButton::clicked, this, [this] {
        internal::EventScope scope(d->closeButton);
        d->area->closeArea();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(d->tabRow, 1);
    layout->addWidget(d->tabsMenuButton);
    layout->addWidget(d->undockButton);
    layout->addWidget(d->autoHideButton);
    layout->addWidget(d->closeButton);
    d->strut = new QSpacerItem(0, 0);
    layout->addItem(d->strut);
    d->translateTexts();
    d->applyLook(this);
}

CDockAreaTitleBar::~CDockAreaTitleBar() {
    delete d;
}

CDockAreaWidget* CDockAreaTitleBar::dockAreaWidget() const {
    return d->area;
}

QToolButton* CDockAreaTitleBar::tabsMenuButton() const {
    return d->tabsMenuButton;
}

QToolButton* CDockAreaTitleBar::undockButton() const {
    return d->undockButton;
}

QToolButton* CDockAreaTitleBar::autoHideButton() const {
    return d->autoHideButton;
}

QToolButton* CDockAreaTitleBar::closeButton() const {
    return d->closeButton;
}

QMenu* CDockAreaTitleBar::tabsMenu() const {
    return d->tabsMenu;
}

int CDockAreaTitleBar::tabCount() const {
    return int(d->tabs.size());
}

CDockWidgetTab* CDockAreaTitleBar::tab(int index) const {
    return index >= 0 && index < d->tabs.size() ? d->tabs.at(index) : nullptr;
}

void CDockAreaTitleBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    d->drag.press(event);
}

void CDockAreaTitleBar::mouseMoveEvent(QMouseEvent* event) {
    internal::DockDragController& controller = internal::DockDragController::instance();
    if (controller.moveFrom(this, event))
        return;
    if (!internal::userFeatures(d->area).testFlag(CDockWidget::DockWidgetMovable) || !d->drag.move(event)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    Q_EMIT dragStartRequested(d->drag.globalPressPos());
    // The title bar of all that a floating window shows moves the window.
    controller.start(internal::DragItem::forArea(d->area), this, event->globalPosition().toPoint());
}

void CDockAreaTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    d->drag.release();
    if (!internal::DockDragController::instance().releaseFrom(this, event))
        QFrame::mouseReleaseEvent(event);
}

void CDockAreaTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    CDockManager* manager = d->area->dockManager();
    if (event->button() != Qt::LeftButton || !manager || !internal::userMayArrange(manager) ||
        !manager->testManagerConfigFlag(CDockManager::DoubleClickUndocksWidget)) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    internal::EventScope scope(this);
    // All that a floating window shows: its title bar is the window's.
    if (d->area->isAloneInFloatingWindow())
        d->area->dockContainer()->floatingWidget()->dockBack();
    else if (internal::userFeatures(d->area).testFlag(CDockWidget::DockWidgetFloatable))
        d->area->setFloating();
}

void CDockAreaTitleBar::paintEvent(QPaintEvent* event) {
    if (internal::isStyledBySheet(this)) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const bool focused = property("focused").toBool();
    const int line = bottomLineHeight(focused);
    painter.fillRect(0, height() - line, width(), line,
                     palette().color(focused ? QPalette::Highlight : QPalette::Mid));
}

bool CDockAreaTitleBar::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    // The area marks focus through the dynamic property.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::DynamicPropertyChange)
        d->applyLook(this);
    if (event->type() == QEvent::LanguageChange) {
        d->translateTexts();
        updateState();
    }
    return handled;
}

void CDockAreaTitleBar::insertTab(int index, CDockWidgetTab* tab) {
    index = qBound(0, index, int(d->tabs.size()));
    d->tabs.insert(index, tab);
    d->tabRow->tabsLayout()->insertWidget(index, tab);
    d->tabRow->updateGeometry();
}

void CDockAreaTitleBar::removeTab(CDockWidgetTab* tab) {
    d->tabs.removeOne(tab);
    d->tabRow->tabsLayout()->removeWidget(tab);
    d->tabRow->updateGeometry();
}

void CDockAreaTitleBar::updateState() {
    const CDockManager* manager = d->area->dockManager();
    const auto flags = manager ? manager->managerConfigFlags() : CDockManager::configFlags();
    const bool aloneInFloatingWindow = d->area->isAloneInFloatingWindow();
    // The window's title already names a lone dock widget of a floating window.
    const bool hideLoneTab = aloneInFloatingWindow && d->area->openDockWidgetsCount() == 1 &&
                             !flags.testFlag(CDockManager::AlwaysShowTabs);
    // Then the window's own title bar stands for the area's.
    setVisible(!hideLoneTab);
    const CDockWidget* current = d->area->currentDockWidget();
    for (CDockWidgetTab* tab : std::as_const(d->tabs)) {
        tab->setActiveTab(tab->dockWidget() == current);
        tab->updateCloseButton();
        tab->setVisible(!tab->dockWidget()->isClosed() && !hideLoneTab);
    }
    d->tabRow->setCurrentTab(current ? current->tabWidget() : nullptr);
    d->tabsMenuButton->setVisible(flags.testFlag(CDockManager::DockAreaHasTabsMenuButton));
    d->tabsMenuButton->setEnabled(d->area->openDockWidgetsCount() > 0);
    d->undockButton->setVisible(flags.testFlag(CDockManager::DockAreaHasUndockButton));
    const CDockWidget::DockWidgetFeatures userFeatures = internal::userFeatures(d->area);
    d->undockButton->setEnabled(!aloneInFloatingWindow && userFeatures.testFlag(CDockWidget::DockWidgetFloatable));
    d->autoHideButton->setVisible(flags.testFlag(CDockManager::DockAreaHasAutoHideButton) &&
                                  !d->area->dockContainer()->isFloating());
    d->autoHideButton->setEnabled(current && internal::userMayPin(current));
    d->closeButton->setVisible(flags.testFlag(CDockManager::DockAreaHasCloseButton));
    const bool closesTab = flags.testFlag(CDockManager::DockAreaCloseButtonClosesTab);
    const auto closable = [](const CDockWidget* dockWidget) {
        return internal::userMay(dockWidget, CDockWidget::DockWidgetClosable);
    };
    const QList<CDockWidget*> opened = d->area->openedDockWidgets();
    d->closeButton->setEnabled(closesTab ? current && closable(current)
                                         : std::any_of(opened.cbegin(), opened.cend(), closable));
    internal::setButtonText(d->closeButton, closesTab ? tr("Close Active Tab") : tr("Close Tabs"));
}

void CDockAreaTitleBar::fillTabsMenu() {
    d->tabsMenu->clear();
    const CDockWidget* current = d->area->currentDockWidget();
    for (CDockWidget* dockWidget : d->area->openedDockWidgets()) {
        QAction* action = d->tabsMenu->addAction(dockWidget->icon(), dockWidget->windowTitle());
        action->setCheckable(true);
        action->setChecked(dockWidget == current);
        const QPointer<CDockWidget> target(dockWidget);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) {
                d->area->setCurrentDockWidget(target);
                internal::focusContent(target);
            }
        });
    }
}

} // namespace mvx
