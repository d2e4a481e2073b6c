#include "DockDragController_p.h"

#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockOverlay_p.h"
#include "DockWidget.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"
#include "SideBar_p.h"
#include "WidgetDisposal.h"
#include "WindowPlacement.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

namespace mvx::internal {

namespace {

QSize leastSize(const QWidget* widget) {
    return widget->minimumSizeHint().expandedTo(widget->minimumSize());
}

// Whether the dragged item, put beside everything the container holds along
// either axis, might not leave every area its least size. Only then can a
// side refuse the drop for lack of room, and is each worth a preview.
bool roomIsTight(const DragItem& item, const QWidget* container) {
    QSize dragged;
    if (item.kind == DragItem::Kind::Window && item.window)
        dragged = leastSize(item.window->dockContainer());
    else if (item.kind == DragItem::Kind::Area && item.area)
        dragged = leastSize(item.area);
    else if (item.dockWidget)
        dragged = leastSize(item.dockWidget) + QSize(0, item.dockWidget->tabWidget()->sizeHint().height());
    const int handle = 8;
    const QSize needed = leastSize(container) + dragged + QSize(handle, handle);
    return needed.width() > container->width() || needed.height() > container->height();
}

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

QRect rectIn(const QWidget* window, const QRect& global) {
    return {window->mapFromGlobal(global.topLeft()), global.size()};
}

// The index a tab dropped at a point of a title bar takes, or -1 when the
// point is not over the tabs.
int tabIndexAt(const CDockAreaWidget* area, const QPoint& globalPos) {
    const CDockAreaTitleBar* titleBar = area->titleBar();
    if (!globalRect(titleBar).contains(globalPos))
        return -1;
    for (int i = 0; i < titleBar->tabCount(); ++i) {
        const CDockWidgetTab* tab = titleBar->tab(i);
        if (!tab->isVisible())
            continue;
        const QRect rect = globalRect(tab);
        if (globalPos.x() < rect.center().x())
            return i;
    }
    return titleBar->tabCount();
}

} // namespace

DragItem DragItem::forDockWidget(CDockWidget* dockWidget) {
    DragItem item;
    item.manager = dockWidget->dockManager();
    if (dockWidget->isAloneInFloatingWindow()) {
        item.kind = Kind::Window;
        item.window = dockWidget->floatingDockContainer();
    } else {
        item.dockWidget = dockWidget;
    }
    return item;
}

DragItem DragItem::forArea(CDockAreaWidget* area) {
    DragItem item;
    item.manager = area->dockManager();
    if (area->isAloneInFloatingWindow()) {
        item.kind = Kind::Window;
        item.window = area->dockContainer()->floatingWidget();
    } else {
        item.kind = Kind::Area;
        item.area = area;
    }
    return item;
}

QList<CDockWidget*> DragItem::dockWidgets() const {
    switch (kind) {
    case Kind::DockWidget:
        return dockWidget ? QList<CDockWidget*>{dockWidget} : QList<CDockWidget*>{};
    case Kind::Area:
        return area ? area->dockWidgets() : QList<CDockWidget*>{};
    case Kind::Window:
        return window ? window->dockWidgets() : QList<CDockWidget*>{};
    }
    return {};
}

QString DragItem::title() const {
    if (kind == Kind::DockWidget && dockWidget)
        return dockWidget->windowTitle();
    if (kind == Kind::Area && area && area->currentDockWidget())
        return area->currentDockWidget()->windowTitle();
    return {};
}

bool DragItem::isLost() const {
    if (!manager)
        return true;
    switch (kind) {
    case Kind::DockWidget:
        return !dockWidget || dockWidget->dockManager() != manager;
    case Kind::Area:
        return !area;
    case Kind::Window:
        return !window || !window->isVisible();
    }
    return true;
}

DockDragController& DockDragController::instance() {
    static auto* controller = new DockDragController(qApp);
    return *controller;
}

void DockDragController::start(const DragItem& item, QWidget* source, const QPoint& globalPos) {
    if (isDragging())
        cancel();
    // A locked layout is not rearranged by the user.
    if (!item.manager || item.manager->isLayoutLocked())
        return;
    if (item.kind == DragItem::Kind::Window && !canPlaceWindows()) {
        // The compositor moves the window; it tells no one where it ends.
        item.window->windowHandle()->startSystemMove();
        return;
    }
    m_item = item;
    m_source = source;
    m_target = {};
    if (item.kind == DragItem::Kind::Window) {
        m_startGeometry = item.window->geometry();
        m_pressOffset = globalPos - item.window->pos();
    }
    // Deleted while dragged: the drag ends at once, leaving nothing behind.
    for (CDockWidget* dockWidget : item.dockWidgets())
        m_watches.append(connect(dockWidget, &QObject::destroyed, this, &DockDragController::cancel));
    m_watches.append(connect(source, &QObject::destroyed, this, &DockDragController::cancel));
    qApp->installEventFilter(this);
    move(globalPos);
}

void DockDragController::move(const QPoint& globalPos) {
    if (!m_source)
        return;
    if (m_item.isLost() || !m_source->isVisible()) {
        cancel();
        return;
    }
    if (m_item.kind == DragItem::Kind::Window)
        m_item.window->move(globalPos - m_pressOffset);
    showTarget(targetAt(m_item, globalPos), globalPos);
}

void DockDragController::release(const QPoint& globalPos) {
    move(globalPos);
    if (!m_source)
        return;
    const DragItem item = m_item;
    const DropTarget target = m_target;
    end();
    if (target.isValid()) {
        target.manager->dropDraggedItem(item, target);
    } else if (item.kind != DragItem::Kind::Window && item.manager) {
        const QWidget* shown = item.kind == DragItem::Kind::Area ? static_cast<QWidget*>(item.area.data())
                                                                 : static_cast<QWidget*>(item.dockWidget.data());
        const QSize size = shown ? shown->size().expandedTo(QSize(240, 160)) : QSize(320, 240);
        item.manager->floatDraggedItem(item, QRect(globalPos - QPoint(20, 10), size));
    }
}

bool DockDragController::moveFrom(const QWidget* source, const QMouseEvent* event) {
    if (!isDraggedBy(source))
        return false;
    move(event->globalPosition().toPoint());
    return true;
}

bool DockDragController::releaseFrom(QWidget* source, QMouseEvent* event) {
    if (!isDraggedBy(source))
        return false;
    event->accept();
    EventScope scope(source);
    release(event->globalPosition().toPoint());
    return true;
}

void DockDragController::cancel() {
    if (!m_source)
        return;
    if (m_item.kind == DragItem::Kind::Window && m_item.window)
        m_item.window->move(m_startGeometry.topLeft());
    end();
}

DropTarget DockDragController::targetAt(const DragItem& item, const QPoint& globalPos) {
    QWidget* window = CDockManager::topmostWindowAt(item, globalPos);
    if (!window)
        return {};
    QWidget* under = window->childAt(window->mapFromGlobal(globalPos));
    DropTarget target;
    // Up from the widget under the cursor to the first area and container
    // of a manager that takes the item: an inner manager that does not take
    // it passes the drop on to the one it lies in.
    for (QWidget* widget = under ? under : window; widget; widget = widget->parentWidget()) {
        if (auto* bar = qobject_cast<SideBar*>(widget); bar && !target.area) {
            target.sideBar = bar;
            target.sideBarLocation = bar->location();
        }
        if (auto* area = qobject_cast<CDockAreaWidget*>(widget); area && !target.area) {
            const bool itself = item.kind == DragItem::Kind::Area && area == item.area;
            if (!itself && area->dockManager() && area->dockManager()->acceptsDraggedItem(item))
                target.area = area;
        }
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget);
            container && container->dockManager()->acceptsDraggedItem(item)) {
            target.container = container;
            target.manager = container->dockManager();
            break;
        }
        if (widget->isWindow())
            break;
    }
    if (!target.container)
        return {};
    if (target.area && target.area->dockContainer() != target.container)
        target.area = nullptr;
    return target;
}

