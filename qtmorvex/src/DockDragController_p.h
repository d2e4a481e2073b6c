#pragma once

#include "DockWidgetArea.h"
#include "model/LayoutGeometry_p.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtGui/QPixmap>

#include <tuple>

class QDropEvent;
class QMimeData;
class QMouseEvent;
class QWindow;

namespace mvx {

class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockWidget;
class CFloatingDockContainer;

namespace internal {

class DockOverlay;
class DragItemPreview;
class DropPreview;

// What the user drags: one dock widget (a tab), a whole area (its title
// bar), or a floating window (the title bar of its only area).
struct DragItem {
    enum class Kind { DockWidget, Area, Window };
    Kind kind = Kind::DockWidget;
    QPointer<CDockManager> manager;
    QPointer<CDockWidget> dockWidget;
    QPointer<CDockAreaWidget> area;
    QPointer<CFloatingDockContainer> window;

    // What dragging a tab, or a title bar, drags: the dock widget or the area,
    // or the floating window when that is all the window shows.
    static DragItem forDockWidget(CDockWidget* dockWidget);
    static DragItem forArea(CDockAreaWidget* area);

    QList<CDockWidget*> dockWidgets() const;
    QString title() const;
    // Gone while being dragged: a deleted dock widget, a closed window.
    bool isLost() const;

    // The item as the data of a drag and drop, and back: it names the
    // dragged object of this process, which is looked for among the live
    // ones and never followed as a pointer. Lost when the data is not
    // such an item.
    static QString mimeType();
    QMimeData* toMimeData() const;
    static DragItem fromMimeData(const QMimeData* data);
};

// Where a drop would go: as tabs of area (center, at tabIndex) or beside
// it, along an edge of container when there is no area, or onto a side bar.
struct DropTarget {
    QPointer<CDockManager> manager;
    QPointer<CDockContainerWidget> container;
    QPointer<CDockAreaWidget> area;
    DockWidgetArea side = NoDockWidgetArea;
    int tabIndex = -1;
    QPointer<QWidget> sideBar;
    SideBarLocation sideBarLocation = SideBarLocation::Left;
    model::ContainerGeometry geometry; // of container's layout, in its coordinates

    bool isValid() const { return manager && container && (sideBar || side != NoDockWidgetArea); }
};

// The one drag of the application at a time: started by a tab or a title
// bar once the mouse moved far enough, fed the mouse by that widget (which
// keeps the mouse until it is released), and ended by the release, Escape,
// the application losing focus, or the dragged item going away. It shows
// the indicators and the highlight inside the window under the cursor, and
// the dragged item beside the cursor. A dragged floating window gives way to
// that preview while it is over a target, so that it hides none of it.
//
// Where the platform tells no global pointer positions and places windows
// itself (Wayland), the drag keeps to the source's window while the pointer
// is in it, and becomes Qt's drag and drop once it leaves: each window the
// pointer passes then receives it with positions of its own, and shows the
// indicators and the highlight in its own coordinates; the platform shows
// the item's picture by the pointer, outside the windows too.
class DockDragController : public QObject {
    Q_OBJECT
public:
    static DockDragController& instance();

    void start(const DragItem& item, QWidget* source, const QPoint& globalPos);
    bool isDragging() const { return m_source != nullptr || m_dragAndDrop; }
    CDockManager* draggedManager() const { return m_item.manager; }
    bool isDraggedBy(const QWidget* source) const { return m_source && m_source == source; }
    void move(const QPoint& globalPos);
    void release(const QPoint& globalPos);
    void cancel();
    // For the widget that started a drag: hands on its mouse events. True
    // when the event belonged to the drag; the release may take the widget's
    // area or window away, so it is delivered with the widget marked busy.
    bool moveFrom(const QWidget* source, const QMouseEvent* event);
    bool releaseFrom(QWidget* source, QMouseEvent* event);

    // The target under a point for an item, topmost window first.
    static DropTarget targetAt(const DragItem& item, const QPoint& globalPos);

    // An event of a drag and drop sent to a window: true when it was a
    // drag of a dock item into a window that a manager shows.
    bool dragAndDropEvent(QWindow* window, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DockDragController(QObject* parent);
    void moveInOwnWindow(const QPoint& globalPos);
    void runDragAndDrop();
    void dropInto(QWidget* window, QDropEvent* event);
    void floatAnywhere(const DragItem& item);
    // Shows the target in its window, at a point of that window.
    void showTarget(const DropTarget& target, const QPoint& pos);
    void coverTarget(QWidget* window, bool otherContainer);
    QRect regionOf(const DropTarget& target);
    void showItemBeside(const QPoint& globalPos);
    QRect besideCursor(const QPoint& globalPos, const QSize& size) const;
    DragItemPreview* itemPreview(QWidget* window) const;
    void moveWindow(bool overTarget, const QPoint& globalPos);
    void restoreWindow(const QPoint& topLeft);
    void hideOverlays();
    void end();

    DragItem m_item;
    QPointer<QWidget> m_source;
    QPoint m_pressOffset; // of a dragged window's top left from the cursor
    QRect m_startGeometry;
    DropTarget m_target;
    QPointer<DockOverlay> m_areaOverlay;
    QPointer<DockOverlay> m_containerOverlay;
    QPointer<DropPreview> m_preview;
    QRect m_covered; // the container the overlays were placed for, in its window
    bool m_handingOver = false; // out of the source's window, before the drag and drop
    bool m_dragAndDrop = false; // a drag and drop runs
    bool m_dropped = false;     // and a window took its drop
    bool m_cancelled = false;   // or Escape ended it
    QObject* m_dropReceiver;
    // The dragged item beside the cursor; for a floating window, its
    // picture, shown in the target window while the window gives way.
    QPointer<DragItemPreview> m_itemPreview;
    QPixmap m_windowPicture; // null while the window is not aside
    QList<QMetaObject::Connection> m_watches;
    using RegionKey = std::tuple<const CDockAreaWidget*, DockWidgetArea, int>;
    QMap<RegionKey, QRect> m_regions; // of the target covered now
};

} // namespace internal
} // namespace mvx
