#include "DockDragController_p.h"

#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockOverlay_p.h"
#include "DockWidget.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"
#include "SideBar_p.h"
#include "WidgetDisposal.h"
#include "WindowPlacement.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

#include <memory>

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

// Where a widget stands in its window: drags and drops are computed in the
// coordinates of the window they are in, which need no global position.
QRect rectInWindow(const QWidget* widget) {
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

// The index a tab dropped at a point (of the area's window) over a title bar
// takes, or -1 when the point is not over the tabs.
int tabIndexAt(const CDockAreaWidget* area, const QPoint& pos) {
    const CDockAreaTitleBar* titleBar = area->titleBar();
    if (!rectInWindow(titleBar).contains(pos))
        return -1;
    const bool rightToLeft = titleBar->layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < titleBar->tabCount(); ++i) {
        const CDockWidgetTab* tab = titleBar->tab(i);
        if (!tab->isVisible())
            continue;
        const QRect rect = rectInWindow(tab);
        if (rightToLeft ? pos.x() > rect.center().x() : pos.x() < rect.center().x())
            return i;
    }
    return titleBar->tabCount();
}

// Where a tab inserted at index would begin, in the area's window: a thin
// bar at the leading edge of the tab it goes before, or after the last one.
QRect insertionMarker(const CDockAreaWidget* area, int index) {
    const CDockAreaTitleBar* titleBar = area->titleBar();
    const bool rightToLeft = titleBar->layoutDirection() == Qt::RightToLeft;
    constexpr int Width = 3;
    for (int i = qMax(0, index); i < titleBar->tabCount(); ++i) {
        const CDockWidgetTab* tab = titleBar->tab(i);
        if (!tab->isVisible())
            continue;
        const QRect rect = rectInWindow(tab);
        return {(rightToLeft ? rect.right() + 1 : rect.left()) - Width / 2, rect.top(), Width, rect.height()};
    }
    for (int i = titleBar->tabCount() - 1; i >= 0; --i) {
        const CDockWidgetTab* tab = titleBar->tab(i);
        if (!tab->isVisible())
            continue;
        const QRect rect = rectInWindow(tab);
        return {(rightToLeft ? rect.left() : rect.right() + 1) - Width / 2, rect.top(), Width, rect.height()};
    }
    return {};
}

QHash<DockWidgetArea, QRect> translated(QHash<DockWidgetArea, QRect> rects, const QPoint& offset) {
    for (QRect& rect : rects)
        rect.translate(offset);
    return rects;
}

// The size of the window a dragged dock widget or area floats into.
QSize floatedSize(const DragItem& item) {
    const QWidget* shown = item.kind == DragItem::Kind::Area ? static_cast<QWidget*>(item.area.data())
                                                             : static_cast<QWidget*>(item.dockWidget.data());
    return shown ? shown->size().expandedTo(QSize(240, 160)) : QSize(320, 240);
}

QWidget* widgetOf(const QWindow* handle) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.cbegin(), windows.cend(),
                                    [handle](const QWidget* window) { return window->windowHandle() == handle; });
    return found == windows.cend() ? nullptr : *found;
}

// Hands the controller the drag-and-drop events sent to windows, before
// any widget sees them, and Escape pressed during one.
class DropReceiver : public QObject {
public:
    explicit DropReceiver(DockDragController* controller) : QObject(controller), m_controller(controller) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::KeyPress:
            if (watched->isWindowType())
                return m_controller->dragAndDropEvent(static_cast<QWindow*>(watched), event);
            break;
        default:
            break;
        }
        return false;
    }

private:
    DockDragController* m_controller;
};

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

QString DragItem::mimeType() {
    return QStringLiteral("application/x-qtmorvex-dock-item");
}

QMimeData* DragItem::toMimeData() const {
    const QWidget* dragged = kind == Kind::Window ? static_cast<const QWidget*>(window.data())
                             : kind == Kind::Area ? static_cast<const QWidget*>(area.data())
                                                  : static_cast<const QWidget*>(dockWidget.data());
    auto* data = new QMimeData;
    data->setData(mimeType(), QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                                  QByteArray::number(quintptr(dragged), 16));
    return data;
}

