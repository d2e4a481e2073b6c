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
    DockWidgetArea m_side;
    bool m_hovered = false;
};

// The indicators of a drop target, drawn inside the window it covers: a
// cross of five over an area ("dockAreaOverlay"), or four at the edges of a
// container ("dockContainerOverlay"). It never takes the mouse.
class DockOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Area, Container };
    DockOverlay(Kind kind, QWidget* window);

    // Covers rect (in the window's coordinates) and puts the indicators in place.
    void cover(const QRect& rect);
    // Shows only the indicators of the sides a drop would be taken at.
    void showSides(const std::function<bool(DockWidgetArea side)>& takes);
    // The side of the indicator under a point, or none.
    DockWidgetArea sideAt(const QPoint& globalPos) const;
    void setHoveredSide(DockWidgetArea side);

private:
    Kind m_kind;
    QHash<DockWidgetArea, DropIndicator*> m_indicators;
    QList<QPair<QRect, DockWidgetArea>> m_globalRects; // where the indicators stand on the screen
};

// What a drag shows besides the indicators: the region a drop would take,
// and the dragged item following the cursor. Drawn inside the window under
// the cursor, over everything and never taking the mouse.
class DropPreview : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRect highlight READ highlight)
public:
    explicit DropPreview(QWidget* window);
    void setHighlight(const QRect& rect); // in the window's coordinates; null for none
    QRect highlight() const { return m_highlight; }
    void setItem(const QString& title, const QPixmap& pixmap);
    void setCursor(const QPoint& pos); // in the window's coordinates

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect itemRect() const;
    QRect m_highlight;
    QString m_title;
    QPixmap m_pixmap;
    QPoint m_cursor;
};

} // namespace mvx::internal
