#pragma once

#include <QtCore/QString>

class QWidget;

namespace mvx {
class CDockContainerWidget;
class CDockManager;
class CDockWidget;
} // namespace mvx

// Short text forms of a dock layout, so a test can state a whole expected
// arrangement in one line: "H([a b] V([c] [d]))" is a horizontal splitter
// holding an area with tabs a and b, then a vertical splitter of two areas.
// A closed dock widget is written with a trailing '-'.
namespace LayoutDescription {

// The splitter tree as the widgets hold it.
QString describeTree(const mvx::CDockContainerWidget* container);
// The areas as dockArea(i) lists them: "[a b] [c]".
QString describeAreaOrder(const mvx::CDockContainerWidget* container);
// The tree of every floating window, in creation order: "{[c]} {H([d] [e])}".
QString describeFloating(const mvx::CDockManager* manager);

} // namespace LayoutDescription
