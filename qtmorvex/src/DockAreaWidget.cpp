/*
 * Keeps a list of dock widgets under a title bar that carries their tabs, and shows one of them at
 * a time. Requests to switch, close or float are handed to the manager. The content arrives
 * through syncDockWidgets, which brings the list, the stack and the tabs in line and then settles
 * the current dock widget. A dock widget's place in the list is also its tab's index, so the two
 * change together. One watcher on the application's focus makes the cycling shortcuts and informs
 * the tab rows. Without a style sheet the area paints its own background and frame.
 */
#include "DockAreaWidget_p.h"

#include "ContentFocus.h"
#include "DockAreaTitleBar_p.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidgetTab.h"
#include "DockWidget_p.h"
#include "FloatingDockContainer_p.h"
#include "Repolish.h"
#include "TabScrollArea_p.h"
#include "ViewMaker_p.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStackedLayout>

#include <algorithm>

namespace mvx {

namespace {

// Climbs from the widget itself, so an area counts as holding itself, and with nested areas the
// innermost one is found. A null widget, as when the focus leaves the application, gives null.
CDockAreaWidget* areaHolding(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* area = qobject_cast<CDockAreaWidget*>(widget))
            return area;
    }
    return nullptr;
}

// Shared by the margins and the painted edges: the margins keep the title bar and the dock widgets
// off the frame.
constexpr int BorderWidth = 1;

} // namespace

void DockAreaWidgetPrivate::applyLook() const {
    // A style sheet sets the frame's margins from its own borders.
    if (!internal::isStyledBySheet(q))
        q->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    q->update();
}

// Null until the first area is constructed; get() reads through it, so it needs an area that has
// run its constructor.
DockAreaWidgetPrivate* CDockAreaWidget::*DockAreaWidgetPrivate::s_d = nullptr;

CDockAreaWidget::CDockAreaWidget(CDockManager* dockManager, CDockContainerWidget* parent)
    : QFrame(parent), d(new DockAreaWidgetPrivate(this)) {
    // Comes before anything that could call get() on this area.
    DockAreaWidgetPrivate::locate(&CDockAreaWidget::d);
    d->manager = dockManager;
    setObjectName(QStringLiteral("dockAreaWidget"));
    setProperty("focused", false);

    d->titleBar = internal::makeDockAreaTitleBar(dockManager, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->titleBar);
    // The dock widgets are the area's own children: a widget between would
    // only deepen every panel's tree.
    d->stack = new QStackedLayout;
    layout->addLayout(d->stack, 1);
    DockAreaTitleBarPrivate::get(d->titleBar)->updateState();
    // The keys work only while the focus is inside, so the area's shortcuts
    // are made when the focus first comes in; one watcher serves all areas,
    // and their tab rows.
    static QPointer<QObject> watchedApplication;
    // The connection has the application as its context and ends with it. The weak pointer then
    // reads null, so a later application gets a watcher of its own.
    if (watchedApplication != qApp) {
        watchedApplication = qApp;
        connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            // The shortcuts are the area's direct children, so finding one means they were made
            // already. A search through all descendants would also find those of a nested area, or
            // of the panels' content.
            CDockAreaWidget* area = areaHolding(now);
            if (area && !area->findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
                DockAreaWidgetPrivate::get(area)->addCycleShortcuts();
            CDockAreaWidget* left = areaHolding(old);
            // The area that lost the focus and the one that gained it are both told, but an area
            // in which the focus merely moved is told once.
            for (CDockAreaWidget* concerned : {left, left != area ? area : nullptr}) {
                if (concerned)
                    DockAreaTitleBarPrivate::get(concerned->titleBar())->tabRow->followFocus(old, now);
            }
        });
    }
    d->applyLook();
}

// The base class deletes the child widgets after this body, when d is already gone, so the back
// pointers have to be cleared here.
CDockAreaWidget::~CDockAreaWidget() {
    // Dock widgets still inside go down with the area; they must not call back.
    for (CDockWidget* dockWidget : std::as_const(d->dockWidgets))
        DockWidgetPrivate::get(dockWidget)->area = nullptr;
    delete d;
}