DragItem DragItem::fromMimeData(const QMimeData* data) {
    const QList<QByteArray> words =
        data && data->hasFormat(mimeType()) ? data->data(mimeType()).split(' ') : QList<QByteArray>();
    // Another process dragging an item of its own names nothing here.
    bool ok = words.size() == 2 && words.first() == QByteArray::number(QCoreApplication::applicationPid());
    const quintptr address = ok ? words.last().toULongLong(&ok, 16) : 0;
    if (!ok || !address)
        return {};
    const QWidgetList widgets = QApplication::allWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(),
                                    [address](const QWidget* widget) { return quintptr(widget) == address; });
    if (found == widgets.cend())
        return {};
    if (auto* dockWidget = qobject_cast<CDockWidget*>(*found))
        return forDockWidget(dockWidget);
    if (auto* area = qobject_cast<CDockAreaWidget*>(*found))
        return forArea(area);
    DragItem item;
    if (auto* window = qobject_cast<CFloatingDockContainer*>(*found)) {
        item.kind = Kind::Window;
        item.manager = window->dockManager();
        item.window = window;
    }
    return item;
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

DockDragController::DockDragController(QObject* parent) : QObject(parent), m_dropReceiver(new DropReceiver(this)) {}

void DockDragController::start(const DragItem& item, QWidget* source, const QPoint& globalPos) {
    if (isDragging())
        cancel();
    // A locked layout is not rearranged by the user.
    if (!item.manager || item.manager->isLayoutLocked())
        return;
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
    if (!canPlaceWindows()) {
        moveInOwnWindow(globalPos);
        return;
    }
    const DropTarget target = targetAt(m_item, globalPos);
    const QWidget* window = target.container ? target.container->window() : nullptr;
    showTarget(target, window ? window->mapFromGlobal(globalPos) : QPoint());
    if (m_item.kind == DragItem::Kind::Window)
        moveWindow(target.container != nullptr, globalPos);
    else
        showItemBeside(globalPos);
}

void DockDragController::moveInOwnWindow(const QPoint& globalPos) {
    // The source's window knows where the pointer is in it: the mouse events
    // it keeps getting say so. Past its edges only the platform's drag and
    // drop reaches the other windows, and tells each where the pointer is.
    if (m_handingOver)
        return;
    QWidget* window = m_source->window();
    const QPoint pos = window->mapFromGlobal(globalPos);
    if (window->rect().contains(pos)) {
        showTarget(DockManagerPrivate::dropTargetIn(m_item, window, pos), pos);
        showItemBeside(globalPos);
        return;
    }
    m_handingOver = true;
    hideOverlays();
    delete m_itemPreview.data();
    m_target = {};
    // From the event loop, not from inside the source's mouse event: the
    // drop may take the source away while the drag still runs.
    QMetaObject::invokeMethod(this, &DockDragController::runDragAndDrop, Qt::QueuedConnection);
}