bool DockDragController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        break;
    case QEvent::ApplicationDeactivate:
        cancel();
        break;
    case QEvent::Close:
    case QEvent::Hide:
        if (m_source && watched == m_source->window())
            cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DockDragController::showTarget(const DropTarget& candidate, const QPoint& globalPos) {
    QWidget* window = candidate.container ? candidate.container->window() : previewWindowAt(globalPos);
    if (!m_preview || m_preview->parentWidget() != window) {
        hideOverlays();
        if (window) {
            m_preview = new DropPreview(window);
            m_containerOverlay = new DockOverlay(DockOverlay::Kind::Container, window);
            m_areaOverlay = new DockOverlay(DockOverlay::Kind::Area, window);
            if (m_item.kind != DragItem::Kind::Window) {
                const bool content = m_item.manager &&
                                     m_item.manager->testManagerConfigFlag(CDockManager::DragPreviewShowsContentPixmap);
                const QList<CDockWidget*> dragged = m_item.dockWidgets();
                QPixmap pixmap;
                if (content && !dragged.isEmpty())
                    pixmap = dragged.first()->grab().scaled(200, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                m_preview->setItem(m_item.title(), pixmap);
            }
        }
    }
    if (!window) {
        m_target = candidate;
        return;
    }
    // Over the same target the overlays stay where they are.
    const bool moved = candidate.container != m_target.container || candidate.area != m_target.area ||
                       candidate.sideBar != m_target.sideBar || m_preview->geometry() != window->rect();
    m_target = candidate;
    if (moved)
        coverTarget(window);

    if (m_target.sideBar) {
        // Onto a side bar: the dragged item waits there, auto-hidden.
        m_areaOverlay->hide();
        m_containerOverlay->hide();
        m_preview->setHighlight(rectIn(window, globalRect(m_target.sideBar)));
        m_preview->setCursor(window->mapFromGlobal(globalPos));
        return;
    }
    DockWidgetArea side = m_containerOverlay->sideAt(globalPos);
    if (side != NoDockWidgetArea) {
        m_target.area = nullptr;
    } else if (candidate.area) {
        side = m_areaOverlay->sideAt(globalPos);
        if (side == NoDockWidgetArea && (m_target.tabIndex = tabIndexAt(candidate.area, globalPos)) >= 0)
            side = CenterDockWidgetArea;
    }
    m_target.side = side;
    const QRect highlight = regionOf(m_target);
    if (highlight.isNull())
        m_target.side = NoDockWidgetArea;
    m_containerOverlay->setHoveredSide(m_target.area ? NoDockWidgetArea : m_target.side);
    m_areaOverlay->setHoveredSide(m_target.area ? m_target.side : NoDockWidgetArea);
    m_preview->setHighlight(highlight.isNull() ? QRect() : rectIn(window, highlight));
    m_preview->setCursor(window->mapFromGlobal(globalPos));
}

void DockDragController::coverTarget(QWidget* window) {
    m_preview->setGeometry(window->rect());
    m_preview->raise();
    if (m_target.container)
        m_containerOverlay->cover(rectIn(window, globalRect(m_target.container)));
    else
        m_containerOverlay->hide();
    if (m_target.area && m_target.area->isVisible())
        m_areaOverlay->cover(rectIn(window, globalRect(m_target.area)));
    else
        m_areaOverlay->hide();
    m_containerOverlay->raise();
    m_areaOverlay->raise();
    m_regions.clear();
    // Where room is tight, and over the central area, which may take no
    // tabs, no indicator for a side that refuses the drop, as one whose
    // result could not hold the least sizes of what is there.
    const bool tight = m_target.container && roomIsTight(m_item, m_target.container);
    const CDockWidget* central = m_target.manager ? m_target.manager->centralWidget() : nullptr;
    const auto takesAt = [this, tight, central](CDockAreaWidget* area) {
        const bool check = tight || (area && central && central->dockAreaWidget() == area);
        return [this, area, check](DockWidgetArea side) {
            if (!check)
                return true;
            DropTarget target = m_target;
            target.area = area;
            target.side = side;
            target.tabIndex = -1;
            return !regionOf(target).isNull();
        };
    };
    if (m_containerOverlay->isVisible())
        m_containerOverlay->showSides(takesAt(nullptr));
    if (m_areaOverlay->isVisible())
        m_areaOverlay->showSides(takesAt(m_target.area));
}

QRect DockDragController::regionOf(const DropTarget& target) {
    if (!target.isValid())
        return {};
    // Computed once per place: moving over one indicator asks again and again.
    const RegionKey key{target.area.data(), target.side, target.tabIndex};
    const auto known = m_regions.constFind(key);
    if (known != m_regions.constEnd())
        return *known;
    const QRect region = target.manager->dropRegion(m_item, target);
    m_regions.insert(key, region);
    return region;
}

QWidget* DockDragController::previewWindowAt(const QPoint& globalPos) const {
    QWidget* window = QApplication::topLevelAt(globalPos);
    if (!window || (m_item.window && window == m_item.window) || m_item.kind == DragItem::Kind::Window)
        return nullptr;
    return window;
}

void DockDragController::hideOverlays() {
    delete m_preview.data();
    delete m_areaOverlay.data();
    delete m_containerOverlay.data();
}

void DockDragController::end() {
    hideOverlays();
    m_regions.clear();
    qApp->removeEventFilter(this);
    // By connection, not by the dragged item: one of its dock widgets may be
    // in its destructor right now.
    for (const QMetaObject::Connection& watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_source = nullptr;
    m_item = {};
    m_target = {};
}

} // namespace mvx::internal