CDockManager* CDockAreaWidget::dockManager() const {
    return d->manager;
}

// Looked up on each call rather than stored, so it stays right when the area is moved to another
// container. Null while no ancestor is a container.
CDockContainerWidget* CDockAreaWidget::dockContainer() const {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget))
            return container;
    }
    return nullptr;
}

CDockAreaTitleBar* CDockAreaWidget::titleBar() const {
    return d->titleBar;
}

QList<CDockWidget*> CDockAreaWidget::dockWidgets() const {
    return d->dockWidgets;
}

QList<CDockWidget*> CDockAreaWidget::openedDockWidgets() const {
    QList<CDockWidget*> opened;
    for (CDockWidget* dockWidget : d->dockWidgets) {
        if (!dockWidget->isClosed())
            opened.append(dockWidget);
    }
    return opened;
}

int CDockAreaWidget::dockWidgetsCount() const {
    return int(d->dockWidgets.size());
}

int CDockAreaWidget::openDockWidgetsCount() const {
    return int(openedDockWidgets().size());
}

CDockWidget* CDockAreaWidget::dockWidget(int index) const {
    return index >= 0 && index < d->dockWidgets.size() ? d->dockWidgets.at(index) : nullptr;
}

int CDockAreaWidget::indexOf(CDockWidget* dockWidget) const {
    return int(d->dockWidgets.indexOf(dockWidget));
}

CDockWidget* CDockAreaWidget::currentDockWidget() const {
    return d->current;
}

int CDockAreaWidget::currentIndex() const {
    return d->current ? indexOf(d->current) : -1;
}

// Changes nothing in the area itself: the manager carries out the switch. Null, the dock widget
// already current and one from another area are ignored, as is every request once the manager is
// gone.
void CDockAreaWidget::setCurrentDockWidget(CDockWidget* dockWidget) {
    if (d->manager && dockWidget && dockWidget != d->current && d->dockWidgets.contains(dockWidget))
        DockManagerPrivate::get(d->manager)->setCurrentDockWidget(this, dockWidget);
}

// An index out of range becomes null in dockWidget() and is ignored.
void CDockAreaWidget::setCurrentIndex(int index) {
    setCurrentDockWidget(dockWidget(index));
}

void CDockAreaWidget::closeArea() {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->closeDockArea(this);
}

void CDockAreaWidget::setFloating() {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->floatDockArea(this);
}

bool CDockAreaWidget::isAloneInFloatingWindow() const {
    return d->manager && DockManagerPrivate::get(d->manager)->isAreaAloneInFloatingWindow(this);
}

// A feature counts for the area if all its dock widgets have it, closed ones included. An empty
// area reports all features.
CDockWidget::DockWidgetFeatures CDockAreaWidget::features() const {
    CDockWidget::DockWidgetFeatures features = CDockWidget::AllDockWidgetFeatures;
    for (const CDockWidget* dockWidget : d->dockWidgets)
        features &= dockWidget->features();
    return features;
}

DockWidgetArea CDockAreaWidget::areaSideAt(const QPoint& globalPos) const {
    const QPoint pos = mapFromGlobal(globalPos);
    if (!rect().contains(pos))
        return NoDockWidgetArea;
    // The outer third on each side stands for that edge.
    const double x = double(pos.x()) / qMax(1, width());
    const double y = double(pos.y()) / qMax(1, height());
    const double edgeDistance = qMin(qMin(x, 1 - x), qMin(y, 1 - y));
    if (edgeDistance >= 1.0 / 3)
        return CenterDockWidgetArea;
    if (edgeDistance == x)
        return LeftDockWidgetArea;
    if (edgeDistance == 1 - x)
        return RightDockWidgetArea;
    return edgeDistance == y ? TopDockWidgetArea : BottomDockWidgetArea;
}

