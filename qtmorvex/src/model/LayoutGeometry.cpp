#include "LayoutGeometry_p.h"

namespace mvx::model {

namespace {

void place(const Node& node, const QRect& rect, int handleWidth, QHash<NodeId, QRect>& geometry) {
    if (node.isArea()) {
        geometry.insert(node.id, node.hasOpenTab() ? rect : QRect());
        return;
    }
    const bool horizontal = node.orientation == Qt::Horizontal;
    qint64 total = 0;
    int shown = 0;
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (node.children[i].isShown()) {
            total += node.sizes.value(int(i), 1);
            ++shown;
        }
    }
    const int length = (horizontal ? rect.width() : rect.height()) - qMax(0, shown - 1) * handleWidth;
    int offset = horizontal ? rect.left() : rect.top();
    qint64 before = 0;
    for (size_t i = 0; i < node.children.size(); ++i) {
        const Node& child = node.children[i];
        if (!child.isShown()) {
            place(child, QRect(), handleWidth, geometry);
            continue;
        }
        // Cumulative rounding, so that the parts fill the room exactly.
        const int start = int(before * length / qMax(qint64(1), total));
        before += node.sizes.value(int(i), 1);
        const int end = int(before * length / qMax(qint64(1), total));
        const QRect part = horizontal ? QRect(offset + start, rect.top(), end - start, rect.height())
                                      : QRect(rect.left(), offset + start, rect.width(), end - start);
        place(child, part, handleWidth, geometry);
        offset += handleWidth;
    }
}

} // namespace

QHash<NodeId, QRect> areaGeometry(const Node& root, const QRect& rect, int handleWidth) {
    QHash<NodeId, QRect> geometry;
    place(root, rect, handleWidth, geometry);
    return geometry;
}

} // namespace mvx::model
