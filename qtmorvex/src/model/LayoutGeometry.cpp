/*
 * Turns a layout tree and a rectangle into the rectangles of the shown areas, and finds where the
 * drop indicators go. containerGeometry() walks the tree from the root, dividing each split's room
 * among its shown children, and collects the areas in a ContainerGeometry. That result answers hit
 * tests and is also what edgeIndicators() needs, so it has to be computed first, for the same
 * container rectangle. Nothing is kept between calls, so a geometry is outdated once the tree, the
 * rectangle or the options change.
 */
#include "LayoutGeometry_p.h"

#include <array>

namespace mvx::model {

namespace {

// QRect::right() is left + width - 1, so the sum needs no correction. Within 0 to 99, a part from
// 0 to 29 gets left 0 + 99 - 29 = 70 and covers 70 to 99.
QRect mirrored(const QRect& part, const QRect& within) {
    return {within.left() + within.right() - part.right(), part.top(), part.width(), part.height()};
}

void place(const Node& node, const QRect& rect, const GeometryOptions& options, ContainerGeometry& geometry) {
    if (node.isArea()) {
        if (node.hasOpenTab())
            geometry.areas.append({node.id, rect,
                                   QRect(rect.left(), rect.top(), rect.width(), qMin(rect.height(), options.titleBarHeight))});
        return;
    }
    const bool horizontal = node.orientation == Qt::Horizontal;
    qint64 total = 0;
    int shown = 0;
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        if (node.children[i].isShown()) {
            // A child without an entry in sizes weighs 1. Hidden children add neither weight nor a
            // handle.
            total += node.sizes.value(int(i), 1);
            ++shown;
        }
    }
    // The room left for the parts themselves: 108 pixels with three shown children and handles of
    // 4 leave 100. With nothing shown, qMax keeps the handle count from going negative.
    const int length = (horizontal ? rect.width() : rect.height()) - qMax(0, shown - 1) * options.handleWidth;
    int offset = horizontal ? rect.left() : rect.top();
    qint64 before = 0;
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        const Node& child = node.children[i];
        if (!child.isShown())
            continue;
        // Cumulative rounding, so that the parts fill the room exactly.
        const int start = int(before * length / qMax(qint64(1), total));
        before += node.sizes.value(int(i), 1);
        // Three equal sizes in 100 pixels end at 33, 66 and 100, giving widths of 33, 33 and 34.
        // The products are computed in 64 bits, and the qMax avoids dividing by zero when all
        // sizes are 0.
        const int end = int(before * length / qMax(qint64(1), total));
        QRect part = horizontal ? QRect(offset + start, rect.top(), end - start, rect.height())
                                : QRect(rect.left(), offset + start, rect.width(), end - start);
        // Each split mirrors within its own rectangle before descending, so nested horizontal
        // splits are reversed too.
        if (horizontal && options.rightToLeft)
            part = mirrored(part, rect);
        place(child, part, options, geometry);
        // Only the handle is added, as start already counts the parts before.
        offset += options.handleWidth;
    }
}

QRect indicatorAt(const QPoint& center) {
    return {center - QPoint(IndicatorSize, IndicatorSize) / 2, QSize(IndicatorSize, IndicatorSize)};
}

// The rect the cross of an area takes, a gap around it included.
QRect crossBounds(const QRect& area) {
    // Three indicators and four gaps, two between them and one on each outer side: 3 * 32 + 4 * 4
    // = 112.
    const int extent = 3 * IndicatorSize + 4 * IndicatorGap;
    return {area.center() - QPoint(extent, extent) / 2, QSize(extent, extent)};
}

bool isFree(const QRect& candidate, const QList<QRect>& taken) {
    for (const QRect& rect : taken) {
        if (rect.intersects(candidate))
            return false;
    }
    return true;
}

