/*
 * Tidies layout trees from the bottom up: a split has its children normalised first, then loses
 * the ones that vanished, takes over the children of splits with its own orientation, and gives
 * way itself when a single child remains. With a scope, only touched nodes are entered, and the
 * ids of reshaped and vanished nodes are reported. Without one the whole model is walked, and
 * afterwards the data kept by name is matched against the names found in the trees and on the side
 * bars.
 */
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

} // namespace

// False leaves it to the caller to remove the node and report its id as gone. After true, node may
// have become its former only child and so carry another id, which is why the loop below notes
// childId before it recurses.
bool normaliseNode(Node& node, NormaliseScope* scope) {
    if (node.isArea()) {
        fixCurrent(node);
        return !node.tabs.isEmpty();
    }
    const QList<int> sizesBefore = node.sizes;
    // Sizes that do not match the children, or that sum to nothing, cannot be shared out, so each
    // child gets 100 and the room is divided equally.
    if (node.sizes.size() != int(node.children.size()) || sumOf(node.sizes) <= 0)
        node.sizes = QList<int>(int(node.children.size()), 100);
    // The children stay in place until one goes or hands its children over;
    // from there on the lists are made anew.
    QList<Node> children;
    QList<int> sizes;
    bool remade = false;
    bool childGaveWay = false; // a child split of one child became that child
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        const NodeId childId = node.children.at(i).id;
        // An untouched child is tidy inside; only how it fits here is checked.
        const bool kept = !isTouched(node.children.at(i), scope) || normaliseNode(node.children[i], scope);
        const Node& child = node.children.at(i);
        childGaveWay = childGaveWay || (kept && child.id != childId);
        // One level is enough, as a tidy child has no split of its own orientation directly
        // inside. A vertical split left with only a horizontal one has just become that one, so in
        // a horizontal parent it hands its children over here too.
        const bool handsOver = kept && child.isSplit() && child.orientation == node.orientation;
        if (!remade && kept && !handsOver)
            continue;
        if (!remade) {
            remade = true;
            // The children before i fit as they were; they move over first so that order and sizes
            // stay in step.
            for (qsizetype j = 0; j < i; ++j) {
                sizes.append(clampedSize(node.sizes[int(j)]));
                children.push_back(std::move(node.children[j]));
            }
        }
        if (!kept) {
            noteGone(childId, scope);
            continue;
        }
        Node& moving = node.children[i];
        const int size = clampedSize(node.sizes[int(i)]);
        if (handsOver) {
            noteGone(moving.id, scope);
            // With 200 for the split and inner sizes 100 and 300, its children get 200 * 100 / 400
            // = 50 and 150. The product is taken in 64 bits, and a share that rounds down to 0
            // becomes 1.
            const qint64 total = qMax(qint64(1), sumOf(moving.sizes));
            for (qsizetype j = 0; j < moving.children.size(); ++j) {
                sizes.append(clampedSize(qint64(size) * moving.sizes[int(j)] / total));
                children.push_back(std::move(moving.children[j]));
            }
        } else {
            sizes.append(size);
            children.push_back(std::move(moving));
        }
    }
    if (remade) {
        node.children = std::move(children);
        node.sizes = sizes;
    } else {
        // Written only where a size differs, so that the split is not reported as changed without
        // need.
        for (int i = 0; i < node.sizes.size(); ++i) {
            if (const int size = clampedSize(node.sizes.at(i)); size != node.sizes.at(i))
                node.sizes[i] = size;
        }
    }
    if (node.children.empty())
        return false;
    if (node.children.size() == 1) {
        noteGone(node.id, scope);
        // The child passes through a local, because assigning to node replaces the very list the
        // child lies in.
        Node only = std::move(node.children.front());
        node = std::move(only);
        return true;
    }
    if (scope && (remade || childGaveWay || node.sizes != sizesBefore))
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
    // A name found in a tree or on a side bar loses its entry here, and of duplicates the first
    // stays: with A placed, the list A, B, C, B becomes B, C.
    QStringList unplaced;
    QSet<QString> kept;
    for (const QString& name : std::as_const(model.unplaced)) {
        if (!placed.contains(name) && !kept.contains(name)) {
            unplaced.append(name);
            kept.insert(name);
        }
    }
    model.unplaced = unplaced;
    // Relies on kept being filled above: a dock widget that is merely unplaced keeps its
    // remembered place and geometry.
    const auto forgotten = [&](const QString& name) { return !placed.contains(name) && !kept.contains(name); };
    for (auto it = model.places.begin(); it != model.places.end();)
        it = forgotten(it.key()) ? model.places.erase(it) : std::next(it);
    for (auto it = model.floatingGeometries.begin(); it != model.floatingGeometries.end();)
        it = forgotten(it.key()) ? model.floatingGeometries.erase(it) : std::next(it);
}

} // namespace mvx::model
