#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace mvx {

/// A described side-bar tab: an auto-hidden dock widget by name, the edge it
/// waits at, whether it is closed, and the size of its panel when out.
struct MVX_EXPORT LayoutSideTabState {
    Q_GADGET
public:
    QString name;
    SideBarLocation location = SideBarLocation::Left;
    bool closed = false;
    int size = 0;

    bool operator==(const LayoutSideTabState& other) const;
    bool operator!=(const LayoutSideTabState& other) const { return !(*this == other); }
};

} // namespace mvx
