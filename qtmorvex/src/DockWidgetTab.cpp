/*
 * Shows one dock widget's title, icon and close button, and turns mouse and keyboard input on them
 * into selecting, closing, reordering, dragging or floating. The dock widget pushes title, icon
 * and feature changes in through updateContent() and updateCloseButton(), while the active and
 * focused states arrive through their setters. There is no layout object: contentSize() measures
 * and placeChildren() positions, so both must agree on padding, spacing and which children count.
 * The close button is made late, and closeWanted records that it is due until then. Title
 * measurements are cached and have to be dropped when title, font or style changes.
 */
#include "DockWidgetTab_p.h"

#include "ButtonText.h"
#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidget_p.h"
#include "DragSource.h"
#include "ElidedText.h"
#include "FlatToolButton.h"
#include "FloatingDockContainer.h"
#include "FocusFrame.h"
#include "LayoutsAbove.h"
#include "Repolish.h"
#include "ContentFocus.h"
#include "StandardIcons.h"
#include "UserGestures_p.h"
#include "WidgetDisposal.h"

#include <QtCore/QPointer>
#include <QtCore/QtMath>
#include <QtGui/QAccessible>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayoutItem>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace mvx {

namespace {

constexpr int SeparatorWidth = 1;
constexpr int ActiveMarkHeight = 2;
// Around the icon, title and close button, and between them.
constexpr QMargins Padding(8, 2, 3, 2);
constexpr int Spacing = 4;
constexpr int TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Accessibility tools name a tab by its title, read when they ask: an
// accessible name set on every tab would have Qt make an accessibility
// object for each of them up front.
class AccessibleTab : public QAccessibleWidget {
public:
    explicit AccessibleTab(CDockWidgetTab* tab) : QAccessibleWidget(tab, QAccessible::Border) {}

    QString text(QAccessible::Text text) const override {
        // A name the application gives still wins.
        if (text == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const CDockWidgetTab*>(widget())->text();
        return QAccessibleWidget::text(text);
    }
};

QAccessibleInterface* accessibleTab(const QString& className, QObject* object) {
    // Qt asks once for each class name up the inheritance chain, so a subclass of the tab is
    // served too when its own name finds no factory. Null leaves the object to other factories.
    if (className == QLatin1String(CDockWidgetTab::staticMetaObject.className()))
        return new AccessibleTab(static_cast<CDockWidgetTab*>(object));
    return nullptr;
}

// The library's own close button has one size in every style: measured
// once on a button made for it, a tab need not make its own to be measured.
QSize ownCloseButtonSize() {
    static const QSize size = [] {
        // Of a child, as a window counts for nothing in a layout.
        QWidget parent;
        internal::FlatToolButton probe(&parent);
        return QWidgetItem(&probe).sizeHint();
    }();
    return size;
}

} // namespace

void DockWidgetTabPrivate::applyLook() const {
    const bool own = !internal::isStyledBySheet(q);
    // The margins keep the content clear of the strips paintOwnLook() fills: 1 pixel at the right,
    // and 2 at the bottom while active. Under a style sheet they are left as they are.
    if (own)
        q->setContentsMargins(0, 0, SeparatorWidth, active ? ActiveMarkHeight : 0);
    q->update();
}

void DockWidgetTabPrivate::translateTexts() const {
    if (closeButton)
        internal::setButtonText(closeButton, CDockWidgetTab::tr("Close Tab"));
}

QToolButton* DockWidgetTabPrivate::ensureCloseButton() {
    if (closeButton)
        return closeButton;
    closeButton = new internal::FlatToolButton(q);
    closeButton->setObjectName(QStringLiteral("tabCloseButton"));
    closeButton->setIcon(internal::closeIcon(q));
    // Has to follow the assignment above, since translateTexts() does nothing while there is no
    // button.
    translateTexts();
    QObject::connect(closeButton, &QToolButton::clicked, q, [this] { requestClose(); });
    // As the state asks for it, whether or not the tab shows.
    closeButton->setVisible(closeWanted);
    placeChildren();
    return closeButton;
}

QLabel* DockWidgetTabPrivate::ensureIconLabel() {
    if (iconLabel)
        return iconLabel;
    iconLabel = new QLabel(q);
    iconLabel->setObjectName(QStringLiteral("dockWidgetTabIcon"));
    // Hidden explicitly, so that measuring and placing skip the label until updateContent() gives
    // it a pixmap and shows it.
    iconLabel->setVisible(false);
    return iconLabel;
}

// As a horizontal box layout lays them out, with the title stretching.
QSize DockWidgetTabPrivate::contentSize(bool least) {
    // Polished first, so that the measurements below use the font the style or sheet gives.
    q->ensurePolished();
    // Under a style sheet, the sheet sizes the button.
    if (closeWanted && !closeButton && internal::isStyledBySheet(q))
        ensureCloseButton();
    // Its natural size, and at least what its shortest form takes.
    const QSize natural = titleNaturalSize();
    const QSize shortest(titleLeastWidth(active), qCeil(QFontMetricsF(q->font()).height()));
    // A title of 100x16 whose shortest form takes 30x17 gives 30x17 as the least size and 100x17
    // as the hint: just the width may shrink, never the line height.
    QSize size = least ? QSize(shortest.width(), qMax(natural.height(), shortest.height()))
                       : natural.expandedTo(shortest);
    const auto addBeside = [&size](const QSize& child) {
        size = QSize(size.width() + Spacing + child.width(), qMax(size.height(), child.height()));
    };
    for (QWidget* child : {static_cast<QWidget*>(iconLabel), static_cast<QWidget*>(closeButton)}) {
        if (!child || child->isHidden())
            continue;
        const QWidgetItem item(child);
        addBeside(least ? item.minimumSize() : item.sizeHint());
    }
    // Room for a button that is wanted but not made yet, so that the tab does not grow when it
    // appears.
    if (closeWanted && !closeButton)
        addBeside(ownCloseButtonSize());
    // With a title of 100x17 and a 16x16 button, the content is 100 + 4 + 16 = 120 wide. Padding
    // makes it 131x21, and the margins of an active tab without a style sheet 132x23.
    return size.grownBy(Padding).grownBy(q->contentsMargins());
}

QSize DockWidgetTabPrivate::titleNaturalSize() {
    // An invalid size means not measured yet; forgetTitleExtent() puts it back to that.
    if (!measuredNaturalSize.isValid())
        measuredNaturalSize =
            q->fontMetrics().boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::TextExpandTabs, title).size();
    return measuredNaturalSize;
}

