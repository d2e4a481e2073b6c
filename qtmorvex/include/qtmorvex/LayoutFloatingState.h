#pragma once

#include "LayoutNodeState.h"

#include <QtCore/QObject>
#include <QtCore/QRect>

namespace mvx {

/// A described floating window: where it stands and its own splitter tree.
struct MVX_EXPORT LayoutFloatingState {
    Q_GADGET
public:
    QRect geometry;
    LayoutNodeState root;

    bool operator==(const LayoutFloatingState& other) const;
    bool operator!=(const LayoutFloatingState& other) const { return !(*this == other); }
};

} // namespace mvx
