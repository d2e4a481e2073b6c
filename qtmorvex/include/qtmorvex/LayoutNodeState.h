#pragma once

#include "LayoutAreaState.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <vector>

namespace mvx {

class LayoutNodeStatePrivate;

/// A node of a described splitter tree: either a splitter with children and
/// their sizes, or a leaf area.
struct MVX_EXPORT LayoutNodeState {
    Q_GADGET
public:
    enum class Kind { Area, Splitter };
    Q_ENUM(Kind)

    LayoutNodeState(Kind kind = Kind::Area, const LayoutAreaState& area = {},
                    Qt::Orientation orientation = Qt::Horizontal, const QList<int>& sizes = {},
                    std::vector<LayoutNodeState> children = {});
    LayoutNodeState(const LayoutNodeState& other);
    LayoutNodeState(LayoutNodeState&& other) noexcept;
    LayoutNodeState& operator=(const LayoutNodeState& other);
    LayoutNodeState& operator=(LayoutNodeState&& other) noexcept;
    ~LayoutNodeState();

    Kind kind;
    LayoutAreaState area;                  ///< Kind::Area
    Qt::Orientation orientation;           ///< Kind::Splitter
    QList<int> sizes;                      ///< Kind::Splitter, one per child
    std::vector<LayoutNodeState> children; ///< Kind::Splitter

    static LayoutNodeState makeArea(const LayoutAreaState& area);
    static LayoutNodeState makeSplitter(Qt::Orientation orientation, std::vector<LayoutNodeState> children,
                                        const QList<int>& sizes = {});

    bool isArea() const { return kind == Kind::Area; }
    bool isSplitter() const { return kind == Kind::Splitter; }
    /// Every dock widget name in the subtree, depth-first.
    QStringList dockWidgetNames() const;

    bool operator==(const LayoutNodeState& other) const;
    bool operator!=(const LayoutNodeState& other) const { return !(*this == other); }

private:
    QSharedDataPointer<LayoutNodeStatePrivate> d;
};

} // namespace mvx