int DockWidgetTabPrivate::titleLeastWidth(bool whole) {
    // Two slots, one for the shortened title and one for the whole, so that switching between
    // active and inactive does not measure again. Here -1 means not measured.
    int& width = measuredLeastWidth[whole];
    if (width < 0)
        width = internal::leastTextWidth(QFontMetricsF(q->font()), title, whole);
    return width;
}

void DockWidgetTabPrivate::forgetTitleExtent() {
    measuredNaturalSize = QSize();
    measuredLeastWidth[0] = measuredLeastWidth[1] = -1;
}

void DockWidgetTabPrivate::placeChildren() {
    const QRect box = q->contentsRect().marginsRemoved(Padding);
    const auto place = [this, &box](QWidget* child, int left, int width) {
        // Positions are worked out from left to right and mirrored here within the box for
        // right-to-left layouts.
        QWidgetItem(child).setGeometry(QStyle::visualRect(q->layoutDirection(), box, QRect(left, box.y(), width, box.height())));
    };
    int left = box.left();
    // One past the last pixel, as QRect::right() is left + width - 1. For a box from 8 that is 100
    // wide this is 108; a button 16 wide then starts at 92, and the title ends before 88, which
    // makes it 80 wide.
    int right = box.right() + 1;
    if (iconLabel && !iconLabel->isHidden()) {
        const int width = QWidgetItem(iconLabel).sizeHint().width();
        place(iconLabel, left, width);
        left += width + Spacing;
    }
    if (closeButton && !closeButton->isHidden()) {
        const int width = QWidgetItem(closeButton).sizeHint().width();
        right -= width;
        place(closeButton, right, width);
        right -= Spacing;
    }
    // One line high, in the middle.
    const int height = qMax(q->fontMetrics().height(), qCeil(QFontMetricsF(q->font()).height()));
    // In a tab too narrow for its children the title gets width 0, never a negative one.
    const QRect title(left, box.y() + (box.height() - height) / 2, qMax(0, right - left), height);
    titleRect = QStyle::visualRect(q->layoutDirection(), box, title);
}

