/*
 * Runs the bar above a dock area: a row of tabs, a tabs menu button, and undock, auto-hide and
 * close buttons that are made only once they must show or are asked for. Inserting and removing
 * tabs only records them; updateState then settles which tab is active and which ones show, and
 * ends in updateButtons, which derives the buttons' state from the flags, the area and what the
 * user may do. Mouse events on the bar go through one drag source, which decides between a click
 * and a drag. The area pointer set in the constructor is used throughout without a null test.
 */
#include "DockAreaTitleBar_p.h"

#include "ButtonText.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidgetTab_p.h"
#include "DragSource.h"
#include "FlatToolButton.h"
#include "FloatingDockContainer.h"
#include "Repolish.h"
#include "ContentFocus.h"
#include "StandardIcons.h"
#include "TabScrollArea_p.h"
#include "UserGestures_p.h"
#include "WidgetDisposal.h"
#include "WindowPlacement.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace mvx {

namespace {

// Without a style sheet the bar is at least this plus its bottom line: 24 + 1 = 25 pixels
// unfocused, 24 + 2 = 26 focused.
constexpr int MinimumContentHeight = 24;

int bottomLineHeight(bool focused) {
    return focused ? 2 : 1;
}

QToolButton* setUpTitleBarButton(QToolButton* button, const QString& objectName, const QIcon& icon) {
    button->setObjectName(objectName);
    // Keyboard users reach the buttons by Tab; a click leaves the focus where it is.
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(icon);
    return button;
}

QToolButton* createTitleBarButton(QWidget* parent, const QString& objectName, const QIcon& icon) {
    return setUpTitleBarButton(new internal::FlatToolButton(parent), objectName, icon);
}

// Runs what it is given before the first event that could open its menu:
// most tabs menus are never opened, and a menu is heavy.
class TabsMenuButton : public internal::FlatToolButton {
public:
    TabsMenuButton(QWidget* parent, std::function<void()> prepare)
        : internal::FlatToolButton(parent), m_prepare(std::move(prepare)) {}

protected:
    // The preparation runs before the base class handles the event, so a press that pops up the
    // menu already finds it set. The exchange empties m_prepare before the call, so it runs once
    // even if the call leads back here.
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (m_prepare)
                std::exchange(m_prepare, nullptr)();
            break;
        default:
            break;
        }
        return internal::FlatToolButton::event(event);
    }

private:
    std::function<void()> m_prepare;
};

} // namespace

// The strut has no width and only holds the row to a least height; under a style sheet it drops to
// 0 and leaves the height to the sheet. A layout does not notice changeSize by itself, hence the
// invalidate, done only when the height really differs.
void DockAreaTitleBarPrivate::applyLook() const {
    const int height = internal::isStyledBySheet(q)
                           ? 0
                           : MinimumContentHeight + bottomLineHeight(q->property("focused").toBool());
    if (strut->sizeHint().height() != height) {
        strut->changeSize(0, height, QSizePolicy::Fixed, QSizePolicy::Fixed);
        q->layout()->invalidate();
    }
    q->update();
}

// The two scroll buttons are made together, so testing one covers both. Buttons not made yet are
// skipped here, as they get their text when they are made.
void DockAreaTitleBarPrivate::translateTexts() const {
    if (scrollBackButton)
        translateScrollButtons();
    internal::setButtonText(tabsMenuButton, CDockAreaTitleBar::tr("List All Tabs"));
    for (int which = 0; which < AreaButtonCount; ++which) {
        if (buttons[which])
            internal::setButtonText(buttons[which], buttonText(AreaButton(which)));
    }
}

void DockAreaTitleBarPrivate::translateScrollButtons() const {
    internal::setButtonText(scrollBackButton, CDockAreaTitleBar::tr("Scroll to Previous Tabs"));
    internal::setButtonText(scrollForwardButton, CDockAreaTitleBar::tr("Scroll to Next Tabs"));
}

QString DockAreaTitleBarPrivate::buttonText(AreaButton which) const {
    switch (which) {
    case UndockButton:
        return CDockAreaTitleBar::tr("Detach Tabs");
    case AutoHideButton:
        return CDockAreaTitleBar::tr("Auto-Hide (Ctrl: All Tabs)");
    case CloseButton:
    case AreaButtonCount:
        break;
    }
    return closeButtonText();
}

