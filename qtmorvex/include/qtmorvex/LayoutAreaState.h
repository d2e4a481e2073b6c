#pragma once

#include "Export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace mvx {

/// One tab of a described area: a dock widget by name, and whether it is closed.
struct MVX_EXPORT LayoutTabState {
    Q_GADGET
public:
    QString name;
    bool closed = false;

    bool operator==(const LayoutTabState& other) const;
    bool operator!=(const LayoutTabState& other) const { return !(*this == other); }
};

/// A described tab area: its tabs in order and the current one.
struct MVX_EXPORT LayoutAreaState {
    Q_GADGET
public:
    QList<LayoutTabState> tabs;
    QString currentName; ///< an open tab; empty exactly when no tab is open

    bool operator==(const LayoutAreaState& other) const;
    bool operator!=(const LayoutAreaState& other) const { return !(*this == other); }
};

} // namespace mvx