void DockWidgetTabPrivate::click() {
    // The handler may lead to application code that deletes this tab, so nothing of it is touched
    // afterwards unless the pointer still holds. The handler runs before the signal, so listeners
    // find its work done. requestClose() and doubleClick() follow the same pattern.
    const QPointer<CDockWidgetTab> alive(q);
    DockWidgetPrivate::get(dockWidget)->onTabClicked();
    if (alive)
        Q_EMIT q->clicked();
}

void DockWidgetTabPrivate::requestClose() {
    const QPointer<CDockWidgetTab> alive(q);
    DockWidgetPrivate::get(dockWidget)->onTabCloseRequested();
    if (alive)
        Q_EMIT q->closeRequested();
}

void DockWidgetTabPrivate::doubleClick() {
    const QPointer<CDockWidgetTab> alive(q);
    DockWidgetPrivate::get(dockWidget)->onTabDoubleClicked();
    if (alive)
        Q_EMIT q->doubleClicked();
}

QPalette::ColorRole DockWidgetTabPrivate::backgroundRole(bool hovered) const {
    // Being active outranks hovering: the active tab keeps its colour under the mouse.
    if (active)
        return focused ? QPalette::Highlight : QPalette::Base;
    return hovered ? QPalette::Midlight : QPalette::Window;
}

// A style sheet colours the title through the palette's text.
QPalette::ColorRole DockWidgetTabPrivate::titleRole() const {
    return active && focused && !internal::isStyledBySheet(q) ? QPalette::HighlightedText : QPalette::WindowText;
}

DockWidgetTabPrivate* CDockWidgetTab::*DockWidgetTabPrivate::s_d = nullptr;

CDockWidgetTab::CDockWidgetTab(CDockWidget* dockWidget, QWidget* parent)
    : QFrame(parent), d(new DockWidgetTabPrivate(this)) {
    DockWidgetTabPrivate::locate(&CDockWidgetTab::d);
    // A static initialiser, so the factory is installed once, with the first tab, however many
    // follow.
    static const bool accessible = (QAccessible::installFactory(accessibleTab), true);
    Q_UNUSED(accessible);
    // Must be set before the update calls below, which read the title, icon and features from it.
    // A tab made in the dock widget's constructor still finds an empty title here; the
    // setWindowTitle() at the end of that constructor brings the real one.
    d->dockWidget = dockWidget;
    setObjectName(QStringLiteral("dockWidgetTab"));
    // Reached by Tab, not by a click: a click gives the focus to the content.
    setFocusPolicy(Qt::TabFocus);
    // The tab may be squeezed below its size hint, down to its minimum, but does not grow beyond
    // it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    d->updateContent();
    d->updateCloseButton();
    d->applyLook();
}

CDockWidgetTab::~CDockWidgetTab() {
    delete d;
}

CDockWidget* CDockWidgetTab::dockWidget() const {
    return d->dockWidget;
}

CDockAreaWidget* CDockWidgetTab::dockAreaWidget() const {
    return d->dockWidget->dockAreaWidget();
}

QAbstractButton* CDockWidgetTab::closeButton() const {
    // Makes the button if need be, so the caller gets one even while the tab shows none.
    return d->ensureCloseButton();
}

bool CDockWidgetTab::isActiveTab() const {
    return d->active;
}

bool CDockWidgetTab::isFocused() const {
    return d->focused;
}

QString CDockWidgetTab::text() const {
    return d->title;
}

QSize CDockWidgetTab::sizeHint() const {
    return d->contentSize(false);
}

QSize CDockWidgetTab::minimumSizeHint() const {
    return d->contentSize(true);
}

void CDockWidgetTab::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The press is recorded before click() runs, as the handlers of a click may delete the tab.
    d->drag.press(event);
    if (event->button() == Qt::LeftButton)
        d->click();
}

