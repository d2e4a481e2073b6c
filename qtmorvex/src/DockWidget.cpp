/*
 * Joins one panel's content, tab, toggle action and docking state behind the public class.
 * Requests to open, close, float or auto-hide go to the manager when there is one; the closed flag
 * is then set through setClosedState(), and notifyStateChanges() announces what differs from the
 * last report. Title and icon changes flow from here to the tab, the action and the window title
 * of a floating container. Clicks on the tab come back through the onTab handlers, which check
 * what the user may do before they close or float anything.
 */
#include "DockWidget.h"

#include "DockAreaWidget_p.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget_p.h"
#include "ContentFocus.h"
#include "DockWidgetTab_p.h"
#include "FloatingDockContainer_p.h"
#include "UserGestures_p.h"
#include "ViewMaker_p.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>

namespace mvx {

namespace {

// The manager a dock widget is made in, as CDockManager::createDockWidget()
// makes it, or null.
CDockManager* managerAround(QWidget* widget) {
    // The search starts at the given widget itself, so a manager passed directly as parent is
    // found at once, and a null parent gives null.
    for (; widget; widget = widget->parentWidget()) {
        if (auto* manager = qobject_cast<CDockManager*>(widget))
            return manager;
    }
    return nullptr;
}

} // namespace

DockWidgetPrivate* CDockWidget::*DockWidgetPrivate::s_d = nullptr;

CDockWidget::CDockWidget(const QString& title, QWidget* parent)
    : QFrame(parent), d(new DockWidgetPrivate(this)) {
    DockWidgetPrivate::locate(&CDockWidget::d);
    // Named before the notifier below exists, so this first name does not count as a renaming.
    setObjectName(title);
    // Observing the property costs no connection per panel.
    d->nameFollower = bindableObjectName().addNotifier([this] { d->onRenamed(); });

    // Made first, so that Tab reaches the tab before the content.
    d->tab = internal::makeDockWidgetTab(managerAround(parent), this);
    // Hidden explicitly, since a child that is not would show up inside the dock widget together
    // with it.
    d->tab->hide();

    setWindowTitle(title); // last: the tab and the action follow the title
}

CDockWidget::~CDockWidget() {
    // With a manager, leaving the layout is its business; an area is told directly only when there
    // is none. The private data is still there during either call.
    if (d->manager)
        DockManagerPrivate::get(d->manager)->dockWidgetDestroyed(this);
    else if (d->area)
        DockAreaWidgetPrivate::get(d->area)->removeDockWidget(this, nullptr);
    delete d;
}

void CDockWidget::setWidget(QWidget* widget, eInsertMode insertMode) {
    // The old content is deleted, also when null is passed to clear the panel. Call takeWidget()
    // first to keep it.
    delete takeWidget();
    if (!widget)
        return;
    using Wrap = internal::ContentSlot::Wrap;
    const bool isScrollArea = qobject_cast<QAbstractScrollArea*>(widget) != nullptr;
    // Under AutoScrollArea, a plain form is wrapped once wrapIfSqueezed() finds it needs it, while
    // a QTextEdit, already a scroll area, never is. ForceScrollArea wraps both at once.
    d->content.set(widget, insertMode == ForceScrollArea                   ? Wrap::Now
                            : insertMode == AutoScrollArea && !isScrollArea ? Wrap::OnDemand
                                                                            : Wrap::Never);
}

QWidget* CDockWidget::widget() const {
    return d->content.content();
}

QWidget* CDockWidget::takeWidget() {
    return d->content.take();
}

CDockWidgetTab* CDockWidget::tabWidget() const {
    return d->tab;
}

CDockManager* CDockWidget::dockManager() const {
    return d->manager;
}

CDockContainerWidget* CDockWidget::dockContainer() const {
    return d->area ? d->area->dockContainer() : nullptr;
}

CDockAreaWidget* CDockWidget::dockAreaWidget() const {
    return d->area;
}

CFloatingDockContainer* CDockWidget::floatingDockContainer() const {
    CDockContainerWidget* container = dockContainer();
    return container ? container->floatingWidget() : nullptr;
}

bool CDockWidget::isFloating() const {
    return floatingDockContainer() != nullptr;
}

bool CDockWidget::isAloneInFloatingWindow() const {
    return d->manager && DockManagerPrivate::get(d->manager)->isAloneInFloatingWindow(this);
}

void CDockWidget::setFloating(bool floating) {
    if (!d->manager)
        return;
    if (floating)
        DockManagerPrivate::get(d->manager)->floatDockWidget(this);
    else
        DockManagerPrivate::get(d->manager)->dockBack(this);
}

void CDockWidget::setAutoHide(bool on, SideBarLocation location) {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->setAutoHide(this, on, location);
}

bool CDockWidget::isAutoHide() const {
    return d->manager && DockManagerPrivate::get(d->manager)->autoHideLocationOf(this).has_value();
}

SideBarLocation CDockWidget::autoHideLocation() const {
    // Left also stands for a panel that is not auto-hidden; isAutoHide() tells the two apart.
    return d->manager ? DockManagerPrivate::get(d->manager)->autoHideLocationOf(this).value_or(SideBarLocation::Left)
                      : SideBarLocation::Left;
}

bool CDockWidget::isClosed() const {
    return d->closed;
}

void CDockWidget::toggleView(bool open) {
    // Without a manager there is nowhere to show it.
    if (!d->manager) {
        // A click has already checked the action by the time this runs, so the mark is taken back.
        if (d->toggleViewAction)
            d->toggleViewAction->setChecked(false);
        return;
    }
    DockManagerPrivate::get(d->manager)->toggleDockWidget(this, open);
    // The check mark follows the state that came of the request, not the request itself.
    d->updateToggleViewAction();
}

QAction* CDockWidget::toggleViewAction() const {
    // Made at the first call, so a panel whose action nobody asks for has none. It listens to
    // triggered, which setChecked() does not emit, so updating the mark cannot toggle the view
    // again.
    if (!d->toggleViewAction) {
        auto* self = const_cast<CDockWidget*>(this);
        d->toggleViewAction = new QAction(d->icon, windowTitle(), self);
        d->toggleViewAction->setCheckable(true);
        d->updateToggleViewAction();
        connect(d->toggleViewAction, &QAction::triggered, self, [self](bool checked) { self->toggleView(checked); });
    }
    return d->toggleViewAction;
}

void CDockWidget::setIcon(const QIcon& icon) {
    d->icon = icon;
    if (d->toggleViewAction)
        d->toggleViewAction->setIcon(icon);
    DockWidgetTabPrivate::get(d->tab)->updateContent();
    if (CFloatingDockContainer* floating = floatingDockContainer())
        FloatingDockContainerPrivate::get(floating)->updateWindowTitle();
    Q_EMIT iconChanged(icon);
}

QIcon CDockWidget::icon() const {
    return d->icon;
}

void CDockWidget::setFeatures(DockWidgetFeatures features) {
    if (d->features == features)
        return;
    // Stored before the updates below, because the tab's close button is worked out from it.
    d->features = features;
    DockWidgetTabPrivate::get(d->tab)->updateCloseButton();
    if (d->area)
        DockAreaWidgetPrivate::get(d->area)->updateTitleBar();
    Q_EMIT featuresChanged(features);
}

CDockWidget::DockWidgetFeatures CDockWidget::features() const {
    return d->features;
}

bool CDockWidget::testFeature(DockWidgetFeature feature) const {
    return d->features.testFlag(feature);
}

bool CDockWidget::event(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) {
        if (d->toggleViewAction)
            d->toggleViewAction->setText(windowTitle());
        DockWidgetTabPrivate::get(d->tab)->updateContent();
        if (CFloatingDockContainer* floating = floatingDockContainer())
            FloatingDockContainerPrivate::get(floating)->updateWindowTitle();
        Q_EMIT titleChanged(windowTitle());
    }
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    // The cases fall through on purpose: changed size hints need all three steps, a resize needs
    // the wrapping check and the placing, and a show needs just the placing.
    case QEvent::LayoutRequest: // the content's size hints changed
        updateGeometry();
        Q_FALLTHROUGH();
    case QEvent::Resize:
        d->content.wrapIfSqueezed();
        Q_FALLTHROUGH();
    case QEvent::Show:
        d->content.place();
        break;
    default:
        break;
    }
    return handled;
}

