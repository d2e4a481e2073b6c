#include "DockManager.h"

#include "AutoHidePanel_p.h"
#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockDragController_p.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"
#include "LayoutStateCodec.h"
#include "model/LayoutMinimumSize_p.h"
#include "SideBar_p.h"
#include "WidgetTree.h"
#include "WindowPlacement.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QUndoStack>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSplitter>

#include <algorithm>
#include <utility>

namespace mvx {

using internal::allManagers;
using internal::LayoutMergeKey;
using internal::windowZOrders;
using internal::zOrderCounter;
namespace op = model::op;

namespace {

CDockManager::ConfigFlags& processConfigFlags() {
    static CDockManager::ConfigFlags flags = CDockManager::DefaultConfig;
    return flags;
}

bool allFloatable(const QList<CDockWidget*>& dockWidgets) {
    return std::all_of(dockWidgets.cbegin(), dockWidgets.cend(), [](const CDockWidget* dockWidget) {
        return dockWidget->testFeature(CDockWidget::DockWidgetFloatable);
    });
}

} // namespace

DockManagerPrivate* CDockManager::*DockManagerPrivate::s_d = nullptr;

DockManagerPrivate::DockManagerPrivate(CDockManager* manager)
    : q(manager), views(manager), controller(this), persistence(this), floating(this), stacking(this),
      autoHide(this), focus(this) {}

void DockManagerPrivate::refreshUserControls() const {
    q->updateTitleBars();
    for (CFloatingDockContainer* floatingWidget : views.windows()) {
        floatingWidget->dockContainer()->updateTitleBars();
        floatingWidget->updateWindowTitle();
    }
}

CDockManager::CDockManager(QWidget* parent) : CDockContainerWidget(this, parent), d(new DockManagerPrivate(this)) {
    DockManagerPrivate::locate(&CDockManager::d);
    d->flags = processConfigFlags();
    d->controller.undoStack = new QUndoStack(this);
    // Queued connections and signal spies need the pointer types of the signals.
    qRegisterMetaType<CDockWidget*>();
    qRegisterMetaType<CDockAreaWidget*>();
    qRegisterMetaType<CFloatingDockContainer*>();
    setObjectName(QStringLiteral("dockManager"));
    internal::FloatingWindows::watchApplicationEnd();
    allManagers().append(this);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent)) {
        // A central widget the window had is kept as a hidden child, not
        // deleted: the application may still hold a pointer to it, and the
        // window still owns it.
        if (QWidget* previous = mainWindow->takeCentralWidget()) {
            previous->setParent(mainWindow);
            previous->hide();
        }
        mainWindow->setCentralWidget(this);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { d->focus.onFocusChanged(now); });
    d->stacking.watchWindow();
}

CDockManager::~CDockManager() {
    d->destroying = true;
    allManagers().removeOne(this);
    disconnect(qApp, nullptr, this, nullptr);
    d->stacking.unwatchWindow();
    // A drag may hold this manager's widgets, as its item or its target.
    internal::DockDragController& drag = internal::DockDragController::instance();
    if (drag.isDragging())
        drag.cancel();
    // Areas and windows go down whole, each with its dock widgets, so that no
    // dock widget is taken out of its area first; this happens here, while the
    // manager they call back is still whole. Guarded, since one child's
    // destructor may take another.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QList<QPointer<QWidget>> guarded(children.begin(), children.end());
    for (const QPointer<QWidget>& child : guarded)
        delete child.data();
    // Registered ones that live elsewhere are still the manager's.
    while (!d->controller.dockWidgets.isEmpty())
        delete d->controller.dockWidgets.constFirst();
    delete d;
}

CDockManager::ConfigFlags CDockManager::configFlags() {
    return processConfigFlags();
}

void CDockManager::setConfigFlags(ConfigFlags flags) {
    processConfigFlags() = flags;
}

void CDockManager::setConfigFlag(eConfigFlag flag, bool on) {
    processConfigFlags().setFlag(flag, on);
}

bool CDockManager::testConfigFlag(eConfigFlag flag) {
    return processConfigFlags().testFlag(flag);
}

CDockManager::ConfigFlags CDockManager::managerConfigFlags() const {
    return d->flags;
}

bool CDockManager::testManagerConfigFlag(eConfigFlag flag) const {
    return d->flags.testFlag(flag);
}

CDockWidget* CDockManager::createDockWidget(const QString& title, QWidget* parent) {
    // Until it is added, the manager keeps it, so that it is never lost.
    auto* dockWidget = new CDockWidget(title, parent ? parent : this);
    if (!parent)
        dockWidget->hide();
    dockWidget->setDockManager(this);
    return dockWidget;
}