void CDockWidgetTab::mouseMoveEvent(QMouseEvent* event) {
    // The drag is asked first: a move it claims neither reorders tabs nor starts another drag.
    if (d->drag.follows(event))
        return;
    const QPoint globalPos = event->globalPosition().toPoint();
    CDockAreaWidget* area = dockAreaWidget();
    if (!area || !(event->buttons() & Qt::LeftButton) || !d->drag.isPressed() ||
        !internal::userMay(d->dockWidget, CDockWidget::DockWidgetMovable)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    const QWidget* titleBar = area->titleBar();
    const QRect bar(titleBar->mapToGlobal(QPoint(0, 0)), titleBar->size());
    // The vertical distance from the bar, negative within it. For a bar from y 100 to 129, a
    // cursor at 140 gives 11 and one at 110 gives -10; with a start distance of 10, the first may
    // start a drag and the second moves the tab. Leaving sideways does not count.
    const int outside = qMax(bar.top() - globalPos.y(), globalPos.y() - bar.bottom());
    // Along its bar the tab moves between the others; out of it, it is dragged.
    if (outside < QApplication::startDragDistance()) {
        d->moveAlongTheBar(globalPos);
        return;
    }
    if (!d->drag.starts(event))
        return;
    // Listeners hear of the drag before it starts, with the point of the press rather than the
    // present one.
    Q_EMIT dragStartRequested(d->drag.globalPressPos());
    d->drag.start(internal::DragItem::forDockWidget(d->dockWidget), globalPos);
}

void CDockWidgetTab::mouseReleaseEvent(QMouseEvent* event) {
    if (d->drag.release(event))
        return;
    const CDockManager* manager = d->dockWidget->dockManager();
    if (event->button() == Qt::MiddleButton && manager &&
        manager->testManagerConfigFlag(CDockManager::MiddleMouseButtonClosesTab)) {
        event->accept();
        internal::EventScope scope(this);
        d->requestClose();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void DockWidgetTabPrivate::moveAlongTheBar(const QPoint& globalPos) {
    CDockAreaWidget* area = q->dockAreaWidget();
    CDockManager* manager = dockWidget->dockManager();
    if (!manager)
        return;
    const CDockAreaTitleBar* titleBar = area->titleBar();
    const int own = area->indexOf(dockWidget);
    for (int i = 0; i < titleBar->tabCount(); ++i) {
        const CDockWidgetTab* other = titleBar->tab(i);
        if (i == own || !other->isVisible())
            continue;
        // A right neighbour spanning x 200 to 299 has its middle at 249, so a cursor at 260 takes
        // its place and one at 230 does not. Beyond 299 this neighbour no longer matches, and the
        // next ones are tried.
        const int middle = other->mapToGlobal(other->rect().center()).x();
        const QRect rect(other->mapToGlobal(QPoint(0, 0)), other->size());
        // Past the middle of a neighbour, the tab takes its place.
        const bool passed = i > own ? globalPos.x() > middle : globalPos.x() < middle;
        if (passed && globalPos.x() >= rect.left() && globalPos.x() <= rect.right()) {
            DockManagerPrivate::get(manager)->moveTab(dockWidget, i);
            // At most one move per event, as the indexes read above no longer hold once the tab
            // has moved.
            return;
        }
    }
}

void CDockWidgetTab::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    internal::EventScope scope(this);
    d->doubleClick();
}

void CDockWidgetTab::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    CDockWidget* dockWidget = d->dockWidget;
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    if (!area)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("dockWidgetTabMenu"));
    CDockManager* manager = dockWidget->dockManager();
    // The object given with each action is its connection's context: if it dies while the menu is
    // open, the action no longer runs its function.
    QAction* floating =
        menu.addAction(tr("Float"), dockWidget, [dockWidget] { dockWidget->setFloating(true); });
    floating->setEnabled(manager && !dockWidget->isAloneInFloatingWindow() &&
                         internal::userMay(dockWidget, CDockWidget::DockWidgetFloatable));
    // Where the areas have pin buttons, the tab goes where its area's pin sends it.
    if (manager && manager->testManagerConfigFlag(CDockManager::DockAreaHasAutoHideButton) &&
        !area->dockContainer()->isFloating()) {
        const QPointer<CDockAreaWidget> from(area);
        QAction* autoHide = menu.addAction(tr("Auto-Hide"), dockWidget, [from, dockWidget] {
            // Everything is checked again when the action runs, because the menu has its own event
            // loop, in which the panel may have moved or its area may have gone.
            CDockManager* manager = dockWidget->dockManager();
            if (!from || !manager || dockWidget->dockAreaWidget() != from || !internal::userMayPin(dockWidget))
                return;
            from->setCurrentDockWidget(dockWidget);
            DockManagerPrivate::get(manager)->pinDockArea(from, false);
        });
        autoHide->setEnabled(internal::userMayPin(dockWidget));
    }
    menu.addSeparator();
    QAction* close = menu.addAction(tr("Close"), this, [this] { d->requestClose(); });
    close->setEnabled(internal::userMay(dockWidget, CDockWidget::DockWidgetClosable));
    QAction* closeOthers = menu.addAction(tr("Close Others"), area, [area, dockWidget] {
        // The list is taken when the action is chosen, not when the menu opens, so it holds what
        // is open by then.
        QList<CDockWidget*> others = area->openedDockWidgets();
        others.removeOne(dockWidget);
        if (CDockManager* manager = dockWidget->dockManager())
            DockManagerPrivate::get(manager)->closeDockWidgets(others);
    });
    const QList<CDockWidget*> opened = area->openedDockWidgets();
    // One other tab that the user may close is enough to offer this; an area with just this tab
    // has it greyed out.
    closeOthers->setEnabled(std::any_of(opened.cbegin(), opened.cend(), [dockWidget](const CDockWidget* other) {
        return other != dockWidget && internal::userMay(other, CDockWidget::DockWidgetClosable);
    }));
    internal::EventScope scope(this);
    menu.exec(event->globalPos());
}