// Works in two passes: first what is not shown leaves, then each position is filled from the
// front. With A, B, C held and C, A shown, B leaves, C moves from 1 to 0, and A is then already in
// place.
void DockAreaWidgetPrivate::syncDockWidgets(const QList<CDockWidget*>& shown, CDockWidget* newCurrent) {
    // A copy, because removeDockWidget changes the list during the loop.
    const QList<CDockWidget*> held = dockWidgets;
    for (CDockWidget* dockWidget : held) {
        // No next parent is known here, so the manager takes the dock widget in.
        if (!shown.contains(dockWidget))
            removeDockWidget(dockWidget, manager);
    }
    for (int i = 0; i < shown.size(); ++i) {
        CDockWidget* dockWidget = shown.at(i);
        if (dockWidgets.value(i) == dockWidget)
            continue;
        // Only the list and the tabs are reordered. The stack is addressed by widget, so its own
        // order does not matter and the dock widget need not be reparented.
        if (const int at = q->indexOf(dockWidget); at >= 0) {
            dockWidgets.move(at, i);
            auto* bar = DockAreaTitleBarPrivate::get(titleBar);
            bar->removeTab(dockWidget->tabWidget());
            bar->insertTab(i, dockWidget->tabWidget());
            continue;
        }
        // Given to this area at once, so the dock widget changes parent once instead of passing
        // through the manager.
        if (CDockAreaWidget* previous = dockWidget->dockAreaWidget())
            get(previous)->removeDockWidget(dockWidget, q);
        insertDockWidget(i, dockWidget);
    }
    // A new current tab updates the title bar already.
    const bool currentChanges = newCurrent != current;
    showCurrent(newCurrent);
    if (!currentChanges)
        DockAreaTitleBarPrivate::get(titleBar)->updateState();
}

void DockAreaWidgetPrivate::insertDockWidget(int index, CDockWidget* dockWidget) {
    dockWidgets.insert(index, dockWidget);
    // The tab leaves the dock widget first, so that moving the dock widget
    // does not restyle the tab as well.
    DockAreaTitleBarPrivate::get(titleBar)->insertTab(index, dockWidget->tabWidget());
    // Makes the dock widget a child of the area, if it is not one yet.
    stack->addWidget(dockWidget);
    DockWidgetPrivate::get(dockWidget)->area = q;
}

// Does nothing for a dock widget the area does not hold. No signal is sent when the current one
// leaves: current is merely cleared, and the caller settles a new one through showCurrent.
void DockAreaWidgetPrivate::removeDockWidget(CDockWidget* dockWidget, QWidget* newParent) {
    const int index = q->indexOf(dockWidget);
    if (index < 0)
        return;
    dockWidgets.removeAt(index);
    stack->removeWidget(dockWidget);
    CDockWidgetTab* tab = dockWidget->tabWidget();
    DockAreaTitleBarPrivate::get(titleBar)->removeTab(tab);
    // The dock widget moves before it takes its tab in, for the same reason.
    dockWidget->setParent(newParent);
    // The tab was a child of the title bar's side; it returns to its dock widget, hidden, so that
    // it travels and dies with it.
    tab->setParent(dockWidget);
    tab->hide();
    DockWidgetPrivate::get(dockWidget)->area = nullptr;
    if (current == dockWidget)
        current = nullptr;
}

// A null dock widget means none is current, and the signals then carry index -1. The dock widget
// must be in the list already, since the index is taken from there.
void DockAreaWidgetPrivate::showCurrent(CDockWidget* dockWidget) {
    if (dockWidget == current) {
        // The stack picks a current widget of its own as widgets come and go, so it may differ
        // even though current has not changed. Putting it right sends no signal.
        if (dockWidget && stack->currentWidget() != dockWidget)
            stack->setCurrentWidget(dockWidget);
        return;
    }
    const int index = q->indexOf(dockWidget);
    // Sent while current still names the old dock widget; currentChanged follows once the stack,
    // the title bar and the window title agree on the new one.
    Q_EMIT q->currentChanging(index);
    current = dockWidget;
    if (dockWidget)
        stack->setCurrentWidget(dockWidget);
    DockAreaTitleBarPrivate::get(titleBar)->updateState();
    if (CDockContainerWidget* container = q->dockContainer(); container && container->floatingWidget())
        FloatingDockContainerPrivate::get(container->floatingWidget())->updateWindowTitle();
    Q_EMIT q->currentChanged(index);
}

