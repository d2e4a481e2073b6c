#pragma once

#include "Export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>

namespace mvx {

class LayoutTabStatePrivate;
class LayoutAreaStatePrivate;

/// One tab of a described area: a dock widget by name, and whether it is closed.
///
/// Like every Layout*State type, it keeps its size across minor versions:
/// what is added later lives behind the private pointer, reached by
/// accessors, so applications built against an older release keep working.
struct MVX_EXPORT LayoutTabState {
    Q_GADGET
public:
    LayoutTabState(const QString& name = {}, bool closed = false);
    LayoutTabState(const LayoutTabState& other);
    LayoutTabState(LayoutTabState&& other) noexcept;
    LayoutTabState& operator=(const LayoutTabState& other);
    LayoutTabState& operator=(LayoutTabState&& other) noexcept;
    ~LayoutTabState();

    QString name;
    bool closed;

    bool operator==(const LayoutTabState& other) const;
    bool operator!=(const LayoutTabState& other) const { return !(*this == other); }

private:
    QSharedDataPointer<LayoutTabStatePrivate> d;
};

/// A described tab area: its tabs in order and the current one.
struct MVX_EXPORT LayoutAreaState {
    Q_GADGET
public:
    LayoutAreaState(const QList<LayoutTabState>& tabs = {}, const QString& currentName = {});
    LayoutAreaState(const LayoutAreaState& other);
    LayoutAreaState(LayoutAreaState&& other) noexcept;
    LayoutAreaState& operator=(const LayoutAreaState& other);
    LayoutAreaState& operator=(LayoutAreaState&& other) noexcept;
    ~LayoutAreaState();

    QList<LayoutTabState> tabs;
    QString currentName; ///< an open tab; empty exactly when no tab is open

    bool operator==(const LayoutAreaState& other) const;
    bool operator!=(const LayoutAreaState& other) const { return !(*this == other); }

private:
    QSharedDataPointer<LayoutAreaStatePrivate> d;
};

} // namespace mvx
