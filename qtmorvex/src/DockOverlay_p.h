#pragma once

#include "DockWidgetArea.h"

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

namespace mvx::internal {

// One drop indicator; its geometry is where it reacts, so a style sheet can
// theme it by object name and a test can find and hover it.
class DropIndicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool hovered READ isHovered)
public:
    DropIndicator(DockWidgetArea side, QWidget* parent);
    DockWidgetArea side() const { return m_side; }
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap drawn() const;
    DockWidgetArea m_side;
    bool m_hovered = false;
    mutable QPixmap m_drawn[2]; // plain and hovered, at the size and look they were drawn for
    mutable QColor m_drawnAccent;
};

// The indicators of a drop target, drawn inside the window it covers: a
// cross of five over an area ("dockAreaOverlay"), or four at the edges of a
// container ("dockContainerOverlay"). It never takes the mouse, and it
// takes no more of the window than its indicators, so that showing and
// moving it repaints only what lies under them.
class DockOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Area, Container };
    DockOverlay(Kind kind, QWidget* window);

    // Puts the indicators where given (in the window's coordinates) and shows them.
    void place(const QHash<DockWidgetArea, QRect>& indicators);
    // Shows only the indicators of the sides a drop would be taken at.
    void showSides(const std::function<bool(DockWidgetArea side)>& takes);
    // The side of the indicator under a point of the window, or none.
    DockWidgetArea sideAt(const QPoint& pos) const;
    void setHoveredSide(DockWidgetArea side);
    // A shown indicator that a rect of the window meets, or a null rect.
    QRect indicatorMeeting(const QRect& rect) const;
    bool isPlaced() const { return !m_rects.isEmpty(); }

private:
    QHash<DockWidgetArea, DropIndicator*> m_indicators;
    QList<QPair<QRect, DockWidgetArea>> m_rects; // where the indicators stand in the window
    DockWidgetArea m_hoveredSide = NoDockWidgetArea;
};

// The region a drop would take, drawn inside the window under the cursor,
// over everything and never taking the mouse; over a tab bar, a marker where
// the tab would go. A change repaints only what it changes: the part of the
// window that is highlighted now and was not, or was and is not, and the
// frames and markers of both.
class DropPreview : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRect highlight READ highlight)
    Q_PROPERTY(QRect marker READ marker)
public:
    explicit DropPreview(QWidget* window);
    // Both in the window's coordinates; null for none.
    void setHighlight(const QRect& rect, const QRect& marker);
    QRect highlight() const { return m_highlight; }
    QRect marker() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_highlight;
    QRect m_marker;
};

// The dragged item beside the cursor: its title, or a picture of it. A
// top-level window of its own where the platform lets an application place
// windows, so that it shows outside every window too and moves without
// repainting what it passes over; else, and for the picture of a dragged
// floating window, a child of the window it shows in. Once a drag is the
// platform's drag and drop, its picture is the drag's.
class DragItemPreview : public QWidget {
    Q_OBJECT
public:
    // Without a window, a top-level window; in one, what lies below shows through.
    explicit DragItemPreview(QWidget* window = nullptr);
    void setItem(const QString& title, const QPixmap& pixmap);
    QSize itemSize() const;
    void showAt(const QRect& globalRect);
    // What it shows, at its size, without showing it.
    QPixmap picture();

    static constexpr QSize TitleSize{160, 90};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QPixmap m_pixmap;
};

} // namespace mvx::internal
