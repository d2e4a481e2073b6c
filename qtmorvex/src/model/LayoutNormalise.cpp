#include "LayoutNormalise_p.h"

#include "LayoutBounds_p.h"
#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

namespace {

bool isTouched(const Node& node, const NormaliseScope* scope) {
    return !scope || scope->touched.contains(node.id);
}

void noteGone(NodeId id, NormaliseScope* scope) {
    if (scope)
        scope->gone.insert(id);
}

QList<NodeId> childIds(const Node& split) {
    QList<NodeId> ids;
    ids.reserve(qsizetype(split.children.size()));
    for (const Node& child : split.children)
        ids.append(child.id);
    return ids;
}

} // namespace

bool normaliseNode(Node& node, NormaliseScope* scope) {
    if (node.isArea()) {
        fixCurrent(node);
        return !node.tabs.isEmpty();
    }
    const QList<int> sizesBefore = node.sizes;
    const QList<NodeId> childrenBefore = scope ? childIds(node) : QList<NodeId>();
    if (node.sizes.size() != int(node.children.size()) || sumOf(node.sizes) <= 0)
        node.sizes = QList<int>(int(node.children.size()), 100);
    QList<Node> children;
    QList<int> sizes;
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        Node& child = node.children[i];
        const int size = clampedSize(node.sizes[int(i)]);
        // An untouched child is tidy inside; only how it fits here is checked.
        if (isTouched(child, scope) && !normaliseNode(child, scope)) {
            noteGone(child.id, scope);
            continue;
        }
        if (child.isSplit() && child.orientation == node.orientation) {
            noteGone(child.id, scope);
            const qint64 total = qMax(qint64(1), sumOf(child.sizes));
            for (qsizetype j = 0; j < child.children.size(); ++j) {
                sizes.append(clampedSize(qint64(size) * child.sizes[int(j)] / total));
                children.push_back(std::move(child.children[j]));
            }
        } else {
            sizes.append(size);
            children.push_back(std::move(child));
        }
    }
    if (children.empty())
        return false;
    if (children.size() == 1) {
        noteGone(node.id, scope);
        Node only = std::move(children.front());
        node = std::move(only);
        return true;
    }
    node.children = std::move(children);
    node.sizes = sizes;
    if (scope && (sizes != sizesBefore || childIds(node) != childrenBefore))
        scope->changed.insert(node.id);
    return true;
}

void normaliseTree(std::optional<Node>& root, NormaliseScope* scope) {
    if (!root || !isTouched(*root, scope))
        return;
    const NodeId id = root->id;
    if (!normaliseNode(*root, scope)) {
        noteGone(id, scope);
        root.reset();
    }
}

void normalise(LayoutModel& model) {
    normaliseTree(model.root);
    for (Window& window : model.windows)
        normaliseTree(window.root);
    model.windows.erase(std::remove_if(model.windows.begin(), model.windows.end(),
                                       [](const Window& window) { return !window.root; }),
                        model.windows.end());
    QSet<QString> placed;
    forEachTree(model, [&](NodeId, const Node& root) {
        forEachNode(root, [&](const Node& node) {
            for (const Tab& tab : node.tabs)
                placed.insert(tab.name);
        });
    });
    for (QList<SideTab>& bar : model.sideBars) {
        for (SideTab& tab : bar) {
            tab.size = qBound(0, tab.size, bounds::MaxSplitterSize);
            placed.insert(tab.name);
        }
    }
    QStringList unplaced;
    for (const QString& name : std::as_const(model.unplaced)) {
        if (!placed.contains(name) && !unplaced.contains(name))
            unplaced.append(name);
    }
    model.unplaced = unplaced;
    const auto forgotten = [&](const QString& name) {
        return !placed.contains(name) && !unplaced.contains(name);
    };
    for (auto it = model.places.begin(); it != model.places.end();)
        it = forgotten(it.key()) ? model.places.erase(it) : std::next(it);
    for (auto it = model.floatingGeometries.begin(); it != model.floatingGeometries.end();)
        it = forgotten(it.key()) ? model.floatingGeometries.erase(it) : std::next(it);
}

} // namespace mvx::model
