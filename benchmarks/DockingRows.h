#pragma once

#include "DockingWindows.h"
#include "Harness.h"

namespace bench {

// Build, restore, save, toggle and heap, each for the library, Qt and the floor.
std::vector<Row> dockingRows();

// A restore of as many panels into another grouping, for rows elsewhere
// that compare against it.
TrialFactory otherGroupingRestore(Side side);

} // namespace bench
