#pragma once

#include "LayoutModel_p.h"

#include <QtCore/QRect>

namespace mvx::model {

// What a container's rectangle is shared by, as its widgets lay it out.
struct GeometryOptions {
    int handleWidth = 4;
    int titleBarHeight = 0;  // the row of tabs and buttons atop each area
    bool rightToLeft = false; // horizontal splits run from the right
};

// Where the parts of a container's tree stand when the tree fills a rect:
// every split shares its room by its sizes, parts that show nothing take no
// room, handles take handleWidth. Areas that do not show are absent.
struct ContainerGeometry {
    struct Area {
        NodeId id = 0;
        QRect rect;
        QRect titleBar; // the row of tabs and buttons atop it
    };
    QList<Area> areas; // in the tree's order
    // The shown area at a point, or 0.
    NodeId areaAt(const QPoint& point) const;
    // Null for an area that does not show.
    QRect rectOf(NodeId area) const;
    // What all areas take together.
    QRect bounds() const;
};

ContainerGeometry containerGeometry(const Node& root, const QRect& rect, const GeometryOptions& options);

// The drop indicators: a cross over an area, and one at each edge of a
// container. Edge indicators keep off every title bar (tabs and buttons stay
// targets) and off every area's cross, and never overlap each other.
constexpr int IndicatorSize = 32;
constexpr int IndicatorGap = 4;
QHash<DockWidgetArea, QRect> areaIndicators(const QRect& area);
QHash<DockWidgetArea, QRect> edgeIndicators(const QRect& container, const ContainerGeometry& geometry);

// The side of the model that an indicator of the screen means: with the
// layout running right to left, left and right swap.
DockWidgetArea modelSide(DockWidgetArea visualSide, bool rightToLeft);

} // namespace mvx::model
