#pragma once

#include "LayoutFloatingState.h"
#include "LayoutNodeState.h"
#include "LayoutSideTabState.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace mvx {

class LayoutStatePrivate;

/// A plain, copyable description of a manager's whole layout: the docked
/// splitter tree and the floating windows. It is captured from the widgets,
/// serialized, parsed and validated as a whole, and only then applied, so a
/// restore never half-applies.
///
/// Its size stays the same within a major version (within a minor one while
/// the major is 0): members added later live behind the private pointer and
/// are reached by accessors, so a program built against an older release
/// still passes objects of the right size.
struct MVX_EXPORT LayoutState {
    Q_GADGET
public:
    LayoutState(const std::optional<LayoutNodeState>& root = std::nullopt,
                const QList<LayoutFloatingState>& floatingWindows = {},
                const QList<LayoutSideTabState>& sideTabs = {}, const QString& centralName = {});
    LayoutState(const LayoutState& other);
    LayoutState(LayoutState&& other) noexcept;
    LayoutState& operator=(const LayoutState& other);
    LayoutState& operator=(LayoutState&& other) noexcept;
    ~LayoutState();

    std::optional<LayoutNodeState> root; ///< empty when nothing is docked
    QList<LayoutFloatingState> floatingWindows;
    QList<LayoutSideTabState> sideTabs; // in side-bar order, each bar's tabs together
    QString centralName; ///< the dock widget of the central area, an open tab of the docked tree; or empty

    /// Every dock widget name of the state, docked ones first.
    QStringList dockWidgetNames() const;

    bool operator==(const LayoutState& other) const;
    bool operator!=(const LayoutState& other) const { return !(*this == other); }

private:
    QSharedDataPointer<LayoutStatePrivate> d;
};

} // namespace mvx