void DockAreaWidgetPrivate::updateTitleBar() {
    DockAreaTitleBarPrivate::get(titleBar)->updateUserControls();
}

void DockAreaWidgetPrivate::addCycleShortcuts() {
    const QList<QPair<QKeySequence, int>> keys{{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
    for (const auto& [sequence, step] : keys) {
        auto* shortcut = new QShortcut(sequence, q);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Areas of nested managers share the keys: the innermost area that
        // holds the focus cycles, whichever of them Qt picks.
        const auto cycle = [step = step] {
            if (CDockAreaWidget* area = areaHolding(QApplication::focusWidget()))
                get(area)->cycleCurrentDockWidget(step);
        };
        QObject::connect(shortcut, &QShortcut::activated, q, cycle);
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, q, cycle);
    }
}

// Adding the count keeps the remainder from going negative: with three open and the first current,
// step -1 gives (0 - 1 + 3) % 3 = 2, the last. Closed dock widgets are skipped.
void DockAreaWidgetPrivate::cycleCurrentDockWidget(int step) {
    const QList<CDockWidget*> opened = q->openedDockWidgets();
    if (opened.size() < 2 || !current)
        return;
    const qsizetype count = opened.size();
    CDockWidget* next = opened.at((opened.indexOf(current) + step + count) % count);
    // Read before the switch, while current still names the dock widget being left.
    const bool onTab = QApplication::focusWidget() == current->tabWidget();
    q->setCurrentDockWidget(next);
    // The focus follows, so that the keys go on cycling.
    if (onTab)
        next->tabWidget()->setFocus(Qt::TabFocusReason);
    else
        internal::focusContent(next);
}

// The property comes first, because paintEvent and style sheet selectors read it. An unchanged
// state returns early and spares the repolishing.
void DockAreaWidgetPrivate::setFocusedState(bool focused) {
    if (q->property("focused").toBool() == focused)
        return;
    q->setProperty("focused", focused);
    applyLook();
    internal::repolish(q, "focused");
    titleBar->setProperty("focused", focused);
    internal::repolish(titleBar, "focused");
}

void CDockAreaWidget::paintEvent(QPaintEvent* event) {
    if (internal::isStyledBySheet(this)) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette& colors = palette();
    // Only what is asked for: a drag's indicators ask for small parts often.
    const QRect content = d->stack->geometry();
    // Each part is filled with the window colour where it reaches beyond the stack, and the base
    // colour goes over what lies within it.
    for (const QRect& part : event->region()) {
        const QRect inside = part & content;
        if (inside != part)
            painter.fillRect(part, colors.color(QPalette::Window));
        painter.fillRect(inside, colors.color(QPalette::Base));
    }
    if (rect().adjusted(BorderWidth, BorderWidth, -2 * BorderWidth, -2 * BorderWidth).contains(event->rect()))
        return;
    // The frame as four filled edges: an outlined rectangle is stroked
    // pixel by pixel through the paint region, which the areas and groups
    // nested inside cut into many rectangles.
    const QColor frame = colors.color(property("focused").toBool() ? QPalette::Highlight : QPalette::Mid);
    const QRect all = rect();
    painter.fillRect(QRect(all.left(), all.top(), all.width(), BorderWidth), frame);
    // QRect's bottom() is the last row inside, hence the + 1: at height 100 it is 99, and the edge
    // starts at 99 - 1 + 1 = 99. The right edge works alike.
    painter.fillRect(QRect(all.left(), all.bottom() - BorderWidth + 1, all.width(), BorderWidth), frame);
    painter.fillRect(QRect(all.left(), all.top(), BorderWidth, all.height()), frame);
    painter.fillRect(QRect(all.right() - BorderWidth + 1, all.top(), BorderWidth, all.height()), frame);
}

// A style sheet may have come or gone, so the margins are decided anew.
void CDockAreaWidget::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        d->applyLook();
}

} // namespace mvx