// An area without a manager falls back to the static flags of the manager class.
CDockManager::ConfigFlags DockAreaTitleBarPrivate::configFlags() const {
    const CDockManager* manager = area->dockManager();
    return manager ? manager->managerConfigFlags() : CDockManager::configFlags();
}

QString DockAreaTitleBarPrivate::closeButtonText() const {
    return configFlags().testFlag(CDockManager::DockAreaCloseButtonClosesTab)
               ? CDockAreaTitleBar::tr("Close Active Tab")
               : CDockAreaTitleBar::tr("Close Tabs");
}

QToolButton* DockAreaTitleBarPrivate::button(AreaButton which) {
    return buttons[which] ? buttons[which] : makeButton(which);
}

// Makes one of the area buttons, hidden until setButtonState shows it. The names are indexed by
// the enum value, so their order must follow the enum's.
QToolButton* DockAreaTitleBarPrivate::makeButton(AreaButton which) {
    static const char* const names[] = {"dockAreaUndockButton", "dockAreaAutoHideButton",
                                        "dockAreaCloseButton"};
    const QIcon icon = which == UndockButton     ? internal::undockIcon(q)
                       : which == AutoHideButton ? internal::pinIcon(q)
                                                 : internal::closeIcon(q);
    QToolButton* made = createTitleBarButton(q, QString::fromLatin1(names[which]), icon);
    made->setVisible(false);
    buttons[which] = made;
    // The modifier keys are read at the click, so holding Ctrl then is what pins all tabs instead
    // of one. Without a manager the auto-hide button does nothing.
    QObject::connect(made, &QToolButton::clicked, q, [this, made, which] {
        internal::EventScope scope(made);
        if (which == UndockButton) {
            area->setFloating();
        } else if (which == CloseButton) {
            area->closeArea();
        } else if (CDockManager* manager = area->dockManager()) {
            DockManagerPrivate::get(manager)->pinDockArea(
                area, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        }
    });
    // In the bar after the buttons before it, ahead of those after it, as
    // if all had been made up front; in the focus chain too, which a new
    // widget would otherwise join at its window's end.
    QToolButton* before = tabsMenuButton;
    // Ends with the nearest button already made before this one. If close was made first, it sits
    // right after the tabs menu button; undock, made later, also finds only the tabs menu button
    // before it and so lands between the two.
    for (int i = 0; i < which; ++i)
        before = buttons[i] ? buttons[i] : before;
    auto* row = static_cast<QBoxLayout*>(q->layout());
    // The position is looked up each time, as widgets added through addWidget shift the buttons to
    // the right.
    row->insertWidget(row->indexOf(before) + 1, made);
    QWidget::setTabOrder(before, made);
    internal::setButtonText(made, buttonText(which));
    return made;
}

// A button that should stay hidden is not made just to be hidden, which keeps unused ones from
// being created at all.
void DockAreaTitleBarPrivate::setButtonState(AreaButton which, bool visible, bool enabled) {
    if (!visible && !buttons[which])
        return;
    QToolButton* shown = button(which);
    shown->setVisible(visible);
    shown->setEnabled(enabled);
}

void DockAreaTitleBarPrivate::createScrollButtons() {
    // They show only while the tabs do not fit; keyboard users move along
    // the tabs with the arrow keys instead.
    scrollBackButton =
        createTitleBarButton(q, QStringLiteral("tabsScrollBackButton"), internal::scrollBackIcon(q));
    scrollForwardButton =
        createTitleBarButton(q, QStringLiteral("tabsScrollForwardButton"), internal::scrollForwardIcon(q));
    for (QToolButton* button : {scrollBackButton, scrollForwardButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        // Holding the mouse down keeps emitting clicked, so the tabs go on scrolling step by step.
        button->setAutoRepeat(true);
    }
    internal::TabScrollArea* row = tabRow;
    QObject::connect(scrollBackButton, &QToolButton::clicked, row, [row] { row->step(-1); });
    QObject::connect(scrollForwardButton, &QToolButton::clicked, row, [row] { row->step(1); });
    // The constructor's translateTexts ran before these buttons existed, so their texts are set
    // here.
    translateScrollButtons();
    tabRow->setScrollButtons(scrollBackButton, scrollForwardButton);
}

// Makes the menu on the first call and returns the same one afterwards. Both the button's
// preparation and the public tabsMenu accessor come through here, whichever is first.
QMenu* DockAreaTitleBarPrivate::menu() {
    if (tabsMenu)
        return tabsMenu;
    QToolButton* button = tabsMenuButton;
    tabsMenu = new QMenu(button);
    tabsMenu->setObjectName(QStringLiteral("tabsMenu"));
    button->setMenu(tabsMenu);
    // Refilled at each opening, so titles, icons and the checked entry are those of the moment and
    // nothing has to update the menu in between.
    QObject::connect(tabsMenu, &QMenu::aboutToShow, q, [this] { fillTabsMenu(); });
    // The menu takes the mouse while open, so the button hears no leave.
    QObject::connect(tabsMenu, &QMenu::aboutToHide, button, [button] {
        // If the pointer is still over the button, the hover look is right and stays; otherwise
        // the mark has to be cleared by hand and the button repainted.
        if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    });
    return tabsMenu;
}

DockAreaTitleBarPrivate* CDockAreaTitleBar::*DockAreaTitleBarPrivate::s_d = nullptr;

// The order matters at the end: translateTexts needs the tabs menu button, and applyLook needs
// both the strut and the layout it belongs to.
CDockAreaTitleBar::CDockAreaTitleBar(CDockAreaWidget* parent)
    : QFrame(parent), d(new DockAreaTitleBarPrivate(this)) {
    DockAreaTitleBarPrivate::locate(&CDockAreaTitleBar::d);
    d->area = parent;
    setObjectName(QStringLiteral("dockAreaTitleBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    d->tabRow = new internal::TabScrollArea(this);
    connect(d->tabRow, &internal::TabScrollArea::scrollButtonsNeeded, this, [this] { d->createScrollButtons(); });

    d->tabsMenuButton = setUpTitleBarButton(new TabsMenuButton(this, [this] { d->menu(); }),
                                            QStringLiteral("tabsMenuButton"), internal::tabsMenuIcon(this));
    // The menu opens on the press itself, which is why the button prepares it on events up to and
    // including the press.
    d->tabsMenuButton->setPopupMode(QToolButton::InstantPopup);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    // The stretch gives the tab row the spare width and so pushes the buttons to the far end.
    layout->addWidget(d->tabRow, 1);
    layout->addWidget(d->tabsMenuButton);
    d->strut = new QSpacerItem(0, 0);
    layout->addItem(d->strut);
    d->translateTexts();
    d->applyLook();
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

// Like the two accessors below, this makes the button if needed, so callers get one even when the
// flags keep it hidden.
QToolButton* CDockAreaTitleBar::undockButton() const {
    return d->buttonUpToDate(DockAreaTitleBarPrivate::UndockButton);
}

QToolButton* CDockAreaTitleBar::autoHideButton() const {
    return d->buttonUpToDate(DockAreaTitleBarPrivate::AutoHideButton);
}

QToolButton* CDockAreaTitleBar::closeButton() const {
    return d->buttonUpToDate(DockAreaTitleBarPrivate::CloseButton);
}

QMenu* CDockAreaTitleBar::tabsMenu() const {
    return d->menu();
}

int CDockAreaTitleBar::tabCount() const {
    return int(d->tabs.size());
}

// An index out of range gives null, -1 and tabCount() included.
CDockWidgetTab* CDockAreaTitleBar::tab(int index) const {
    return index >= 0 && index < d->tabs.size() ? d->tabs.at(index) : nullptr;
}

void CDockAreaTitleBar::addWidget(QWidget* widget) {
    auto* row = static_cast<QBoxLayout*>(layout());
    if (!widget || row->indexOf(widget) >= 0)
        return;
    // Added widgets follow the tab row in the order they were added, ahead of the tabs menu
    // button. With the tab row at 0, the first goes to 1 and the second to 2. The count grows only
    // here, after the test, so a widget already in the row does not shift later ones.
    row->insertWidget(row->indexOf(d->tabRow) + 1 + d->addedWidgets++, widget);
}

void CDockAreaTitleBar::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from going on to the parent and makes this bar receive the moves
    // and the release that follow.
    event->accept();
    d->drag.press(event);
}

void CDockAreaTitleBar::mouseMoveEvent(QMouseEvent* event) {
    // A drag already under way takes the move first; the checks below only decide whether a new
    // one begins.
    if (d->drag.follows(event))
        return;
    if (!internal::userFeatures(d->area).testFlag(CDockWidget::DockWidgetMovable) || !d->drag.starts(event)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // Listeners hear of the drag before it starts, with the position of the press, while the drag
    // itself starts from where the pointer is now.
    Q_EMIT dragStartRequested(d->drag.globalPressPos());
    // The title bar of all that a floating window shows moves the window.
    d->drag.start(internal::DragItem::forArea(d->area), event->globalPosition().toPoint());
}

void CDockAreaTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!d->drag.release(event))
        QFrame::mouseReleaseEvent(event);
}

// Docks a floating window back or floats the area, if the manager's flag and the user's rights
// allow it. Past the first test the event counts as handled, even when the area may not float and
// nothing happens.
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
    // The line takes the bottom rows that applyLook added to the height: at 26 pixels with focus
    // it covers rows 24 and 25, leaving the 24 above to the content.
    painter.fillRect(0, height() - line, width(), line,
                     palette().color(focused ? QPalette::Highlight : QPalette::Mid));
}

bool CDockAreaTitleBar::event(QEvent* event) {
    // The base class goes first, so a style or language change has reached the frame before the
    // look and texts are worked out again.
    const bool handled = QFrame::event(event);
    // The area marks focus through the dynamic property.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::DynamicPropertyChange)
        d->applyLook();
    if (event->type() == QEvent::LanguageChange) {
        d->translateTexts();
        d->updateButtons();
    }
    // The area may have been placed in its new window only after it was
    // updated, for example when it docks back from a floating one; it
    // shows there again in any case.
    if (event->type() == QEvent::Show) {
        const CDockContainerWidget* container = d->area->dockContainer();
        // updateButtons records whether the area was floating, and the auto-hide button depends on
        // it. A difference on showing means the buttons were set for the former place.
        if ((container && container->isFloating()) != d->floatingWhenUpdated)
            d->updateButtons();
    }
    return handled;
}

void DockAreaTitleBarPrivate::insertTab(int index, CDockWidgetTab* tab) {
    // An index out of range is clamped: with three tabs, -1 becomes 0 and 9 becomes 3, which
    // appends. The list and the tab row get the same index and so keep the same order.
    index = qBound(0, index, int(tabs.size()));
    tabs.insert(index, tab);
    tabRow->insertTab(index, tab);
    // It may come from another area, where it was current, or from another
    // manager, whose flags differ.
    unsettledTabs.append(tab);
    DockWidgetTabPrivate::get(tab)->updateCloseButton();
}

// Also dropped from the unsettled tabs, so that the next updateState does not restyle a tab that
// has left. activeTab may still point to it, which is why updateState checks that the list
// contains it before use.
void DockAreaTitleBarPrivate::removeTab(CDockWidgetTab* tab) {
    tabs.removeOne(tab);
    unsettledTabs.removeOne(tab);
    tabRow->removeTab(tab);
}

// Brings the bar in line with the area: its own visibility, the active tab, the tabs shown and
// then the buttons. Call it after tabs were inserted or removed or the current dock widget
// changed.
void DockAreaTitleBarPrivate::updateState() {
    const auto flags = configFlags();
    const bool aloneInFloatingWindow = area->isAloneInFloatingWindow();
    // The window's title already names a lone dock widget of a floating
    // window; where the compositor moves that window, though, only the tab
    // can still dock it by a drag.
    const bool hideLoneTab = aloneInFloatingWindow && area->openDockWidgetsCount() == 1 &&
                             !flags.testFlag(CDockManager::AlwaysShowTabs) && internal::canPlaceWindows();
    // Then the window's own title bar stands for the area's.
    q->setVisible(!hideLoneTab);
    const CDockWidget* current = area->currentDockWidget();
    CDockWidgetTab* currentTab = current ? current->tabWidget() : nullptr;
    // Only the tabs that were or become current, and those new to the bar,
    // change their look.
    if (activeTab && activeTab != currentTab && tabs.contains(activeTab))
        unsettledTabs.append(activeTab);
    // A tab both new and current is listed twice, which does no harm: it is given the same state
    // both times.
    if (currentTab)
        unsettledTabs.append(currentTab);
    // The list is emptied before the loop, so a tab added to it meanwhile waits for the next call
    // instead of changing the list being walked.
    for (CDockWidgetTab* tab : std::exchange(unsettledTabs, {}))
        DockWidgetTabPrivate::get(tab)->setActiveTab(tab == currentTab);
    activeTab = currentTab;
    for (CDockWidgetTab* tab : std::as_const(tabs)) {
        const bool shown = !tab->dockWidget()->isClosed() && !hideLoneTab;
        // isHidden tells whether the tab itself was hidden, whereas isVisible would also be false
        // while the window is not shown. Equal values mean the tab is in the wrong state, so
        // setVisible is called only for a real change.
        if (tab->isHidden() == shown)
            tab->setVisible(shown);
    }
    tabRow->setCurrentTab(currentTab);
    updateButtons();
}

// Refreshes what depends on the user's rights: the close button on each tab, then the rest of the
// bar through updateState.
void DockAreaTitleBarPrivate::updateUserControls() {
    for (CDockWidgetTab* tab : std::as_const(tabs))
        DockWidgetTabPrivate::get(tab)->updateCloseButton();
    updateState();
}

void DockAreaTitleBarPrivate::updateButtons() {
    const auto flags = configFlags();
    const CDockWidget* current = area->currentDockWidget();
    const CDockContainerWidget* container = area->dockContainer();
    // Kept for the Show event, which compares it with where the area is by then.
    floatingWhenUpdated = container && container->isFloating();
    tabsMenuButton->setVisible(flags.testFlag(CDockManager::DockAreaHasTabsMenuButton));
    tabsMenuButton->setEnabled(area->openDockWidgetsCount() > 0);
    const CDockWidget::DockWidgetFeatures userFeatures = internal::userFeatures(area);
    setButtonState(UndockButton, flags.testFlag(CDockManager::DockAreaHasUndockButton),
                   !area->isAloneInFloatingWindow() &&
                       userFeatures.testFlag(CDockWidget::DockWidgetFloatable));
    // Hidden altogether in a floating container, but merely disabled when the current dock widget
    // may not be pinned or there is none.
    setButtonState(AutoHideButton,
                   flags.testFlag(CDockManager::DockAreaHasAutoHideButton) && !floatingWhenUpdated,
                   current && internal::userMayPin(current));
    const bool closesTab = flags.testFlag(CDockManager::DockAreaCloseButtonClosesTab);
    const auto closable = [](const CDockWidget* dockWidget) {
        return internal::userMay(dockWidget, CDockWidget::DockWidgetClosable);
    };
    const QList<CDockWidget*> opened = area->openedDockWidgets();
    // When the button closes the active tab, only that one has to be closable; otherwise one
    // closable tab among the open ones is enough. With three open and only the second closable, it
    // is enabled for the whole area but, in the other mode, only while the second is current. With
    // none open it is disabled.
    setButtonState(CloseButton, flags.testFlag(CDockManager::DockAreaHasCloseButton),
                   closesTab ? current && closable(current)
                             : std::any_of(opened.cbegin(), opened.cend(), closable));
}

// A button that exists is kept current by updateButtons. A missing one must be made before that
// call, as setButtonState passes over a hidden button that does not exist, and it would then keep
// its default enabled state.
QToolButton* DockAreaTitleBarPrivate::buttonUpToDate(AreaButton which) {
    if (buttons[which])
        return buttons[which];
    makeButton(which);
    updateButtons();
    return buttons[which];
}

void DockAreaTitleBarPrivate::fillTabsMenu() {
    // The menu owns its actions, so clearing it deletes the old entries and their connections with
    // them.
    tabsMenu->clear();
    const CDockWidget* current = area->currentDockWidget();
    for (CDockWidget* dockWidget : area->openedDockWidgets()) {
        QAction* action = tabsMenu->addAction(dockWidget->icon(), dockWidget->windowTitle());
        action->setCheckable(true);
        action->setChecked(dockWidget == current);
        // The dock widget may be deleted while the menu is open; the guarded pointer is then null
        // and the entry does nothing.
        const QPointer<CDockWidget> target(dockWidget);
        QObject::connect(action, &QAction::triggered, q, [this, target] {
            if (target) {
                // It becomes the current one first, so that its content is showing when it is
                // given the focus.
                area->setCurrentDockWidget(target);
                internal::focusContent(target);
            }
        });
    }
}

} // namespace mvx
