#pragma once

#include "DockingWindows.h"
#include "Harness.h"

#include <array>
#include <functional>

namespace bench {

// Build, restore, save, toggle and heap, each for the library, Qt and the floor.
std::vector<Row> dockingRows();

// A restore back and forth between two groupings of as many panels, for
// rows elsewhere that compare against it.
TrialFactory regroupingRestore(Side side, std::function<std::array<Arrangement, 2>(int panels)> arrangements);

} // namespace bench