void CDockWidgetTab::keyPressEvent(QKeyEvent* event) {
    CDockAreaWidget* area = dockAreaWidget();
    const bool plain = event->modifiers() == Qt::NoModifier;
    // The arrows move the focus alone and leave the current tab as it is; Return, Enter or Space
    // then makes the focused tab current and passes the focus to its content. Outside an area,
    // every key goes to the base class.
    if (area && plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        d->focusNeighbour(event->key() == Qt::Key_Right ? 1 : -1);
    } else if (area && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space)) {
        area->setCurrentDockWidget(d->dockWidget);
        internal::focusContent(d->dockWidget);
    } else if (area && event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        internal::EventScope scope(this);
        area->titleBar()->tabsMenu()->exec(mapToGlobal(QPoint(0, height())));
    } else {
        QFrame::keyPressEvent(event);
    }
}

void DockWidgetTabPrivate::focusNeighbour(int step) {
    // The tab must be in an area, which keyPressEvent() checks before it calls this.
    const CDockAreaTitleBar* titleBar = q->dockAreaWidget()->titleBar();
    const int own = q->dockAreaWidget()->indexOf(dockWidget);
    // Stops at the ends without wrapping round: from index 2 with step -1 it tries 1, then 0, and
    // if both are hidden the focus stays.
    for (int i = own + step; i >= 0 && i < titleBar->tabCount(); i += step) {
        if (CDockWidgetTab* next = titleBar->tab(i); next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DockWidgetTabPrivate::setActiveTab(bool active) {
    if (this->active == active)
        return;
    // Set before the calls below, since the close button, the margins and the least width depend
    // on it. The signal goes out last, once the tab has taken on its new state.
    this->active = active;
    // The current tab shows its whole title (its least size changes); the
    // others shrink first.
    q->updateGeometry();
    updateCloseButton();
    applyLook();
    internal::repolish(q, "activeTab");
    Q_EMIT q->activeTabChanged(active);
}

void DockWidgetTabPrivate::setFocusedState(bool focused) {
    if (this->focused == focused)
        return;
    this->focused = focused;
    applyLook();
    // Style sheet rules that select on a property take effect only when the widget is polished
    // again.
    internal::repolish(q, "focused");
    Q_EMIT q->focusedChanged(focused);
}

void CDockWidgetTab::paintEvent(QPaintEvent* event) {
    const bool styledBySheet = internal::isStyledBySheet(this);
    if (styledBySheet)
        QFrame::paintEvent(event);
    // Begun only now, because the base class paints with a painter of its own. The title is drawn
    // last, over either background.
    QPainter painter(this);
    if (!styledBySheet)
        d->paintOwnLook(&painter);
    internal::paintElidedText(&painter, this, d->titleRect, TitleAlignment, d->title, d->titleRole());
}

void DockWidgetTabPrivate::paintOwnLook(QPainter* painter) const {
    const QPalette& colors = q->palette();
    const int width = q->width();
    const int height = q->height();
    const bool hovered = q->underMouse();
    painter->fillRect(q->rect(), colors.color(backgroundRole(hovered)));
    // In a tab of 100x24 the separator fills column 99, and the active mark rows 22 and 23. The
    // mark comes second and so runs across the foot of the separator.
    painter->fillRect(width - SeparatorWidth, 0, SeparatorWidth, height, colors.color(QPalette::Midlight));
    if (active)
        painter->fillRect(0, height - ActiveMarkHeight, width, ActiveMarkHeight, colors.color(QPalette::Highlight));
    // Kept inside both strips: in the same tab the frame covers columns 2 to 96 and rows 2 to 20.
    internal::paintFocusFrame(painter, q, q->rect().adjusted(2, 2, -SeparatorWidth - 2, -ActiveMarkHeight - 1),
                              backgroundRole(hovered) == QPalette::Highlight);
}

bool CDockWidgetTab::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // A button put off while the tab was off screen is made now, before the fall-through
        // places the children.
        if (d->closeWanted)
            d->ensureCloseButton();
        Q_FALLTHROUGH();
    case QEvent::Resize:
        d->placeChildren();
        break;
    case QEvent::LayoutRequest: // a child shown, hidden or resized from outside
        d->placeChildren();
        updateGeometry();
        break;
    default:
        break;
    }
    return handled;
}

void CDockWidgetTab::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Both title measurements depend on the font, which a new style or sheet may change as well.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        d->forgetTitleExtent();
    if (event->type() == QEvent::StyleChange)
        d->applyLook();
    if (event->type() == QEvent::LanguageChange)
        d->translateTexts();
}

