#pragma once

#include "DockWidgetArea.h"
#include "Export.h"
#include "LayoutNodeState.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QFrame>

namespace mvx {

class CDockAreaWidget;
class CDockManager;
class CDockSplitter;
class CDockWidget;
class CFloatingDockContainer;

// A tree of splitters whose leaves are dock areas. The dock manager is the
// container of its window; every floating window holds a container of its own.
class MVX_EXPORT CDockContainerWidget : public QFrame {
    Q_OBJECT
public:
    CDockContainerWidget(CDockManager* dockManager, QWidget* parent);
    ~CDockContainerWidget() override;

    CDockManager* dockManager() const;
    bool isFloating() const;
    CFloatingDockContainer* floatingWidget() const;

    // Docked areas in layout order: depth-first through the splitter tree,
    // first child first. Out of range: null.
    int dockAreaCount() const;
    CDockAreaWidget* dockArea(int index) const;
    QList<CDockAreaWidget*> dockAreas() const; // all of dockArea(i), in that order
    QList<CDockAreaWidget*> openedDockAreas() const;
    QList<CDockWidget*> dockWidgets() const;

    // The visible area under a point, or null.
    CDockAreaWidget* dockAreaAt(const QPoint& globalPos) const;
    // The top of the splitter tree: an area, a splitter, or null when empty.
    QWidget* rootWidget() const;

Q_SIGNALS:
    void dockAreasAdded();
    void dockAreasRemoved();
    void dockAreaViewToggled(CDockAreaWidget* dockArea, bool open);

protected:
    bool event(QEvent* event) override;

private:
    friend class CDockAreaWidget;
    friend class CDockManager;
    friend class CFloatingDockContainer;
    // Puts an area into the tree: beside target (an area or splitter of this
    // container) on the given side, along an outer edge when target is null,
    // or as the root of an empty container for CenterDockWidgetArea.
    void addDockArea(CDockAreaWidget* area, DockWidgetArea side, QWidget* target);
    void insertBeside(CDockSplitter* splitter, CDockAreaWidget* area, DockWidgetArea side, QWidget* target);
    void splitAnchor(QWidget* anchor, CDockAreaWidget* area, DockWidgetArea side, bool anchorIsTarget);
    // Takes an area out of the tree, unparented, and tidies the splitters.
    void takeDockArea(CDockAreaWidget* area);
    void dissolveSplitter(CDockSplitter* splitter);
    void mergeIntoParent(CDockSplitter* splitter, CDockSplitter* parent);
    void disposeDockArea(CDockAreaWidget* area);
    // Disposes every area and splitter; their dock widgets must be out.
    void clearLayout();
    // Where an area sits, as a neighbour and a side, for docking back.
    void siblingPlaceOf(CDockAreaWidget* area, QWidget** sibling, DockWidgetArea* side) const;
    bool containsInTree(const QWidget* widget) const;
    // Shows what has open dock widgets, hides the rest, refreshes title bars.
    void updateLayoutState();
    void applyPendingSplitterSizes();
    LayoutNodeState captureNode(QWidget* widget) const;
    // Builds the subtree of a described node from the named dock widgets,
    // skipping unknown names; null when nothing of it is left.
    QWidget* buildNode(const LayoutNodeState& node, const QHash<QString, CDockWidget*>& dockWidgets);
    // Areas are built empty and filled once the tree stands: moving an area
    // into its splitter restyles everything it holds.
    struct AreaFill {
        CDockAreaWidget* area;
        const LayoutAreaState* state;
    };
    QWidget* buildEmptyNode(const LayoutNodeState& node, const QHash<QString, CDockWidget*>& dockWidgets,
                            QList<AreaFill>& fills);
    CDockAreaWidget* buildEmptyArea(const LayoutAreaState& state, const QHash<QString, CDockWidget*>& dockWidgets,
                                    QList<AreaFill>& fills);
    QWidget* buildSplitter(const LayoutNodeState& node, const QHash<QString, CDockWidget*>& dockWidgets,
                           QList<AreaFill>& fills);
    static void fillArea(const AreaFill& fill, const QHash<QString, CDockWidget*>& dockWidgets);
    void setRootWidget(QWidget* root);
    void setFloatingWidget(CFloatingDockContainer* floatingWidget);
    struct Private;
    Private* d;
};

} // namespace mvx
