/*
 * Keeps two hashes in step with the layout's trees: one leads from a node id up to its parent or
 * container, the other from a dock widget's name to its area. Linking works bottom-up, since a
 * node's height follows from its children's, and pathTo climbs the links to a root. Links and
 * names are changed apart: unlinking a subtree leaves its names in place.
 */
#include "LayoutIndex_p.h"

#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

LayoutIndex LayoutIndex::of(const LayoutModel& model) {
    LayoutIndex index;
    forEachTree(model, [&](NodeId container, const Node& root) {
        index.linkAsRoot(root, container);
        index.nameTabs(root);
    });
    return index;
}

bool LayoutIndex::pathTo(NodeId id, Path& path, NodeId& container) const {
    path.clear();
    // Bounded, so that not even a faulty index can make the climb endless.
    for (qsizetype steps = 0; steps <= m_links.size(); ++steps) {
        const auto found = m_links.constFind(id);
        if (found == m_links.constEnd())
            return false;
        path.append(id);
        if (found->root) {
            container = found->up;
            std::reverse(path.begin(), path.end());
            return true;
        }
        id = found->up;
    }
    return false;
}

// The pointer goes into the hash, so it holds only until the index next changes.
const LayoutIndex::Link* LayoutIndex::link(NodeId id) const {
    const auto found = m_links.constFind(id);
    return found == m_links.constEnd() ? nullptr : &*found;
}

// The height passed in is overwritten: an area ends with 1, a split of two areas with 2.
int LayoutIndex::linkSubtree(const Node& node, Link link) {
    int height = 0;
    for (const Node& child : node.children)
        height = qMax(height, linkSubtree(child, Link{node.id, false, 1}));
    link.height = height + 1;
    m_links.insert(node.id, link);
    return link.height;
}

void LayoutIndex::linkUnder(const Node& node, NodeId parent) {
    linkSubtree(node, Link{parent, false, 1});
}

void LayoutIndex::linkAsRoot(const Node& node, NodeId container) {
    linkSubtree(node, Link{container, true, 1});
}

void LayoutIndex::linkInPlaceOf(NodeId node, NodeId replaced) {
    // Copied before the inserts, which overwrite this entry. Heights of the nodes further up are
    // not changed here.
    const Link link = m_links.value(replaced);
    m_links.insert(node, Link{link.up, link.root, link.height + 1});
    m_links.insert(replaced, Link{node, false, link.height});
}

void LayoutIndex::unlink(const Node& node) {
    m_links.remove(node.id);
    for (const Node& child : node.children)
        unlink(child);
}

void LayoutIndex::unlinkNodes(const QSet<NodeId>& ids) {
    for (NodeId id : ids)
        m_links.remove(id);
}

void LayoutIndex::nameTabs(const Node& node) {
    for (const Tab& tab : node.tabs)
        m_areaOfName.insert(tab.name, node.id);
    for (const Node& child : node.children)
        nameTabs(child);
}

void LayoutIndex::relinkTouched(const Node& root, NodeId container, const QSet<NodeId>& touched) {
    relink(root, Link{container, true, 1}, touched);
}

// The descent stops at the first untouched node, so touched must also hold every ancestor of a
// changed node; a change below an untouched one would be missed.
int LayoutIndex::relink(const Node& node, Link link, const QSet<NodeId>& touched) {
    if (touched.contains(node.id)) {
        int height = 0;
        for (const Node& child : node.children)
            height = qMax(height, relink(child, Link{node.id, false, 1}, touched));
        link.height = height + 1;
    } else {
        // Untouched, its subtree is as it was: only where it hangs may differ.
        link.height = m_links.value(node.id).height;
    }
    m_links.insert(node.id, link);
    return link.height;
}

} // namespace mvx::model
