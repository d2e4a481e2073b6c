#pragma once

#include "Harness.h"

namespace bench {

// The drop hit test and preview per mouse move of a drag, against
// QApplication::widgetAt at the same points.
std::vector<Row> dragRows();

} // namespace bench
