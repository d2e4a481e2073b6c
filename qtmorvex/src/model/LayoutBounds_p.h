#pragma once

namespace mvx::model::bounds {

// What a layout may hold, so that every layout stays savable and a saved
// one restorable: the codec refuses input beyond these, the model refuses
// operations that would go beyond them.
constexpr int MaxDepth = 64;
// Areas, splits, tabs, side-bar tabs and floating windows together.
constexpr int MaxNodes = 10000;
constexpr int MaxNameLength = 4096;
constexpr int MaxSplitterSize = 1 << 20;
constexpr int MaxGeometryCoordinate = 1 << 20;

} // namespace mvx::model::bounds
