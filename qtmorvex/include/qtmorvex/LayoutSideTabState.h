#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtCore/QObject>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>

namespace mvx {

class LayoutSideTabStatePrivate;

/// A described side-bar tab: an auto-hidden dock widget by name, the edge it
/// waits at, whether it is closed, and the size of its panel when out.
struct MVX_EXPORT LayoutSideTabState {
    Q_GADGET
public:
    LayoutSideTabState(const QString& name = {}, SideBarLocation location = SideBarLocation::Left,
                       bool closed = false, int size = 0);
    LayoutSideTabState(const LayoutSideTabState& other);
    LayoutSideTabState(LayoutSideTabState&& other) noexcept;
    LayoutSideTabState& operator=(const LayoutSideTabState& other);
    LayoutSideTabState& operator=(LayoutSideTabState&& other) noexcept;
    ~LayoutSideTabState();

    QString name;
    SideBarLocation location;
    bool closed;
    int size;

    bool operator==(const LayoutSideTabState& other) const;
    bool operator!=(const LayoutSideTabState& other) const { return !(*this == other); }

private:
    QSharedDataPointer<LayoutSideTabStatePrivate> d;
};

} // namespace mvx
