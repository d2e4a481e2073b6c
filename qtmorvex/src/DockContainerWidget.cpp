#include "DockContainerWidget.h"

#include "DockAreaWidget.h"
#include "DockManager.h"
#include "DockSplitter.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QStyle>

namespace mvx {

namespace {

void applyPendingSizes(QWidget* widget) {
    auto* splitter = qobject_cast<CDockSplitter*>(widget);
    if (!splitter)
        return;
    // Top down: a parent's sizes give its children their final geometry.
    splitter->applyPendingSizes();
    for (int i = 0; i < splitter->count(); ++i)
        applyPendingSizes(splitter->widget(i));
}

} // namespace

struct CDockContainerWidget::Private {
    CDockManager* manager = nullptr;
    // The tree in the middle, side bars around it.
    QGridLayout* layout = nullptr;
    QPointer<QWidget> root;
    QList<CDockAreaWidget*> areas; // as the layout lists them, kept by the views
    CFloatingDockContainer* floating = nullptr;
};

CDockContainerWidget::CDockContainerWidget(CDockManager* dockManager, QWidget* parent)
    : QFrame(parent), d(new Private) {
    d->manager = dockManager;
    setObjectName(QStringLiteral("dockContainerWidget"));
    d->layout = new QGridLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);
    d->layout->setRowStretch(1, 1);
    d->layout->setColumnStretch(1, 1);
}

CDockContainerWidget::~CDockContainerWidget() {
    delete d;
}

CDockManager* CDockContainerWidget::dockManager() const {
    return d->manager;
}

bool CDockContainerWidget::isFloating() const {
    return d->floating != nullptr;
}

CFloatingDockContainer* CDockContainerWidget::floatingWidget() const {
    return d->floating;
}

int CDockContainerWidget::dockAreaCount() const {
    return int(d->areas.size());
}

CDockAreaWidget* CDockContainerWidget::dockArea(int index) const {
    return d->areas.value(index);
}

QList<CDockAreaWidget*> CDockContainerWidget::dockAreas() const {
    return d->areas;
}

QList<CDockAreaWidget*> CDockContainerWidget::openedDockAreas() const {
    QList<CDockAreaWidget*> opened;
    for (CDockAreaWidget* area : d->areas) {
        if (area->openDockWidgetsCount() > 0)
            opened.append(area);
    }
    return opened;
}

QList<CDockWidget*> CDockContainerWidget::dockWidgets() const {
    QList<CDockWidget*> result;
    for (CDockAreaWidget* area : d->areas)
        result += area->dockWidgets();
    return result;
}

CDockAreaWidget* CDockContainerWidget::dockAreaAt(const QPoint& globalPos) const {
    for (CDockAreaWidget* area : d->areas) {
        if (area->isVisible() && area->rect().contains(area->mapFromGlobal(globalPos)))
            return area;
    }
    return nullptr;
}

QWidget* CDockContainerWidget::rootWidget() const {
    return d->root;
}

bool CDockContainerWidget::event(QEvent* event) {
    const bool result = QFrame::event(event);
    // Children are laid out by now: pending sizes land exactly.
    if (event->type() == QEvent::Show)
        applyPendingSplitterSizes();
    return result;
}

void CDockContainerWidget::setRootWidget(QWidget* root) {
    if (d->root == root)
        return;
    if (d->root && d->root->parentWidget() == this)
        d->layout->removeWidget(d->root);
    d->root = root;
    if (root)
        d->layout->addWidget(root, 1, 1);
}

void CDockContainerWidget::setSideBar(SideBarLocation location, QWidget* sideBar) {
    switch (location) {
    case SideBarLocation::Left:
        d->layout->addWidget(sideBar, 0, 0, 3, 1);
        break;
    case SideBarLocation::Right:
        d->layout->addWidget(sideBar, 0, 2, 3, 1);
        break;
    case SideBarLocation::Top:
        d->layout->addWidget(sideBar, 0, 1);
        break;
    case SideBarLocation::Bottom:
        d->layout->addWidget(sideBar, 2, 1);
        break;
    }
}

QRect CDockContainerWidget::treeRect() const {
    d->layout->activate();
    // The grid names its cells left to right whatever the direction.
    return QStyle::visualRect(layoutDirection(), d->layout->geometry(), d->layout->cellRect(1, 1));
}

void CDockContainerWidget::setDockAreas(const QList<CDockAreaWidget*>& areas) {
    d->areas = areas;
}

void CDockContainerWidget::setFloatingWidget(CFloatingDockContainer* floatingWidget) {
    d->floating = floatingWidget;
}

void CDockContainerWidget::updateTitleBars() {
    for (CDockAreaWidget* area : std::as_const(d->areas))
        area->updateTitleBar();
}

void CDockContainerWidget::applyPendingSplitterSizes() {
    if (!isVisible())
        return;
    d->layout->activate();
    applyPendingSizes(d->root);
}

} // namespace mvx
