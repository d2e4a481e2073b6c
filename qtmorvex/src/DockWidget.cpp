#include "DockWidget.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidgetPrivate.h"
#include "ContentFocus.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"
#include "UserGestures_p.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace mvx {

CDockWidget::CDockWidget(const QString& title, QWidget* parent) : QFrame(parent), d(new Private) {
    setObjectName(title);
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);

    d->tab = new CDockWidgetTab(this, this);
    d->tab->hide();
    connect(d->tab, &CDockWidgetTab::clicked, this, [this] {
        if (!d->area)
            return;
        const bool switched = d->area->currentDockWidget() != this;
        d->area->setCurrentDockWidget(this);
        // The user goes on working in what the click showed.
        if (switched || !isAncestorOf(QApplication::focusWidget()))
            internal::focusContent(this);
    });
    connect(d->tab, &CDockWidgetTab::closeRequested, this, [this] {
        if (internal::userMay(this, DockWidgetClosable))
            toggleView(false);
    });
    connect(d->tab, &CDockWidgetTab::doubleClicked, this, [this] { onTabDoubleClicked(); });

    d->toggleViewAction = new QAction(title, this);
    d->toggleViewAction->setCheckable(true);
    d->toggleViewAction->setChecked(false);
    connect(d->toggleViewAction, &QAction::triggered, this, [this](bool checked) { toggleView(checked); });
    setWindowTitle(title); // last: the tab and the action follow the title
}

CDockWidget::~CDockWidget() {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->dockWidgetDestroyed(this);
    else if (d->area)
        d->area->removeDockWidget(this, nullptr);
    delete d;
}

void CDockWidget::setWidget(QWidget* widget, eInsertMode insertMode) {
    delete takeWidget();
    if (!widget)
        return;
    const bool isScrollArea = qobject_cast<QAbstractScrollArea*>(widget) != nullptr;
    const bool wrap = insertMode == ForceScrollArea || (insertMode == AutoScrollArea && !isScrollArea);
    d->widget = widget;
    if (wrap) {
        d->scrollArea = new QScrollArea(this);
        d->scrollArea->setObjectName(QStringLiteral("dockWidgetScrollArea"));
        d->scrollArea->setFrameShape(QFrame::NoFrame);
        d->scrollArea->setWidgetResizable(true);
        d->scrollArea->setWidget(widget);
        d->layout->addWidget(d->scrollArea);
    } else {
        d->layout->addWidget(widget);
    }
    widget->show();
}

QWidget* CDockWidget::widget() const {
    return d->widget;
}

QWidget* CDockWidget::takeWidget() {
    QWidget* widget = d->widget;
    d->widget = nullptr;
    if (d->scrollArea) {
        if (widget)
            d->scrollArea->takeWidget();
        delete d->scrollArea;
        d->scrollArea = nullptr;
    }
    if (widget) {
        d->layout->removeWidget(widget);
        widget->setParent(nullptr);
    }
    return widget;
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
    return d->manager ? DockManagerPrivate::get(d->manager)->autoHideLocationOf(this).value_or(SideBarLocation::Left)
                      : SideBarLocation::Left;
}

bool CDockWidget::isClosed() const {
    return d->closed;
}

void CDockWidget::toggleView(bool open) {
    // Without a manager there is nowhere to show it.
    if (!d->manager) {
        d->toggleViewAction->setChecked(false);
        return;
    }
    DockManagerPrivate::get(d->manager)->toggleDockWidget(this, open);
    d->toggleViewAction->setChecked(!d->closed);
}

QAction* CDockWidget::toggleViewAction() const {
    return d->toggleViewAction;
}

void CDockWidget::setIcon(const QIcon& icon) {
    d->icon = icon;
    d->toggleViewAction->setIcon(icon);
    d->tab->updateContent();
    if (CFloatingDockContainer* floating = floatingDockContainer())
        floating->updateWindowTitle();
    Q_EMIT iconChanged(icon);
}

QIcon CDockWidget::icon() const {
    return d->icon;
}

void CDockWidget::setFeatures(DockWidgetFeatures features) {
    if (d->features == features)
        return;
    d->features = features;
    d->tab->updateCloseButton();
    if (d->area)
        d->area->updateTitleBar();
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
        d->toggleViewAction->setText(windowTitle());
        d->tab->updateContent();
        if (CFloatingDockContainer* floating = floatingDockContainer())
            floating->updateWindowTitle();
        Q_EMIT titleChanged(windowTitle());
    }
    return QFrame::event(event);
}

void CDockWidget::setDockArea(CDockAreaWidget* area) {
    d->area = area;
}

void CDockWidget::setDockManager(CDockManager* manager) {
    d->manager = manager;
}

void CDockWidget::setClosedState(bool closed) {
    d->closed = closed;
    d->toggleViewAction->setChecked(!closed);
}

void CDockWidget::notifyStateChanges() {
    if (d->reportedClosed != d->closed) {
        d->reportedClosed = d->closed;
        Q_EMIT viewToggled(!d->closed);
        if (d->closed)
            Q_EMIT closed();
        else
            Q_EMIT opened();
    }
    if (const bool floating = isFloating(); d->reportedFloating != floating) {
        d->reportedFloating = floating;
        Q_EMIT topLevelChanged(floating);
    }
}

void CDockWidget::onTabDoubleClicked() {
    if (!d->manager || !d->manager->testManagerConfigFlag(CDockManager::DoubleClickUndocksWidget) ||
        !internal::userMayArrange(d->manager))
        return;
    // Alone in its window, the tab stands for the window's title.
    if (isAloneInFloatingWindow())
        floatingDockContainer()->dockBack();
    else if (internal::userMay(this, DockWidgetFloatable))
        setFloating(true);
}

} // namespace mvx