QSize CDockWidget::sizeHint() const {
    return d->content.sizeHint();
}

QSize CDockWidget::minimumSizeHint() const {
    return d->content.minimumSize();
}

void DockWidgetPrivate::setClosedState(bool closed) {
    this->closed = closed;
    updateToggleViewAction();
}

void DockWidgetPrivate::updateToggleViewAction() const {
    if (toggleViewAction)
        toggleViewAction->setChecked(!closed);
}

void DockWidgetPrivate::notifyStateChanges() {
    if (reportedClosed != closed) {
        // The reported value is set before the signals go out, so that a slot that leads back here
        // does not get the same change announced twice. A panel opened for the first time goes
        // from true to false and emits viewToggled(true), then opened().
        reportedClosed = closed;
        Q_EMIT q->viewToggled(!closed);
        if (closed)
            Q_EMIT q->closed();
        else
            Q_EMIT q->opened();
    }
    if (const bool floating = q->isFloating(); reportedFloating != floating) {
        reportedFloating = floating;
        Q_EMIT q->topLevelChanged(floating);
    }
}

void DockWidgetPrivate::onTabClicked() {
    if (!area)
        return;
    // Read before the switch, as afterwards this panel is the current one. Clicking the current
    // tab thus leaves the focus alone if it is already inside the content.
    const bool switched = area->currentDockWidget() != q;
    area->setCurrentDockWidget(q);
    // The user goes on working in what the click showed.
    if (switched || !q->isAncestorOf(QApplication::focusWidget()))
        internal::focusContent(q);
}

void DockWidgetPrivate::onTabCloseRequested() {
    // The permission is tested here, on the user's way in; toggleView() does not ask for it, so
    // application code can close a panel that the user may not.
    if (internal::userMay(q, CDockWidget::DockWidgetClosable))
        q->toggleView(false);
}

void DockWidgetPrivate::onRenamed() {
    // Before it is registered, a panel can change its name without the controller hearing of it.
    if (manager && DockManagerPrivate::get(manager)->isRegistered(q))
        DockManagerPrivate::get(manager)->controller.onDockWidgetRenamed(q);
}

void DockWidgetPrivate::onTabDoubleClicked() {
    if (!manager || !manager->testManagerConfigFlag(CDockManager::DoubleClickUndocksWidget) ||
        !internal::userMayArrange(manager))
        return;
    // Alone in its window, the tab stands for the window's title.
    if (q->isAloneInFloatingWindow())
        q->floatingDockContainer()->dockBack();
    else if (internal::userMay(q, CDockWidget::DockWidgetFloatable))
        q->setFloating(true);
}

} // namespace mvx