void DockWidgetTabPrivate::updateContent() {
    const QString newTitle = dockWidget->windowTitle();
    // Compared before the title is overwritten, so that an update for the icon alone keeps the
    // measurements.
    if (newTitle != title)
        forgetTitleExtent();
    title = newTitle;
    q->setToolTip(title);
    // Only a tool that listens hears of the new name, see AccessibleTab.
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(q, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    const QIcon icon = dockWidget->icon();
    // Read before the label changes. Going from no icon to one reports a newly shown child below;
    // swapping one icon for another does not.
    const bool iconShown = iconLabel && !iconLabel->isHidden();
    if (icon.isNull()) {
        if (iconLabel)
            iconLabel->hide();
    } else {
        const int extent = q->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, q);
        ensureIconLabel()->setPixmap(icon.pixmap(QSize(extent, extent), q->devicePixelRatio()));
        iconLabel->show();
    }
    childrenChanged(!iconShown && !icon.isNull());
    q->update();
}

void DockWidgetTabPrivate::childrenChanged(bool oneShown) {
    placeChildren();
    q->updateGeometry();
    // Just a newly shown child has the layouts above settled at once; for a hidden one,
    // updateGeometry() is enough.
    if (oneShown)
        internal::settleLayoutsAbove(q);
}

void DockWidgetTabPrivate::updateCloseButton() {
    const CDockManager* manager = dockWidget->dockManager();
    // Outside a manager, the static configuration flags decide.
    const auto flags = manager ? manager->managerConfigFlags() : CDockManager::configFlags();
    const bool shown = internal::userMay(dockWidget, CDockWidget::DockWidgetClosable) &&
                       (flags.testFlag(CDockManager::AllTabsHaveCloseButton) ||
                        (active && flags.testFlag(CDockManager::ActiveTabHasCloseButton)));
    // A button that exists is asked itself, as it may have been shown or hidden from outside;
    // otherwise the recorded wish counts.
    const bool wasShown = closeButton ? !closeButton->isHidden() : closeWanted;
    // Recorded before ensureCloseButton() below, which gives a new button its visibility from it.
    closeWanted = shown;
    if (shown == wasShown)
        return;
    // Off screen, the tab makes its button once it shows or is measured:
    // while a layout is built, each tab added is current for a moment.
    if (!closeButton && !q->isVisible()) {
        q->updateGeometry();
        return;
    }
    ensureCloseButton()->setVisible(shown);
    childrenChanged(shown);
}

} // namespace mvx
