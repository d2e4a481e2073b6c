#pragma once

#include "LayoutNode_p.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>

namespace mvx::model {

class LayoutModel;

// Where each node of a layout's trees lies and in which area each dock
// widget of them is, so that finding one costs its depth instead of a walk
// over every tree. A node knows its parent split, a tree's root its
// container instead; each node knows the height of its subtree, so that the
// depth of a tree is known without a walk. The editor keeps it true as it
// changes the trees; a whole layout makes it anew.
class LayoutIndex {
public:
    struct Link {
        NodeId up = 0;     // the parent split, or for a root its container
        bool root = false;
        int height = 1;    // levels of the subtree, an area being one

        bool operator==(const Link& other) const {
            return up == other.up && root == other.root && height == other.height;
        }
        bool operator!=(const Link& other) const { return !(*this == other); }
    };
    // Node ids from a tree's root down to a node.
    using Path = QVarLengthArray<NodeId, 16>;

    static LayoutIndex of(const LayoutModel& model);

    // The way down to a node and the container of its tree; false for a
    // node the layout does not have.
    bool pathTo(NodeId id, Path& path, NodeId& container) const;
    const Link* link(NodeId id) const;
    bool contains(NodeId id) const { return m_links.contains(id); }
    // The area holding a dock widget, or 0.
    NodeId areaOf(const QString& name) const { return m_areaOfName.value(name); }
    int nodeCount() const { return int(m_links.size()); }
    int tabCount() const { return int(m_areaOfName.size()); }

    // A subtree put into place: below a split, or as the root of a container.
    void linkUnder(const Node& node, NodeId parent);
    void linkAsRoot(const Node& node, NodeId container);
    // A node that takes the place of another, which becomes its child.
    void linkInPlaceOf(NodeId node, NodeId replaced);
    // A subtree that left the trees (its dock widgets go with their tabs).
    void unlink(const Node& node);
    void unlinkNodes(const QSet<NodeId>& ids);
    void nameTabs(const Node& node);
    void setArea(const QString& name, NodeId area) { m_areaOfName.insert(name, area); }
    void removeName(const QString& name) { m_areaOfName.remove(name); }
    // After a tree was tidied where it was touched: the links and heights of
    // the touched nodes' children, and of the root, made true again.
    void relinkTouched(const Node& root, NodeId container, const QSet<NodeId>& touched);

    bool operator==(const LayoutIndex& other) const {
        return m_links == other.m_links && m_areaOfName == other.m_areaOfName;
    }
    bool operator!=(const LayoutIndex& other) const { return !(*this == other); }

private:
    int linkSubtree(const Node& node, Link link);
    int relink(const Node& node, Link link, const QSet<NodeId>& touched);

    QHash<NodeId, Link> m_links;
    QHash<QString, NodeId> m_areaOfName;
};

} // namespace mvx::model
