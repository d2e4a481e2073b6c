/*
 * Adds up the least size of a layout tree from its areas upwards, asking a callback for each shown
 * area.
 */
#include "LayoutMinimumSize_p.h"

namespace mvx::model {

QSize minimumSize(const Node& node, const std::function<QSize(NodeId area)>& areaMinimum, int handleWidth) {
    if (!node.isShown())
        return {0, 0};
    if (node.isArea())
        return areaMinimum(node.id).expandedTo(QSize(0, 0));
    const bool horizontal = node.orientation == Qt::Horizontal;
    int along = 0;
    int across = 0;
    int shown = 0;
    for (const Node& child : node.children) {
        if (!child.isShown())
            continue;
        const QSize size = minimumSize(child, areaMinimum, handleWidth);
        along += horizontal ? size.width() : size.height();
        across = qMax(across, horizontal ? size.height() : size.width());
        ++shown;
    }
    // Handles lie only between shown children: widths of 100 and 150 with a hidden third child and
    // a handle of 4 make 254.
    along += qMax(0, shown - 1) * handleWidth;
    return horizontal ? QSize(along, across) : QSize(across, along);
}

} // namespace mvx::model
