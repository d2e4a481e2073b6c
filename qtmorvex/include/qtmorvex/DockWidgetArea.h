#pragma once

#include "Export.h"

#include <QtCore/QFlags>
#include <QtCore/qobjectdefs.h>

/// The docking library: a dock manager arranges dock widgets in tabbed
/// areas, splitters and floating windows.
namespace mvx {
Q_NAMESPACE_EXPORT(MVX_EXPORT)

/// Where a dock widget goes relative to a container or a target area: one
/// of its edges, or the middle (a tab of the target area). Registered with
/// the meta-object system, so qDebug() and QMetaEnum print the names.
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
Q_ENUM_NS(DockWidgetArea)
/// A set of DockWidgetArea values.
Q_DECLARE_FLAGS(DockWidgetAreas, DockWidgetArea)
Q_FLAG_NS(DockWidgetAreas)

/// The edge of a manager where an auto-hidden dock widget waits as a tab.
enum class SideBarLocation { Left = 0, Right = 1, Top = 2, Bottom = 3 };
Q_ENUM_NS(SideBarLocation)

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::DockWidgetAreas)
