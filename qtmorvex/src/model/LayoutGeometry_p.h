#pragma once

#include "LayoutModel_p.h"

#include <QtCore/QRect>

namespace mvx::model {

// Where the areas of a container's tree stand when the tree fills rect and
// every split shares its room by its sizes, as the splitters lay it out:
// parts that show nothing take no room, handles take handleWidth. Null
// rects for areas that do not show.
QHash<NodeId, QRect> areaGeometry(const Node& root, const QRect& rect, int handleWidth);

} // namespace mvx::model