// The first free place along an edge, from its middle outwards, at the
// edge's inset or, failing that, further in (below a title bar running
// along it); the middle of the edge when nothing is free.
QRect edgeIndicator(DockWidgetArea side, const QRect& container, const QList<QRect>& taken) {
    const bool alongX = side == TopDockWidgetArea || side == BottomDockWidgetArea;
    // The distance from the edge to the indicator's centre: 24, of which 16 is half the indicator.
    const int inset = 2 * IndicatorGap + IndicatorSize / 2;
    const int length = alongX ? container.width() : container.height();
    const int depth = alongX ? container.height() : container.width();
    const QPoint middle = container.center();
    const auto candidate = [&](int along, int in) {
        const int a = (alongX ? middle.x() : middle.y()) + along;
        switch (side) {
        case LeftDockWidgetArea: return indicatorAt({container.left() + in, a});
        case RightDockWidgetArea: return indicatorAt({container.right() - in, a});
        case TopDockWidgetArea: return indicatorAt({a, container.top() + in});
        default: return indicatorAt({a, container.bottom() - in});
        }
    };
    // Keeps the indicator clear of the corners; at 0 only the middle is tried.
    const int reachAlong = qMax(0, length / 2 - inset);
    // The search stops short of the container's middle, but the row at the inset is tried however
    // shallow the container is. A depth of 200 gives rows from 24 to 68.
    const int reachIn = qMax(inset, depth / 2 - IndicatorSize);
    for (int in = inset; in <= reachIn; in += IndicatorGap) {
        for (int along = 0; along <= reachAlong; along += IndicatorGap) {
            // At equal distance from the middle, the place to the right or below wins.
            for (const int signedAlong : {along, -along}) {
                const QRect rect = candidate(signedAlong, in);
                if (container.contains(rect) && isFree(rect, taken))
                    return rect;
            }
        }
    }
    return candidate(0, inset);
}

} // namespace

NodeId ContainerGeometry::areaAt(const QPoint& point) const {
    // Areas do not overlap, so the first hit is the only one; a point on a handle hits none.
    for (const Area& area : areas) {
        if (area.rect.contains(point))
            return area.id;
    }
    return 0;
}

QRect ContainerGeometry::rectOf(NodeId id) const {
    for (const Area& area : areas) {
        if (area.id == id)
            return area.rect;
    }
    return {};
}

QRect ContainerGeometry::bounds() const {
    // Uniting with a null rectangle yields the other one, so the first area sets the start, and no
    // areas give a null result.
    QRect all;
    for (const Area& area : areas)
        all |= area.rect;
    return all;
}

ContainerGeometry containerGeometry(const Node& root, const QRect& rect, const GeometryOptions& options) {
    ContainerGeometry geometry;
    place(root, rect, options, geometry);
    return geometry;
}

QHash<DockWidgetArea, QRect> areaIndicators(const QRect& area) {
    const QPoint middle = area.center();
    const int step = IndicatorSize + IndicatorGap;
    return {{CenterDockWidgetArea, indicatorAt(middle)},
            {LeftDockWidgetArea, indicatorAt(middle - QPoint(step, 0))},
            {RightDockWidgetArea, indicatorAt(middle + QPoint(step, 0))},
            {TopDockWidgetArea, indicatorAt(middle - QPoint(0, step))},
            {BottomDockWidgetArea, indicatorAt(middle + QPoint(0, step))}};
}

QHash<DockWidgetArea, QRect> edgeIndicators(const QRect& container, const ContainerGeometry& geometry) {
    QList<QRect> taken;
    for (const ContainerGeometry::Area& area : geometry.areas)
        taken << area.titleBar << crossBounds(area.rect);
    QHash<DockWidgetArea, QRect> indicators;
    // Sides are served in this order, and each one has to avoid those placed before it, so
    // reordering them can move the indicators.
    constexpr std::array sides{TopDockWidgetArea, BottomDockWidgetArea, LeftDockWidgetArea, RightDockWidgetArea};
    for (const DockWidgetArea side : sides) {
        const QRect rect = edgeIndicator(side, container, taken);
        indicators.insert(side, rect);
        // Reserved with its gap, 40 by 40 pixels, so that the next indicator keeps its distance.
        taken.append(rect.adjusted(-IndicatorGap, -IndicatorGap, IndicatorGap, IndicatorGap));
    }
    return indicators;
}

// Matches the mirroring in place(), where the first child of a horizontal split stands at the
// right. The swap is its own inverse; top, bottom and centre pass through.
DockWidgetArea modelSide(DockWidgetArea visualSide, bool rightToLeft) {
    if (!rightToLeft)
        return visualSide;
    if (visualSide == LeftDockWidgetArea)
        return RightDockWidgetArea;
    if (visualSide == RightDockWidgetArea)
        return LeftDockWidgetArea;
    return visualSide;
}

} // namespace mvx::model
