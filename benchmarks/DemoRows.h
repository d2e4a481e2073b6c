#pragma once

#include "Harness.h"

namespace bench {

// nested_docking_demo's View menu rebuild and perspective open.
std::vector<Row> demoRows();

} // namespace bench
