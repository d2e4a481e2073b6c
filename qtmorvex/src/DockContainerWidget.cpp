/*
 * Lays out one window's docking content in a grid of three by three cells: the tree of splitters
 * and areas in the middle, side bars around it. The list of areas is filled from outside, and the
 * lookups here read it without checking it against the tree. Splitter sizes can wait until the
 * container is shown, when its Show event applies them from the root down.
 */
#include "DockContainerWidget_p.h"

#include "DockAreaWidget_p.h"
#include "DockManager.h"
#include "DockSplitter_p.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QStyle>

namespace mvx {

namespace {

// Areas end the recursion, since they are not splitters; a null root does too.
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

DockContainerWidgetPrivate* CDockContainerWidget::*DockContainerWidgetPrivate::s_d = nullptr;

CDockContainerWidget::CDockContainerWidget(CDockManager* dockManager, QWidget* parent)
    : QFrame(parent), d(new DockContainerWidgetPrivate(this)) {
    DockContainerWidgetPrivate::locate(&CDockContainerWidget::d);
    d->manager = dockManager;
    setObjectName(QStringLiteral("dockContainerWidget"));
    d->layout = new QGridLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);
    // The middle cell takes all spare room, so the side bars keep to the thickness they ask for.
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

// Null for an index out of range.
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

// Hidden areas keep their old geometry, so visibility is tested as well.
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
        d->applyPendingSplitterSizes();
    return result;
}

// The old root is neither deleted nor hidden here; that is left to the caller. Null leaves the
// middle cell empty.
void DockContainerWidgetPrivate::setRootWidget(QWidget* newRoot) {
    if (root == newRoot)
        return;
    // The old root may have been moved to another parent already, or deleted, in which case the
    // weak pointer reads null.
    if (root && root->parentWidget() == q)
        layout->removeWidget(root);
    root = newRoot;
    if (newRoot)
        layout->addWidget(newRoot, 1, 1);
}

// Left and right bars span all three rows and so own the corners; top and bottom bars fill just
// the middle column, between them.
void DockContainerWidgetPrivate::setSideBar(SideBarLocation location, QWidget* sideBar) {
    switch (location) {
    case SideBarLocation::Left:
        layout->addWidget(sideBar, 0, 0, 3, 1);
        break;
    case SideBarLocation::Right:
        layout->addWidget(sideBar, 0, 2, 3, 1);
        break;
    case SideBarLocation::Top:
        layout->addWidget(sideBar, 0, 1);
        break;
    case SideBarLocation::Bottom:
        layout->addWidget(sideBar, 2, 1);
        break;
    }
}

// Activating first settles any pending layout, so the cell is current. With a right-to-left
// direction, a container 200 wide and a bar of 30 in column 0, the cell at x = 30 is mirrored to x
// = 0, and the bar lies to its right.
QRect DockContainerWidgetPrivate::treeRect() const {
    layout->activate();
    // The grid names its cells left to right whatever the direction.
    return QStyle::visualRect(q->layoutDirection(), layout->geometry(), layout->cellRect(1, 1));
}

void DockContainerWidgetPrivate::updateTitleBars() {
    for (CDockAreaWidget* area : std::as_const(areas))
        DockAreaWidgetPrivate::get(area)->updateTitleBar();
}

// While the container is hidden the sizes stay pending, and the Show event calls this again.
void DockContainerWidgetPrivate::applyPendingSplitterSizes() {
    if (!q->isVisible())
        return;
    // The root needs its final size before sizes are shared out among its children.
    layout->activate();
    applyPendingSizes(root);
}

} // namespace mvx
