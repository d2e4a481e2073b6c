#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <vector>

namespace mvx::model {

// Stable identity of a node of the layout model: views are matched to nodes
// by it, so a node that survives a change keeps its widget. 0 is no node.
using NodeId = quint32;

// One tab of an area: a dock widget by name, and whether it is closed.
struct Tab {
    QString name;
    bool closed = false;

    bool operator==(const Tab& other) const { return name == other.name && closed == other.closed; }
    bool operator!=(const Tab& other) const { return !(*this == other); }
};

// A node of a container's tree: a tabbed area (a leaf) or a split whose
// children share its room by their sizes.
struct Node {
    enum class Kind { Area, Split };

    NodeId id = 0;
    Kind kind = Kind::Area;
    QList<Tab> tabs;  // Area, in tab order
    QString current;  // Area: an open tab, empty exactly when none is open
    Qt::Orientation orientation = Qt::Horizontal; // Split
    QList<int> sizes;                             // Split, one per child
    // Split. Shared until written: a copy of the layout (an undo step, a
    // preview, what the views follow) costs the nodes an operation changes.
    QList<Node> children;

    static Node area(NodeId id, const QList<Tab>& tabs, const QString& current);
    static Node split(NodeId id, Qt::Orientation orientation, QList<Node> children, QList<int> sizes);

    bool isArea() const { return kind == Kind::Area; }
    bool isSplit() const { return kind == Kind::Split; }
    int indexOfTab(const QString& name) const;
    bool hasOpenTab() const;
    // Whether anything of the subtree would show.
    bool isShown() const;

    bool operator==(const Node& other) const;
    bool operator!=(const Node& other) const { return !(*this == other); }
};

} // namespace mvx::model