CDockAreaWidget* CDockManager::addDockWidget(DockWidgetArea area, CDockWidget* dockWidget,
                                             CDockAreaWidget* targetArea, int index) {
    const QString refusal = d->refusalToAdd(area, dockWidget, targetArea);
    if (!refusal.isEmpty()) {
        qWarning("mvx::CDockManager::addDockWidget: %s; nothing was changed", qUtf8Printable(refusal));
        return nullptr;
    }
    CDockManager* previous = dockWidget->dockManager();
    if (previous && previous != this && DockManagerPrivate::get(previous)->isRegistered(dockWidget))
        previous->removeDockWidget(dockWidget);
    const bool wasRegistered = d->isRegistered(dockWidget);
    if (!wasRegistered)
        d->registerDockWidget(dockWidget);
    const op::Add add{dockWidget->objectName(), area, targetArea ? targetArea->nodeId() : 0, index};
    // Dock widgets added one after the other, as an application builds its
    // layout, make one undo step: one snapshot, not one per dock widget.
    CDockAreaWidget* result =
        d->applyOperation({add, tr("Add Dock Widgets"), {LayoutMergeKey::Kind::AddDockWidgets, 0}});
    if (!result) {
        if (!wasRegistered)
            d->unregisterDockWidget(dockWidget);
        return nullptr;
    }
    if (!wasRegistered)
        Q_EMIT dockWidgetAdded(dockWidget);
    return result;
}

void CDockManager::removeDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget || !d->isRegistered(dockWidget))
        return;
    Q_EMIT dockWidgetAboutToBeRemoved(dockWidget);
    // No undo step: the dock widget is the caller's from here on.
    d->applyOperation({op::Remove{d->controller.nameOf.value(dockWidget)}, {}});
    d->unregisterDockWidget(dockWidget);
    dockWidget->setParent(nullptr);
    dockWidget->setDockManager(nullptr);
    d->controller.closeLeaving(dockWidget);
    Q_EMIT dockWidgetRemoved(dockWidget);
}

