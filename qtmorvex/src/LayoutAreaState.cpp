/*
 * Plain values that describe the tabs of an area: a tab is a name and whether it is closed, an
 * area is a list of tabs with the name of the current one. Two states are equal when these values
 * are.
 */
#include "LayoutAreaState.h"

namespace mvx {

// Empty for now: the place for members added without changing the size.
class LayoutTabStatePrivate : public QSharedData {};
class LayoutAreaStatePrivate : public QSharedData {};

LayoutTabState::LayoutTabState(const QString& name, bool closed) : name(name), closed(closed) {
}
// Defaulted here, below the private classes, because a shared pointer to private data needs the
// complete class to copy or delete it.
LayoutTabState::LayoutTabState(const LayoutTabState& other) = default;
LayoutTabState::LayoutTabState(LayoutTabState&& other) noexcept = default;
LayoutTabState& LayoutTabState::operator=(const LayoutTabState& other) = default;
LayoutTabState& LayoutTabState::operator=(LayoutTabState&& other) noexcept = default;
LayoutTabState::~LayoutTabState() = default;

bool LayoutTabState::operator==(const LayoutTabState& other) const {
    return name == other.name && closed == other.closed;
}

LayoutAreaState::LayoutAreaState(const QList<LayoutTabState>& tabs, const QString& currentName)
    : tabs(tabs), currentName(currentName) {
}
LayoutAreaState::LayoutAreaState(const LayoutAreaState& other) = default;
LayoutAreaState::LayoutAreaState(LayoutAreaState&& other) noexcept = default;
LayoutAreaState& LayoutAreaState::operator=(const LayoutAreaState& other) = default;
LayoutAreaState& LayoutAreaState::operator=(LayoutAreaState&& other) noexcept = default;
LayoutAreaState::~LayoutAreaState() = default;

bool LayoutAreaState::operator==(const LayoutAreaState& other) const {
    // Order counts: tabs A, B are not equal to B, A.
    return tabs == other.tabs && currentName == other.currentName;
}

} // namespace mvx
