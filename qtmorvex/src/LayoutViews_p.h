#pragma once

#include "model/LayoutOperation_p.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>

class QWidget;

namespace mvx {

class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockSplitter;
class CDockWidget;
class CFloatingDockContainer;

namespace internal {

class AutoHidePanel;
class SideBar;

// The widgets of a manager's layout, kept in step with its model by node
// id: reconcile() re-creates nothing that survives, moves dock widgets only
// where their place changed and disposes what the model no longer has.
// Dock widgets and their content are never deleted here.
class LayoutViews {
public:
    explicit LayoutViews(CDockManager* manager);

    // What an operation changed: the next pass reconciles only that. With
    // nothing noted (a restore, an undo), a pass reconciles everything.
    void noteChanges(const model::LayoutChanges& changes);
    void reconcile(const model::LayoutModel& model);
    // Gives the splitters that showed again since their sizes were given
    // those sizes, once their containers are laid out.
    void applyPendingSizes();

    CDockAreaWidget* area(model::NodeId id) const;
    CDockSplitter* splitter(model::NodeId id) const;
    CFloatingDockContainer* window(model::NodeId id) const;
    SideBar* sideBar(SideBarLocation location) const;
    // Made on first use.
    AutoHidePanel* autoHidePanel();
    AutoHidePanel* autoHidePanelIfAny() const { return m_panel; }
    // The floating windows in the model's order.
    QList<CFloatingDockContainer*> windows() const;
    // A window the model still has that is being deleted from outside, its
    // children still whole: its tree leaves it for the manager, hidden, and
    // the views forget it, so that the next pass gives that window of the
    // model a new view. Returns the window's id, 0 when it is no such view.
    model::NodeId releaseWindow(const QObject* dying, const model::LayoutModel& model);
    // The dock widgets that the passes since the last call moved, closed or
    // opened, in the order they were: only their state can have changed for
    // observers.
    QList<QPointer<CDockWidget>> takeTouchedDockWidgets();

private:
    // The passes below take the changes to follow, or nothing for all.
    using Changes = const model::LayoutChanges*;
    // Whether the pass has the node to look at: changed, above a change,
    // or without a view yet.
    bool visits(const model::Node& node, Changes changes) const;
    QWidget* viewOf(const model::Node& node, CDockContainerWidget* container, Changes changes);
    CDockAreaWidget* areaView(const model::Node& node, CDockContainerWidget* container);
    CDockSplitter* splitterView(const model::Node& node, CDockContainerWidget* container, Changes changes);
    CFloatingDockContainer* windowView(const model::Window& window);
    void reconcileContainer(CDockContainerWidget* container, const std::optional<model::Node>& root,
                            Changes changes);
    // Gives the containers of this pass whose areas came, went or moved
    // their list of areas in layout order.
    void relistAreas();
    void takeOutUnplaced(const model::LayoutModel& model);
    void reconcileSideBars(const model::LayoutModel& model);
    void disposeStale(const QSet<model::NodeId>& alive);
    void disposeRemoved(const QSet<model::NodeId>& removed);
    void disposeArea(CDockAreaWidget* view, QSet<CDockContainerWidget*>& emptied);
    void disposeWindow(CFloatingDockContainer* view, QSet<CDockContainerWidget*>& emptied);
    // A view about to go into another parent is hidden first, so that
    // neither splitter lays its children out again until the pass has
    // placed them all; the pass shows it again where it belongs.
    void holdBack(QWidget* view, bool intoShown);
    void updateVisibility(const model::Node& node, CDockContainerWidget* container, Changes changes);
    // Holds the sizes of the splitters whose children, their visibility or
    // their sizes changed, top down, for relayout().
    void holdSizes(const model::Node& node, Changes changes);
    // Lays each splitter held out once: a parent's relayout resizes its
    // children, which take their own sizes in that resize.
    void relayout();
    void pass(const model::LayoutModel& model, Changes changes);
    void touch(CDockWidget* dockWidget);

    CDockManager* m_manager;
    QHash<model::NodeId, QPointer<CDockAreaWidget>> m_areas;
    // What each area view shows, as of the last pass.
    struct ShownArea {
        QList<model::Tab> tabs;
        QString current;
        const CDockContainerWidget* container;
        bool operator==(const ShownArea& other) const {
            return tabs == other.tabs && current == other.current && container == other.container;
        }
    };
    QHash<model::NodeId, ShownArea> m_shownAreas;
    QHash<model::NodeId, QPointer<CDockSplitter>> m_splitters;
    // What each splitter was given, as of the last pass: the sizes, for
    // which children, and which of them showed. A splitter sizes a child
    // new to it by its size hint, and forgets the room of one that was
    // hidden while the user dragged: it is given its sizes again then.
    struct GivenSizes {
        QList<int> sizes;
        QList<model::NodeId> children;
        QList<bool> shown;
        bool operator==(const GivenSizes& other) const {
            return sizes == other.sizes && children == other.children && shown == other.shown;
        }
        bool operator!=(const GivenSizes& other) const { return !(*this == other); }
    };
    QHash<model::NodeId, GivenSizes> m_givenSizes;
    // Splitters given sizes while hidden: they take them when they show.
    QSet<model::NodeId> m_pendingSizes;
    // Splitters whose children this pass put in, took out or reordered,
    // and those whose sizes it holds, top down.
    QHash<const QWidget*, QPointer<CDockSplitter>> m_reshaped;
    QList<model::NodeId> m_relayout;
    // The trees this pass went through, for the containers to lay out the
    // roots that changed.
    QList<QPair<CDockContainerWidget*, QWidget*>> m_roots;
    // Views this pass hid to move them, with what observers saw before: a
    // view shown or hidden explicitly, or one never shown yet (nullopt).
    QHash<const QWidget*, std::optional<bool>> m_heldBack;
    QHash<model::NodeId, QPointer<CFloatingDockContainer>> m_windows;
    QHash<const QObject*, model::NodeId> m_windowIds;
    QList<model::NodeId> m_windowOrder;
    QHash<model::NodeId, QRect> m_appliedGeometry;
    std::array<QPointer<SideBar>, 4> m_sideBars;
    QPointer<AutoHidePanel> m_panel;
    QList<QPointer<CDockWidget>> m_touched;
    QSet<const CDockWidget*> m_touchedSet;
    // The containers a pass went through, and those whose areas changed.
    QList<QPair<CDockContainerWidget*, const model::Node*>> m_passed;
    QSet<const CDockContainerWidget*> m_relisted;
    // Nodes whose views this pass put into another parent.
    QSet<model::NodeId> m_moved;
    // Noted since the last pass; empty for a pass over everything.
    std::optional<model::LayoutChanges> m_pending;
};

} // namespace internal
} // namespace mvx
