/*
 * Describes one floating window of a layout as a plain value, a rectangle paired with a splitter
 * tree of its own, so that a LayoutState can list such windows beside its docked tree.
 */
#pragma once

#include "LayoutNodeState.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QSharedDataPointer>

namespace mvx {

class LayoutFloatingStatePrivate;

/// A described floating window: where it stands and its own splitter tree.
struct MVX_EXPORT LayoutFloatingState {
    Q_GADGET
public:
    LayoutFloatingState(const QRect& geometry = {}, const LayoutNodeState& root = {});
    LayoutFloatingState(const LayoutFloatingState& other);
    LayoutFloatingState(LayoutFloatingState&& other) noexcept;
    LayoutFloatingState& operator=(const LayoutFloatingState& other);
    LayoutFloatingState& operator=(LayoutFloatingState&& other) noexcept;
    ~LayoutFloatingState();

    QRect geometry;
    LayoutNodeState root;

    bool operator==(const LayoutFloatingState& other) const;
    bool operator!=(const LayoutFloatingState& other) const { return !(*this == other); }

private:
    // The private class is only declared here, so the copying, moving and destroying members above
    // have no inline bodies.
    QSharedDataPointer<LayoutFloatingStatePrivate> d;
};

} // namespace mvx
