#pragma once

#include "Harness.h"

namespace bench {

// A drag across the docked areas, each mouse move followed by the repaint an
// event loop would do: the library's tab drag with its indicators and
// highlight, against Qt's QDockWidget dragged over a QMainWindow.
std::vector<Row> dragRows();

} // namespace bench
