// The drop policy of a manager, beside the drag controller: whether and
// where a dragged item may land, the region a drop would take, and the drop,
// the pin or the float that ends a drag.
#include "DockDragController_p.h"
#include "DockManager_p.h"

#include "DockAreaTitleBar.h"
#include "DockAreaWidget_p.h"
#include "DockContainerWidget_p.h"
#include "DockWidget.h"
#include "FloatingDockContainer_p.h"
#include "SideBar_p.h"
#include "WidgetTree.h"
#include "model/LayoutMinimumSize_p.h"

#include <QtWidgets/QSplitter>

#include <algorithm>
#include <optional>

namespace mvx {

using internal::allManagers;
using internal::windowZOrders;
namespace op = model::op;

namespace {

bool allFloatable(const QList<CDockWidget*>& dockWidgets) {
    return std::all_of(dockWidgets.cbegin(), dockWidgets.cend(), [](const CDockWidget* dockWidget) {
        return dockWidget->testFeature(CDockWidget::DockWidgetFloatable);
    });
}

} // namespace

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
    return container->isFloating() ? internal::nodeIdOf(container->floatingWidget()) : 0;
}

namespace {

// What a container's rectangle is shared by, as its widgets lay it out.
model::GeometryOptions geometryOptions(const CDockContainerWidget* container) {
    model::GeometryOptions options;
    const QSplitter* anySplitter = container->findChild<QSplitter*>();
    options.handleWidth = anySplitter ? anySplitter->handleWidth() : 4;
    const CDockAreaWidget* anyArea = container->dockAreaCount() > 0 ? container->dockArea(0) : nullptr;
    options.titleBarHeight = anyArea ? anyArea->titleBar()->height() : 0;
    options.rightToLeft = container->layoutDirection() == Qt::RightToLeft;
    return options;
}

bool sameOptions(const model::GeometryOptions& a, const model::GeometryOptions& b) {
    return a.handleWidth == b.handleWidth && a.titleBarHeight == b.titleBarHeight && a.rightToLeft == b.rightToLeft;
}

// The geometry of the tree a drag is over, asked for at every mouse move:
// laid out anew only when the tree, the rect it fills or the size of its
// handles and title bars changed. A tree the layout has not written since
// shares its nodes with the one kept here, so telling that it is the same
// costs what changed, not what it holds.
class LiveGeometry {
public:
    const model::ContainerGeometry& of(const model::Node& root, const QRect& rect,
                                       const model::GeometryOptions& options) {
        if (!m_root || *m_root != root || m_rect != rect || !sameOptions(m_options, options)) {
            m_root = root;
            m_rect = rect;
            m_options = options;
            m_geometry = model::containerGeometry(root, rect, options);
            m_lastHit = 0;
        }
        return m_geometry;
    }
    // The area at a point: the one found last, while the pointer stays in it.
    model::NodeId areaAt(const QPoint& point) {
        const QList<model::ContainerGeometry::Area>& areas = m_geometry.areas;
        if (m_lastHit < areas.size() && areas[m_lastHit].rect.contains(point))
            return areas[m_lastHit].id;
        for (qsizetype i = 0; i < areas.size(); ++i) {
            if (areas[i].rect.contains(point)) {
                m_lastHit = i;
                return areas[i].id;
            }
        }
        return 0;
    }

private:
    std::optional<model::Node> m_root;
    QRect m_rect;
    model::GeometryOptions m_options;
    model::ContainerGeometry m_geometry;
    qsizetype m_lastHit = 0;
};

LiveGeometry& liveGeometry() {
    static LiveGeometry geometry;
    return geometry;
}

} // namespace

// A container's tree in a layout, laid out as its widgets would lay it
// out, in the container's coordinates.
model::ContainerGeometry DockManagerPrivate::geometryOf(const model::LayoutModel& of,
                                                        const CDockContainerWidget* container) const {
    const model::Node* root = of.containerRoot(containerId(container));
    if (!root)
        return {};
    // Where the tree shows, mirrored already right to left.
    return model::containerGeometry(*root, DockContainerWidgetPrivate::get(container)->treeRect(),
                                    geometryOptions(container));
}

