#pragma once

#include "DockWidgetArea.h"
#include "LayoutNode_p.h"
#include "LayoutChanges_p.h"
#include "LayoutState.h"
#include "SharedLayoutIndex_p.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace mvx::model {

class LayoutOperation;

// A floating window: where it stands and its own tree.
struct Window {
    NodeId id = 0;
    QRect geometry;
    std::optional<Node> root; // empty only while an operation runs

    bool operator==(const Window& other) const {
        return id == other.id && geometry == other.geometry && root == other.root;
    }
    bool operator!=(const Window& other) const { return !(*this == other); }
};

// An auto-hidden dock widget: a tab on a side bar, and the size of its
// panel when it slides out.
struct SideTab {
    QString name;
    bool closed = false;
    int size = 0;

    bool operator==(const SideTab& other) const {
        return name == other.name && closed == other.closed && size == other.size;
    }
    bool operator!=(const SideTab& other) const { return !(*this == other); }
};

// Where a floated dock widget goes back to: as a tab of an area, or beside
// a node with the share of its parent's room that it had there, or beside
// the area of that node nearest to it. Places name nodes by id, so a place
// whose node has gone is simply not found.
struct Place {
    NodeId area = 0;
    int index = -1;
    NodeId sibling = 0;
    NodeId neighbour = 0; // the sibling's area that faced the place
    DockWidgetArea side = NoDockWidgetArea;
    int size = 0;  // its size in the split it left
    int total = 0; // the sum of that split's sizes then

    bool operator==(const Place& other) const;
    bool operator!=(const Place& other) const { return !(*this == other); }
};

// Where a dock widget is: in an area of a container (0 for the docked
// tree, else a window's id), or in no area at all.
struct Location {
    NodeId container = 0;
    NodeId area = 0;
    int index = -1;
};

// What applying an operation did: a refusal (nothing changed), or the
// layout before it, from which the inverse operation is made.
struct ApplyResult;

// Rules that an operation follows besides its own values.
struct ApplyOptions {
    bool equalSplitOnInsertion = false;
    // Whether drops may put dock widgets as tabs into the central area.
    bool centralTakesTabs = false;
};

// The layout of one dock manager as plain data: the docked tree, the
// floating windows, the dock widgets that lie in no area, and the places
// floated dock widgets go back to. Changed only through apply(); widgets
// are views reconciled against it.
class LayoutModel {
public:
    std::optional<Node> root;
    std::vector<Window> windows;
    std::array<QList<SideTab>, 4> sideBars; // by SideBarLocation
    QStringList unplaced; // known to the manager, shown nowhere (closed)
    QHash<QString, Place> places;
    // Where a dock widget's floating window stood when it was last docked,
    // so that floating it again brings it back there, as big as it was.
    QHash<QString, QRect> floatingGeometries;
    // The dock widget of the central area, always an open tab of the docked
    // tree; empty when there is none.
    QString central;
    NodeId nextId = 1;

    // Validates the operation, applies it to the model, normalises and
    // returns the layout before it; a refusal leaves the model unchanged.
    ApplyResult apply(const LayoutOperation& operation, const ApplyOptions& options = ApplyOptions());

    const Node* findNode(NodeId id) const;
    const Window* findWindow(NodeId id) const;
    std::optional<Location> locate(const QString& name) const;
    // Where each node and dock widget of the trees lies, made when first
    // asked for and shared with copies; not part of what a layout is.
    const LayoutIndex& index() const;
    // The same, to edit along with the trees (the editor does).
    LayoutIndex& indexToEdit();
    // Forgets the index once the trees were written other than by the
    // editor: it is made anew when next asked for.
    void reindex();
    // The tree of a container: 0 for the docked one, else a window's id.
    const Node* containerRoot(NodeId container) const;
    // The container holding a node, or nothing when the node is unknown.
    std::optional<NodeId> containerOf(NodeId node) const;
    // Areas of a container in layout order: depth-first, first child first.
    QList<NodeId> areaIds(NodeId container) const;
    // Every dock widget name, docked ones first, then floating, then unplaced.
    QStringList names() const;
    bool isFloating(const QString& name) const;
    // Where a dock widget would go back to if it left its place now.
    Place placeOf(const QString& name) const;
    // The geometry the first of the names that floated before had then.
    std::optional<QRect> lastFloatingGeometry(const QStringList& names) const;
    // The side bar holding an auto-hidden dock widget, and its tab there.
    std::optional<SideBarLocation> sideBarOf(const QString& name) const;
    const SideTab* sideTab(const QString& name) const;
    // True when the area, or the dock widget, is all that its floating
    // window shows (closed ones count only when nothing is open).
    bool isAreaAloneInWindow(NodeId area) const;
    bool isAloneInWindow(const QString& name) const;
    // The area that holds the central dock widget, or 0.
    NodeId centralArea() const;

    // What is wrong with the model, or nothing: every dock widget in
    // exactly one place, no empty area, no split of fewer than two children
    // or directly inside one of the same orientation, sizes positive and one
    // per child, current tabs open, ids unique, the central dock widget an
    // open tab of the docked tree, the index true to the trees.
    QStringList checkInvariants() const;

    // The serialised form's description, and a model for a described state
    // that keeps the ids (and so the widgets) of what it shares with
    // previous. Names that known lacks are dropped, known names the state
    // lacks stay, closed, near where they were.
    LayoutState toState() const;
    static LayoutModel fromState(const LayoutState& state, const LayoutModel& previous, const QStringList& known);
    // The same layout with only the known names; the rest of known unplaced.
    LayoutModel fittedTo(const QStringList& known) const;

    bool operator==(const LayoutModel& other) const;
    bool operator!=(const LayoutModel& other) const { return !(*this == other); }
    // Whether the two show and save the same: node ids, remembered places
    // and dock widgets that lie nowhere aside.
    bool looksLike(const LayoutModel& other) const;

    // Bounds that keep every layout savable and restorable.
    static int maxDepth();
    static int maxNameLength();
    // Far enough for any screen, near enough to be saved again.
    static QRect boundedGeometry(const QRect& geometry);

private:
    mutable SharedLayoutIndex m_index;
};

struct ApplyResult {
    QString refusal;        // empty when applied
    LayoutModel before;     // the model before, when applied
    NodeId area = 0;        // the area an added or moved dock widget is in now
    QList<NodeId> droppedAreas; // the areas a drop filled
    bool changed = false;   // whether the model differs from before
    LayoutChanges changes;  // what differs, when it does

    bool applied() const { return refusal.isEmpty(); }
};

} // namespace mvx::model