void DockDragController::release(const QPoint& globalPos) {
    if (m_handingOver) {
        // Let go outside the window before the drag and drop began.
        const DragItem item = m_item;
        end();
        floatAnywhere(item);
        return;
    }
    move(globalPos);
    if (!m_source)
        return;
    const DragItem item = m_item;
    const DropTarget target = m_target;
    if (item.kind == DragItem::Kind::Window)
        restoreWindow(globalPos - m_pressOffset);
    end();
    if (target.isValid()) {
        DockManagerPrivate::get(target.manager)->dropDraggedItem(item, target);
    } else if (item.kind == DragItem::Kind::Window) {
        if (item.manager && item.window)
            DockManagerPrivate::get(item.manager)->floatingWidgetMoved(item.window);
    } else if (item.manager) {
        DockManagerPrivate::get(item.manager)->floatDraggedItem(item, QRect(globalPos - QPoint(20, 10), floatedSize(item)));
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
    if (m_dragAndDrop) {
        m_cancelled = true;
        QDrag::cancel();
        return;
    }
    if (!m_source)
        return;
    if (m_item.kind == DragItem::Kind::Window && m_item.window)
        restoreWindow(m_startGeometry.topLeft());
    end();
}

DropTarget DockDragController::targetAt(const DragItem& item, const QPoint& globalPos) {
    return DockManagerPrivate::dropTargetAt(item, globalPos);
}

void DockDragController::runDragAndDrop() {
    // Let go or cancelled meanwhile.
    if (!m_handingOver)
        return;
    const DragItem item = m_item;
    end();
    // A release no one saw: a drag now would end at once, floating the item.
    if (item.isLost() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    m_item = item;
    m_dragAndDrop = true;
    m_dropped = false;
    m_cancelled = false;
    // Deleted by Qt once it ends.
    auto* drag = new QDrag(this);
    drag->setMimeData(item.toMimeData());
    const std::unique_ptr<DragItemPreview> preview(itemPreview(nullptr));
    drag->setPixmap(preview->picture());
    drag->setHotSpot(QPoint(-12, -12));
    // The platform's drag watches the keys from the start of its loop, and
    // eats them: the receiver goes first again to hear Escape.
    QTimer::singleShot(0, m_dropReceiver, [receiver = m_dropReceiver] { qApp->installEventFilter(receiver); });
    drag->exec(Qt::MoveAction);
    const bool floats = !m_dropped && !m_cancelled;
    end();
    m_dragAndDrop = false;
    if (floats && !item.isLost())
        floatAnywhere(item);
}

void DockDragController::floatAnywhere(const DragItem& item) {
    // A floating window stays where it stands: only the compositor moves it.
    // A new one opens where the compositor puts it, as large as the item.
    if (item.kind != DragItem::Kind::Window)
        DockManagerPrivate::get(item.manager)->floatDraggedItem(item, QRect(QPoint(), floatedSize(item)));
}

bool DockDragController::dragAndDropEvent(QWindow* handle, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_dragAndDrop && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_cancelled = true;
        return false;
    case QEvent::DragLeave:
        // Out of the window that shows the target: it shows it no more.
        if (!m_preview || m_preview->parentWidget() != widgetOf(handle))
            return false;
        hideOverlays();
        m_target = {};
        return true;
    default:
        break;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const DragItem item = DragItem::fromMimeData(drop->mimeData());
    QWidget* window = widgetOf(handle);
    if (item.isLost() || !window) {
        // Only one drag runs: this is its item, gone meanwhile.
        if (m_dragAndDrop)
            cancel();
        return false;
    }
    if (event->type() == QEvent::DragEnter) {
        m_regions.clear();
        m_target = {};
    }
    m_item = item;
    const QPoint pos = drop->position().toPoint();
    showTarget(DockManagerPrivate::dropTargetIn(item, window, pos), pos);
    if (event->type() == QEvent::Drop) {
        dropInto(window, drop);
        return true;
    }
    // The enter is taken, so that the moves over the window follow.
    drop->setDropAction(Qt::MoveAction);
    drop->setAccepted(m_target.isValid() || event->type() == QEvent::DragEnter);
    return true;
}

void DockDragController::dropInto(QWidget* window, QDropEvent* event) {
    const DragItem item = m_item;
    const DropTarget target = m_target;
    hideOverlays();
    m_regions.clear();
    m_target = {};
    if (!m_dragAndDrop)
        m_item = {};
    if (!target.isValid()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    m_dropped = true;
    EventScope scope(window);
    DockManagerPrivate::get(target.manager)->dropDraggedItem(item, target);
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

void DockDragController::showTarget(const DropTarget& candidate, const QPoint& pos) {
    QWidget* window = candidate.container ? candidate.container->window() : nullptr;
    if (!m_preview || m_preview->parentWidget() != window) {
        hideOverlays();
        if (window) {
            m_preview = new DropPreview(window);
            m_containerOverlay = new DockOverlay(DockOverlay::Kind::Container, window);
            m_areaOverlay = new DockOverlay(DockOverlay::Kind::Area, window);
        }
    }
    if (!window) {
        m_target = candidate;
        return;
    }
    // Over the same target the overlays stay where they are. A geometry
    // laid out anew means the layout changed: what was worked out for the
    // old one holds no more.
    const bool otherContainer = candidate.container != m_target.container ||
                                rectInWindow(candidate.container) != m_covered ||
                                !candidate.geometry.areas.isSharedWith(m_target.geometry.areas);
    const bool moved = otherContainer || candidate.area != m_target.area || candidate.sideBar != m_target.sideBar;
    m_target = candidate;
    if (moved)
        coverTarget(window, otherContainer);

    if (m_target.sideBar) {
        // Onto a side bar: the dragged item waits there, auto-hidden.
        m_areaOverlay->hide();
        m_containerOverlay->hide();
        m_preview->setHighlight(rectInWindow(m_target.sideBar), {});
        return;
    }
    DockWidgetArea side = m_containerOverlay->sideAt(pos);
    if (side != NoDockWidgetArea) {
        m_target.area = nullptr;
    } else if (candidate.area) {
        side = m_areaOverlay->sideAt(pos);
        if (side == NoDockWidgetArea && (m_target.tabIndex = tabIndexAt(candidate.area, pos)) >= 0)
            side = CenterDockWidgetArea;
    }
    m_target.side = side;
    const QRect region = regionOf(m_target);
    if (region.isNull())
        m_target.side = NoDockWidgetArea;
    m_containerOverlay->setHoveredSide(m_target.area ? NoDockWidgetArea : m_target.side);
    m_areaOverlay->setHoveredSide(m_target.area ? m_target.side : NoDockWidgetArea);
    const bool atTab = !region.isNull() && m_target.tabIndex >= 0;
    const QRect marker = atTab ? insertionMarker(m_target.area, m_target.tabIndex) : QRect();
    const QPoint container = m_target.container->mapTo(window, QPoint(0, 0));
    m_preview->setHighlight(region.isNull() ? QRect() : region.translated(container), marker);
}

void DockDragController::coverTarget(QWidget* window, bool otherContainer) {
    if (otherContainer) {
        m_regions.clear();
        m_covered = rectInWindow(m_target.container);
        m_preview->raise();
        // The container's indicators keep off the tab bars and the areas'
        // crosses, where the layout puts them.
        const QRect tree = m_target.geometry.bounds();
        const QPoint offset = m_target.container->mapTo(window, QPoint(0, 0));
        if (!tree.isEmpty())
            m_containerOverlay->place(translated(model::edgeIndicators(tree, m_target.geometry), offset));
        else
            m_containerOverlay->hide();
    }
    // Back from a side bar, which hid them.
    if (!m_target.sideBar && m_containerOverlay->isPlaced())
        m_containerOverlay->show();
    if (m_target.area && m_target.area->isVisible())
        m_areaOverlay->place(model::areaIndicators(rectInWindow(m_target.area)));
    else
        m_areaOverlay->hide();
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
    // The container's sides stay what they were while the drag stays in it.
    if (otherContainer && m_containerOverlay->isPlaced())
        m_containerOverlay->showSides(takesAt(nullptr));
    if (m_areaOverlay->isVisible())
        m_areaOverlay->showSides(takesAt(m_target.area));
    if (m_itemPreview && !m_itemPreview->isWindow())
        m_itemPreview->raise();
}

QRect DockDragController::regionOf(const DropTarget& target) {
    if (!target.isValid())
        return {};
    // Computed once per place: moving over one indicator asks again and again.
    const RegionKey key{target.area.data(), target.side, target.tabIndex};
    const auto known = m_regions.constFind(key);
    if (known != m_regions.constEnd())
        return *known;
    const QRect region = DockManagerPrivate::get(target.manager)->dropRegion(m_item, target);
    m_regions.insert(key, region);
    return region;
}

void DockDragController::showItemBeside(const QPoint& globalPos) {
    // Where the platform places windows, one window follows the cursor
    // everywhere; else a child of the window the drag keeps to.
    QWidget* window = canPlaceWindows() ? nullptr : m_source->window();
    if (!m_itemPreview || m_itemPreview->parentWidget() != window) {
        delete m_itemPreview.data();
        m_itemPreview = itemPreview(window);
    }
    m_itemPreview->showAt(besideCursor(globalPos, m_itemPreview->itemSize()));
}

QRect DockDragController::besideCursor(const QPoint& globalPos, const QSize& size) const {
    // Below and right of the cursor, and further down past any indicator
    // it would cover.
    const QRect place(globalPos + QPoint(12, 12), size);
    // The overlays stand in the window that shows the target.
    const QWidget* window = m_preview ? m_preview->parentWidget() : nullptr;
    if (!window)
        return place;
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect inWindow = place.translated(-origin);
    for (bool clear = false; !clear;) {
        clear = true;
        for (const DockOverlay* overlay : {m_areaOverlay.data(), m_containerOverlay.data()}) {
            const QRect indicator = overlay ? overlay->indicatorMeeting(inWindow) : QRect();
            if (!indicator.isNull()) {
                inWindow.moveTop(indicator.bottom() + 1 + model::IndicatorGap);
                clear = false;
            }
        }
    }
    return inWindow.translated(origin);
}

DragItemPreview* DockDragController::itemPreview(QWidget* window) const {
    auto* preview = new DragItemPreview(window);
    const QList<CDockWidget*> dragged = m_item.dockWidgets();
    QPixmap pixmap;
    if (m_item.manager && m_item.manager->testManagerConfigFlag(CDockManager::DragPreviewShowsContentPixmap) &&
        !dragged.isEmpty())
        pixmap = dragged.first()->grab().scaled(200, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A floating window's picture is named after the window.
    const bool ofWindow = m_item.kind == DragItem::Kind::Window && m_item.window;
    preview->setItem(ofWindow ? m_item.window->windowTitle() : m_item.title(), pixmap);
    return preview;
}

void DockDragController::moveWindow(bool overTarget, const QPoint& globalPos) {
    CFloatingDockContainer* window = m_item.window;
    if (!overTarget) {
        restoreWindow(globalPos - m_pressOffset);
        return;
    }
    if (m_windowPicture.isNull()) {
        // Its picture stands in for it inside the target window. The window
        // stays shown, so that it keeps the mouse, but shrinks to a point in
        // a corner of the screens and stays there: moved along, the window
        // manager could lift it over the picture. Its content keeps its
        // size, so that nothing is laid out anew; a minimum of none leaves
        // the window's minimum to its layout again once that is back on.
        m_windowPicture =
            window->grab().scaled(DragItemPreview::TitleSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (window->layout())
            window->layout()->setEnabled(false);
        window->setMinimumSize(0, 0);
        window->setGeometry(QRect(window->screen()->virtualGeometry().topLeft(), QSize(1, 1)));
    }
    QWidget* shownIn = m_preview ? m_preview->parentWidget() : nullptr;
    if (!m_itemPreview || m_itemPreview->parentWidget() != shownIn) {
        delete m_itemPreview.data();
        m_itemPreview = new DragItemPreview(shownIn);
        m_itemPreview->setItem(m_item.title(), m_windowPicture);
    }
    m_itemPreview->showAt(besideCursor(globalPos, m_itemPreview->itemSize()));
}

void DockDragController::restoreWindow(const QPoint& topLeft) {
    CFloatingDockContainer* window = m_item.window;
    // Where only the compositor moves windows, the window never left.
    if (!window || !canPlaceWindows())
        return;
    if (!m_windowPicture.isNull()) {
        m_windowPicture = {};
        delete m_itemPreview.data();
        window->setGeometry(QRect(topLeft, m_startGeometry.size()));
        if (window->layout()) {
            window->layout()->setEnabled(true);
            window->layout()->activate();
        }
        return;
    }
    window->move(topLeft);
}

void DockDragController::hideOverlays() {
    delete m_preview.data();
    delete m_areaOverlay.data();
    delete m_containerOverlay.data();
    m_covered = {};
}

void DockDragController::end() {
    hideOverlays();
    delete m_itemPreview.data();
    m_windowPicture = {};
    m_regions.clear();
    qApp->removeEventFilter(this);
    // By connection, not by the dragged item: one of its dock widgets may be
    // in its destructor right now.
    for (const QMetaObject::Connection& watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_source = nullptr;
    m_handingOver = false;
    m_item = {};
    m_target = {};
}

} // namespace mvx::internal