// The drop of an item as an operation on this manager's layout.
model::LayoutOperation DockManagerPrivate::dropOperation(const internal::DragItem& item,
                                                         const internal::DropTarget& target,
                                                         bool fromHere) const {
    op::Drop drop;
    drop.container = containerId(target.container);
    drop.target = target.area ? internal::nodeIdOf(target.area) : 0;
    drop.side = model::modelSide(target.side, target.container->layoutDirection() == Qt::RightToLeft);
    drop.index = target.tabIndex;
    if (fromHere && item.kind == internal::DragItem::Kind::Area) {
        drop.source = op::Drop::Source::Area;
        drop.sourceId = internal::nodeIdOf(item.area);
    } else if (fromHere && item.kind == internal::DragItem::Kind::Window) {
        drop.source = op::Drop::Source::Window;
        drop.sourceId = internal::nodeIdOf(item.window);
    } else {
        for (const CDockWidget* dockWidget : item.dockWidgets())
            drop.names.append(dockWidget->objectName());
        if (item.kind == internal::DragItem::Kind::Area && item.area->currentDockWidget())
            drop.current = item.area->currentDockWidget()->objectName();
    }
    return drop;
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

QRect DockManagerPrivate::dropRegion(const internal::DragItem& item,
                                     const internal::DropTarget& target) const {
    // A floating window would undock what may not float.
    if (item.kind != internal::DragItem::Kind::Window && target.container->isFloating() &&
        !allFloatable(item.dockWidgets()))
        return {};
    // The drop applied to a copy: exactly what the layout would become.
    model::LayoutModel preview = layout;
    const model::ApplyResult result =
        preview.apply(dropOperation(item, target, item.manager == q), options());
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
    return region;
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
            applyOperation({op::FloatArea{internal::nodeIdOf(item.area), bounded}, CDockManager::tr("Float Tabs")});
        else if (item.dockWidget)
            applyOperation({op::FloatDockWidget{controller.nameOf.value(item.dockWidget), bounded},
                            CDockManager::tr("Float %1").arg(item.dockWidget->windowTitle())});
    });
}

internal::DropTarget DockManagerPrivate::dropTargetAt(const internal::DragItem& item,
                                                      const QPoint& globalPos) {
    // The topmost window under the point that a manager taking the item shows.
    QWidget* window = nullptr;
    unsigned int windowZ = 0;
    const auto consider = [&](QWidget* candidate) {
        const unsigned int z = windowZOrders().value(candidate);
        if (candidate->isVisible() && candidate->geometry().contains(globalPos) && (!window || z > windowZ)) {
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
    return window ? dropTargetIn(item, window, window->mapFromGlobal(globalPos)) : internal::DropTarget();
}

internal::DropTarget DockManagerPrivate::dropTargetIn(const internal::DragItem& item, QWidget* window,
                                                      const QPoint& pos) {
    // A dragged window takes no drop of itself.
    if (window == item.window)
        return {};
    QWidget* under = window->childAt(pos);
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
    const DockManagerPrivate* d = get(target.manager);
    const model::Node* root = d->layout.containerRoot(d->containerId(target.container));
    if (!root)
        return target;
    LiveGeometry& live = liveGeometry();
    target.geometry = live.of(*root, DockContainerWidgetPrivate::get(target.container)->treeRect(),
                              geometryOptions(target.container));
    if (!target.sideBar) {
        CDockAreaWidget* area = d->views.area(live.areaAt(target.container->mapFrom(window, pos)));
        const bool itself = item.kind == internal::DragItem::Kind::Area && area == item.area;
        if (area && !itself && area->dockContainer() == target.container)
            target.area = area;
    }
    return target;
}

} // namespace mvx