QMap<QString, CDockWidget*> CDockManager::dockWidgetsMap() const {
    QMap<QString, CDockWidget*> map;
    for (auto it = d->controller.byName.cbegin(); it != d->controller.byName.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const {
    return d->controller.byName.value(objectName);
}

QList<CFloatingDockContainer*> CDockManager::floatingWidgets() const {
    return d->views.windows();
}

void CDockManager::hideManagerAndFloatingWidgets() {
    hide();
    for (CFloatingDockContainer* floatingWidget : d->views.windows()) {
        if (floatingWidget->isVisible()) {
            floatingWidget->hide();
            d->floating.hiddenWithManager.append(floatingWidget);
        }
    }
    d->floating.hiddenWithFloatingWidgets = true;
}

QByteArray CDockManager::saveState(int version) const {
    return LayoutStateCodec::encode(d->layout.toState(), version, testManagerConfigFlag(CompressedState));
}

bool CDockManager::restoreState(const QByteArray& state, int version) {
    return d->persistence.restoreState(state, version, tr("Restore Layout"));
}

void CDockManager::addPerspective(const QString& name) {
    d->persistence.perspectives.insert(name, saveState());
    Q_EMIT perspectiveListChanged();
}

void CDockManager::removePerspective(const QString& name) {
    removePerspectives({name});
}

void CDockManager::removePerspectives(const QStringList& names) {
    const int before = int(d->persistence.perspectives.names().size());
    d->persistence.perspectives.remove(names);
    if (d->persistence.perspectives.names().size() != before)
        Q_EMIT perspectiveListChanged();
}

QStringList CDockManager::perspectiveNames() const {
    return d->persistence.perspectives.names();
}

bool CDockManager::openPerspective(const QString& name) {
    if (!d->persistence.perspectives.contains(name) ||
        !d->persistence.restoreState(d->persistence.perspectives.value(name), 0, tr("Open Perspective %1").arg(name)))
        return false;
    Q_EMIT perspectiveOpened(name);
    return true;
}

void CDockManager::savePerspectives(QSettings& settings) const {
    d->persistence.perspectives.save(settings);
}

void CDockManager::loadPerspectives(QSettings& settings) {
    d->persistence.perspectives.load(
        settings, [](const QByteArray& state) { return LayoutStateCodec::decode(state, 0).has_value(); });
    Q_EMIT perspectiveListChanged();
}

unsigned int CDockManager::zOrderIndex() const {
    return d->stacking.zOrder;
}

QString CDockManager::defaultStyleSheet() {
    QFile file(QStringLiteral(":/qtmorvex/stylesheets/default.css"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QUndoStack* CDockManager::undoStack() const {
    return d->controller.undoStack;
}

CDockWidget* CDockManager::focusedDockWidget() const {
    return d->focus.focusedDockWidget;
}

CDockAreaWidget* CDockManager::setCentralWidget(CDockWidget* dockWidget) {
    if (dockWidget && !d->isRegistered(dockWidget) && !addDockWidget(RightDockWidgetArea, dockWidget))
        return nullptr;
    const QString name = dockWidget ? d->controller.nameOf.value(dockWidget) : QString();
    return d->applyOperation({op::SetCentral{name}, dockWidget ? tr("Set Central %1").arg(dockWidget->windowTitle())
                                                            : tr("Remove Central Area")});
}

CDockWidget* CDockManager::centralWidget() const {
    return d->layout.central.isEmpty() ? nullptr : d->controller.byName.value(d->layout.central);
}

void CDockManager::setCentralAreaTakesTabs(bool enabled) {
    d->centralTakesTabs = enabled;
}

bool CDockManager::centralAreaTakesTabs() const {
    return d->centralTakesTabs;
}

void CDockManager::setDockWidgetFactory(DockWidgetFactory factory) {
    d->persistence.factory = std::move(factory);
}

void CDockManager::setLayoutLocked(bool locked) {
    if (d->locked == locked)
        return;
    d->locked = locked;
    internal::DockDragController& drag = internal::DockDragController::instance();
    if (locked && drag.isDragging() && drag.draggedManager() == this)
        drag.cancel();
    d->refreshUserControls();
    if (internal::AutoHidePanel* panel = d->views.autoHidePanelIfAny())
        panel->updateButtons();
    Q_EMIT layoutLockedChanged(locked);
}

bool CDockManager::isLayoutLocked() const {
    return d->locked;
}

void CDockManager::setCrossManagerDocking(bool enabled) {
    d->crossManagerDocking = enabled;
}

bool CDockManager::crossManagerDocking() const {
    return d->crossManagerDocking;
}

bool CDockManager::eventFilter(QObject* watched, QEvent* event) {
    d->stacking.windowEvent(watched, event);
    return CDockContainerWidget::eventFilter(watched, event);
}

void CDockManager::resizeEvent(QResizeEvent* event) {
    CDockContainerWidget::resizeEvent(event);
    if (internal::AutoHidePanel* panel = d->views.autoHidePanelIfAny())
        panel->place(treeRect());
}

void CDockManager::showEvent(QShowEvent* event) {
    CDockContainerWidget::showEvent(event);
    d->stacking.watchWindow();
    d->floating.hiddenWithFloatingWidgets = false;
    if (d->floating.hiddenWithManager.isEmpty())
        return;
    // A window that is not on screen yet goes there after this: floating
    // windows shown before it would lie behind it, and a Wayland compositor
    // would not know them as its children.
    const QWindow* handle = window()->windowHandle();
    if (handle && handle->isVisible()) {
        d->floating.showWaitingFloatingWindows();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!d->floating.hiddenWithFloatingWidgets && isVisible())
            d->floating.showWaitingFloatingWindows();
    });
}

// The least size of an area after a drop: the area's own, or for a new
// one, that of the dragged dock widgets' content below a title bar.
QSize DockManagerPrivate::areaMinimum(model::NodeId id, const internal::DragItem& item) const {
    if (const CDockAreaWidget* area = views.area(id))
        return area->minimumSizeHint().expandedTo(area->minimumSize());
    QSize content;
    for (const CDockWidget* dockWidget : item.dockWidgets())
        content = content.expandedTo(dockWidget->minimumSizeHint().expandedTo(dockWidget->minimumSize()));
    const CDockAreaWidget* source = item.dockWidget ? item.dockWidget->dockAreaWidget() : nullptr;
    const int titleHeight = source ? source->titleBar()->sizeHint().height() : 0;
    return content + QSize(0, titleHeight);
}

// The dock widget the user sees of a dragged item once it is dropped.
CDockWidget* DockManagerPrivate::shownDockWidget(const internal::DragItem& item) {
    if (item.kind == internal::DragItem::Kind::Area)
        return item.area->currentDockWidget();
    if (item.kind == internal::DragItem::Kind::Window) {
        const QList<CDockAreaWidget*> areas = item.window->dockContainer()->openedDockAreas();
        return areas.isEmpty() ? nullptr : areas.first()->currentDockWidget();
    }
    return item.dockWidget;
}

model::NodeId DockManagerPrivate::containerId(const CDockContainerWidget* container) const {
    return container->isFloating() ? container->floatingWidget()->nodeId() : 0;
}

// A container's tree in a layout, laid out as its widgets would lay it
// out, in the container's coordinates.
model::ContainerGeometry DockManagerPrivate::geometryOf(const model::LayoutModel& of,
                                                       const CDockContainerWidget* container) const {
    const model::Node* root = of.containerRoot(containerId(container));
    if (!root)
        return {};
    model::GeometryOptions options;
    const QSplitter* anySplitter = container->findChild<QSplitter*>();
    options.handleWidth = anySplitter ? anySplitter->handleWidth() : 4;
    const CDockAreaWidget* anyArea = container->dockAreaCount() > 0 ? container->dockArea(0) : nullptr;
    options.titleBarHeight = anyArea ? anyArea->titleBar()->height() : 0;
    options.rightToLeft = container->layoutDirection() == Qt::RightToLeft;
    // Where the tree shows, mirrored already right to left.
    return model::containerGeometry(*root, container->treeRect(), options);
}

// The drop of an item as an operation on this manager's layout.
model::LayoutOperation DockManagerPrivate::dropOperation(const internal::DragItem& item,
                                                         const internal::DropTarget& target, bool fromHere) const {
    op::Drop drop;
    drop.container = containerId(target.container);
    drop.target = target.area ? target.area->nodeId() : 0;
    drop.side = model::modelSide(target.side, target.container->layoutDirection() == Qt::RightToLeft);
    drop.index = target.tabIndex;
    if (fromHere && item.kind == internal::DragItem::Kind::Area) {
        drop.source = op::Drop::Source::Area;
        drop.sourceId = item.area->nodeId();
    } else if (fromHere && item.kind == internal::DragItem::Kind::Window) {
        drop.source = op::Drop::Source::Window;
        drop.sourceId = item.window->nodeId();
    } else {
        for (const CDockWidget* dockWidget : item.dockWidgets())
            drop.names.append(dockWidget->objectName());
        if (item.kind == internal::DragItem::Kind::Area && item.area->currentDockWidget())
            drop.current = item.area->currentDockWidget()->objectName();
    }
    return drop;
}

void DockManagerPrivate::raiseWindow(const QWidget* window) {
    windowZOrders().insert(window, ++zOrderCounter());
}

bool DockManagerPrivate::acceptsDraggedItem(const internal::DragItem& item) const {
    if (item.manager == q)
        return true;
    if (!item.manager || !crossManagerDocking || !item.manager->crossManagerDocking())
        return false;
    for (const CDockWidget* dockWidget : item.dockWidgets()) {
        // Never a manager inside itself, never two dock widgets of one name.
        if (internal::isSameOrInside(q, dockWidget) || q->findDockWidget(dockWidget->objectName()))
            return false;
    }
    return true;
}

QRect DockManagerPrivate::dropRegion(const internal::DragItem& item, const internal::DropTarget& target) const {
    // A floating window would undock what may not float.
    if (item.kind != internal::DragItem::Kind::Window && target.container->isFloating() &&
        !allFloatable(item.dockWidgets()))
        return {};
    // The drop applied to a copy: exactly what the layout would become.
    model::LayoutModel preview = layout;
    const model::ApplyResult result = preview.apply(dropOperation(item, target, item.manager == q), options());
    if (!result.applied())
        return {};
    const model::Node* root = preview.containerRoot(containerId(target.container));
    if (!root)
        return {};
    const QSplitter* anySplitter = target.container->findChild<QSplitter*>();
    const int handleWidth = anySplitter ? anySplitter->handleWidth() : 4;
    // A result that could not give every area its least size is no drop.
    const QSize needed = model::minimumSize(
        *root, [&](model::NodeId area) { return areaMinimum(area, item); }, handleWidth);
    if (needed.width() > target.container->width() || needed.height() > target.container->height())
        return {};
    const model::ContainerGeometry geometry = geometryOf(preview, target.container);
    QRect region;
    for (model::NodeId area : result.droppedAreas)
        region |= geometry.rectOf(area);
    return region.isNull() ? QRect() : region.translated(target.container->mapToGlobal(QPoint(0, 0)));
}

void DockManagerPrivate::dropDraggedItem(const internal::DragItem& item, const internal::DropTarget& target) {
    if (target.sideBar) {
        pinDraggedItem(item, target.sideBarLocation);
        return;
    }
    if (dropRegion(item, target).isNull())
        return;
    const model::LayoutOperation drop = dropOperation(item, target, item.manager == q);
    const QList<CDockWidget*> moved = item.manager == q ? QList<CDockWidget*>{} : item.dockWidgets();
    const QPointer<CDockWidget> shown = shownDockWidget(item);
    focus.focusAfter(shown, [&] {
        for (CDockWidget* dockWidget : moved)
            controller.takeFrom(item.manager, dockWidget);
        applyOperation({drop, CDockManager::tr("Drop %1").arg(item.title())});
        for (CDockWidget* dockWidget : moved)
            Q_EMIT q->dockWidgetAdded(dockWidget);
    });
}

void DockManagerPrivate::pinDraggedItem(const internal::DragItem& item, SideBarLocation location) {
    const QList<CDockWidget*> dragged = item.dockWidgets();
    const QList<CDockWidget*> moved = item.manager == q ? QList<CDockWidget*>{} : dragged;
    for (CDockWidget* dockWidget : moved)
        controller.takeFrom(item.manager, dockWidget);
    QStringList names;
    for (const CDockWidget* dockWidget : dragged)
        names.append(dockWidget->objectName());
    applyOperation({op::Pin{names, location, 240}, CDockManager::tr("Auto-Hide %1").arg(item.title())});
    for (CDockWidget* dockWidget : moved)
        Q_EMIT q->dockWidgetAdded(dockWidget);
}

void DockManagerPrivate::floatDraggedItem(const internal::DragItem& item, const QRect& geometry) {
    if (!allFloatable(item.dockWidgets()))
        return;
    const QRect bounded = model::LayoutModel::boundedGeometry(geometry);
    focus.focusAfter(shownDockWidget(item), [&] {
        if (item.kind == internal::DragItem::Kind::Area)
            applyOperation({op::FloatArea{item.area->nodeId(), bounded}, CDockManager::tr("Float Tabs")});
        else if (item.dockWidget)
            applyOperation({op::FloatDockWidget{controller.nameOf.value(item.dockWidget), bounded},
                            CDockManager::tr("Float %1").arg(item.dockWidget->windowTitle())});
    });
}

internal::DropTarget DockManagerPrivate::dropTargetAt(const internal::DragItem& item, const QPoint& globalPos) {
    // Where the compositor places windows no one knows where the others
    // stand: a drag reaches only the window it started in.
    const QList<CDockWidget*> dragged = item.dockWidgets();
    const QWidget* own = internal::canPlaceWindows() || dragged.isEmpty() ? nullptr : dragged.first()->window();
    // The topmost window under the point that a manager taking the item shows.
    QWidget* window = nullptr;
    unsigned int windowZ = 0;
    const auto consider = [&](QWidget* candidate) {
        const unsigned int z = windowZOrders().value(candidate);
        if ((!own || candidate == own) && candidate->isVisible() && candidate->geometry().contains(globalPos) &&
            (!window || z > windowZ)) {
            window = candidate;
            windowZ = z;
        }
    };
    for (CDockManager* manager : std::as_const(allManagers())) {
        if (!manager->isVisible() || !get(manager)->acceptsDraggedItem(item))
            continue;
        consider(manager->window());
        for (CFloatingDockContainer* floatingWidget : manager->floatingWidgets()) {
            if (floatingWidget != item.window)
                consider(floatingWidget);
        }
    }
    if (!window)
        return {};
    QWidget* under = window->childAt(window->mapFromGlobal(globalPos));
    internal::DropTarget target;
    // Up from the widget under the cursor to the first container of a
    // manager that takes the item: an inner manager that does not take it
    // passes the drop on to the one it lies in.
    for (QWidget* widget = under ? under : window; widget; widget = widget->parentWidget()) {
        if (auto* bar = qobject_cast<internal::SideBar*>(widget)) {
            target.sideBar = bar;
            target.sideBarLocation = bar->location();
        }
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget);
            container && get(container->dockManager())->acceptsDraggedItem(item)) {
            target.container = container;
            target.manager = container->dockManager();
            break;
        }
        if (widget->isWindow())
            break;
    }
    if (!target.container)
        return {};
    // The area is the one the layout puts under the point: the same
    // geometry gives the highlight of a drop.
    CDockManager* manager = target.manager;
    target.geometry = get(manager)->geometryOf(get(manager)->layout, target.container);
    if (!target.sideBar) {
        CDockAreaWidget* area =
            get(manager)->views.area(target.geometry.areaAt(target.container->mapFromGlobal(globalPos)));
        const bool itself = item.kind == internal::DragItem::Kind::Area && area == item.area;
        if (area && !itself && area->dockContainer() == target.container)
            target.area = area;
    }
    return target;
}

} // namespace mvx
