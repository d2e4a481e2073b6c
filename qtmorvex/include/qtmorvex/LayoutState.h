#pragma once

#include "LayoutFloatingState.h"
#include "LayoutNodeState.h"
#include "LayoutSideTabState.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace mvx {

/// A plain, copyable description of a manager's whole layout: the docked
/// splitter tree and the floating windows. It is captured from the widgets,
/// serialized, parsed and validated as a whole, and only then applied, so a
/// restore never half-applies.
struct MVX_EXPORT LayoutState {
    Q_GADGET
public:
    std::optional<LayoutNodeState> root; ///< empty when nothing is docked
    QList<LayoutFloatingState> floatingWindows;
    QList<LayoutSideTabState> sideTabs; // in side-bar order, each bar's tabs together
    QString centralName; ///< the dock widget of the central area, an open tab of the docked tree; or empty

    /// Every dock widget name of the state, docked ones first.
    QStringList dockWidgetNames() const;

    bool operator==(const LayoutState& other) const;
    bool operator!=(const LayoutState& other) const { return !(*this == other); }
};

} // namespace mvx
