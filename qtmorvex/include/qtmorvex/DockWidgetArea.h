#pragma once

#include <QtCore/QFlags>

namespace mvx {

// Where a dock widget goes relative to a container or a target area.
enum DockWidgetArea {
    NoDockWidgetArea = 0x00,
    LeftDockWidgetArea = 0x01,
    RightDockWidgetArea = 0x02,
    TopDockWidgetArea = 0x04,
    BottomDockWidgetArea = 0x08,
    CenterDockWidgetArea = 0x10,

    InvalidDockWidgetArea = NoDockWidgetArea,
    OuterDockAreas = LeftDockWidgetArea | RightDockWidgetArea | TopDockWidgetArea | BottomDockWidgetArea,
    AllDockAreas = OuterDockAreas | CenterDockWidgetArea
};
Q_DECLARE_FLAGS(DockWidgetAreas, DockWidgetArea)

// The edge of a manager where an auto-hidden dock widget waits as a tab.
enum class SideBarLocation { Left = 0, Right = 1, Top = 2, Bottom = 3 };

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::DockWidgetAreas)
