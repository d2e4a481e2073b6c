#include "DockContainerWidget.h"

#include "DockAreaWidget.h"
#include "DockManager.h"
#include "DockSplitter.h"
#include "DockWidget.h"
#include "FloatingDockContainer.h"
#include "WidgetDisposal.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <numeric>

namespace mvx {

namespace {

CDockSplitter* parentSplitter(const QWidget* widget) {
    return qobject_cast<CDockSplitter*>(widget->parentWidget());
}

Qt::Orientation orientationOf(DockWidgetArea side) {
    return side == LeftDockWidgetArea || side == RightDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
}

bool insertsBefore(DockWidgetArea side) {
    return side == LeftDockWidgetArea || side == TopDockWidgetArea;
}

// Splitters that were never laid out report zero sizes; weigh them evenly.
QList<int> weightsOf(const CDockSplitter* splitter) {
    QList<int> sizes = splitter->layoutSizes();
    if (std::accumulate(sizes.begin(), sizes.end(), 0) <= 0)
        sizes.fill(100);
    return sizes;
}

void collectAreas(QWidget* widget, QList<CDockAreaWidget*>& areas) {
    if (!widget)
        return;
    if (auto* area = qobject_cast<CDockAreaWidget*>(widget)) {
        areas.append(area);
    } else if (auto* splitter = qobject_cast<CDockSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectAreas(splitter->widget(i), areas);
    }
}

void collectSplitters(QWidget* widget, QList<CDockSplitter*>& splitters) {
    auto* splitter = qobject_cast<CDockSplitter*>(widget);
    if (!splitter)
        return;
    splitters.append(splitter);
    for (int i = 0; i < splitter->count(); ++i)
        collectSplitters(splitter->widget(i), splitters);
}

} // namespace

struct CDockContainerWidget::Private {
    CDockManager* manager = nullptr;
    QVBoxLayout* layout = nullptr;
    QPointer<QWidget> root;
    CFloatingDockContainer* floating = nullptr;

    QList<CDockAreaWidget*> areas() const {
        QList<CDockAreaWidget*> result;
        collectAreas(root, result);
        return result;
    }
};

CDockContainerWidget::CDockContainerWidget(CDockManager* dockManager, QWidget* parent)
    : QFrame(parent), d(new Private) {
    d->manager = dockManager;
    setObjectName(QStringLiteral("dockContainerWidget"));
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);
}

CDockContainerWidget::~CDockContainerWidget() {
    delete d;
}

CDockManager* CDockContainerWidget::dockManager() const {
    return d->manager;
}

bool CDockContainerWidget::isFloating() const {
    return d->floating != nullptr;
}

CFloatingDockContainer* CDockContainerWidget::floatingWidget() const {
    return d->floating;
}

int CDockContainerWidget::dockAreaCount() const {
    return int(d->areas().size());
}

CDockAreaWidget* CDockContainerWidget::dockArea(int index) const {
    const QList<CDockAreaWidget*> areas = d->areas();
    return index >= 0 && index < areas.size() ? areas.at(index) : nullptr;
}

QList<CDockAreaWidget*> CDockContainerWidget::dockAreas() const {
    return d->areas();
}

QList<CDockAreaWidget*> CDockContainerWidget::openedDockAreas() const {
    QList<CDockAreaWidget*> opened;
    for (CDockAreaWidget* area : d->areas()) {
        if (area->openDockWidgetsCount() > 0)
            opened.append(area);
    }
    return opened;
}

QList<CDockWidget*> CDockContainerWidget::dockWidgets() const {
    QList<CDockWidget*> result;
    for (CDockAreaWidget* area : d->areas())
        result += area->dockWidgets();
    return result;
}

CDockAreaWidget* CDockContainerWidget::dockAreaAt(const QPoint& globalPos) const {
    for (CDockAreaWidget* area : d->areas()) {
        if (area->isVisible() && area->rect().contains(area->mapFromGlobal(globalPos)))
            return area;
    }
    return nullptr;
}

QWidget* CDockContainerWidget::rootWidget() const {
    return d->root;
}

bool CDockContainerWidget::event(QEvent* event) {
    const bool result = QFrame::event(event);
    // Children are laid out by now: pending sizes land exactly, and from
    // here on the splitters report what the user drags.
    if (event->type() == QEvent::Show)
        applyPendingSplitterSizes();
    return result;
}

void CDockContainerWidget::setRootWidget(QWidget* root) {
    if (d->root)
        d->layout->removeWidget(d->root);
    d->root = root;
    if (root)
        d->layout->addWidget(root);
}

void CDockContainerWidget::setFloatingWidget(CFloatingDockContainer* floatingWidget) {
    d->floating = floatingWidget;
}

void CDockContainerWidget::addDockArea(CDockAreaWidget* area, DockWidgetArea side, QWidget* target) {
    if (!d->root) {
        setRootWidget(area);
        Q_EMIT dockAreasAdded();
        return;
    }
    if (side == CenterDockWidgetArea) // only meaningful for an empty container
        side = RightDockWidgetArea;
    CDockSplitter* splitter = target ? parentSplitter(target) : qobject_cast<CDockSplitter*>(d->root.data());
    if (splitter && splitter->orientation() == orientationOf(side))
        insertBeside(splitter, area, side, target);
    else
        splitAnchor(target ? target : d->root.data(), area, side, target != nullptr);
    Q_EMIT dockAreasAdded();
}

void CDockContainerWidget::insertBeside(CDockSplitter* splitter, CDockAreaWidget* area, DockWidgetArea side,
                                        QWidget* target) {
    QList<int> sizes = weightsOf(splitter);
    int index = insertsBefore(side) ? 0 : splitter->count();
    int newSize = 0;
    if (target) {
        // Beside a target the new area takes half of its room.
        const int targetIndex = splitter->indexOf(target);
        newSize = sizes[targetIndex] / 2;
        sizes[targetIndex] -= newSize;
        index = insertsBefore(side) ? targetIndex : targetIndex + 1;
    } else {
        // Along an outer edge it takes its fair share of the whole.
        const int shares = int(sizes.size()) + 1;
        newSize = std::accumulate(sizes.begin(), sizes.end(), 0) / shares;
        for (int& size : sizes)
            size -= size / shares;
    }
    sizes.insert(index, newSize);
    splitter->insertWidget(index, area);
    if (d->manager->testManagerConfigFlag(CDockManager::EqualSplitOnInsertion))
        sizes.fill(100);
    splitter->setSizes(sizes);
}

void CDockContainerWidget::splitAnchor(QWidget* anchor, CDockAreaWidget* area, DockWidgetArea side,
                                       bool anchorIsTarget) {
    auto* newSplitter = new CDockSplitter(orientationOf(side));
    newSplitter->setOpaqueResize(d->manager->testManagerConfigFlag(CDockManager::OpaqueSplitterResize));
    if (CDockSplitter* anchorParent = parentSplitter(anchor)) {
        // The new splitter takes the anchor's place and room.
        const QList<int> sizes = weightsOf(anchorParent);
        anchorParent->insertWidget(anchorParent->indexOf(anchor), newSplitter);
        newSplitter->addWidget(anchor);
        anchorParent->setSizes(sizes);
    } else {
        setRootWidget(newSplitter);
        newSplitter->addWidget(anchor);
    }
    const bool before = insertsBefore(side);
    newSplitter->insertWidget(before ? 0 : 1, area);
    // A split target is halved; a new edge area takes a third, like a side panel.
    const bool halves =
        anchorIsTarget || d->manager->testManagerConfigFlag(CDockManager::EqualSplitOnInsertion);
    newSplitter->setSizes(halves ? QList<int>{100, 100}
                                 : (before ? QList<int>{100, 200} : QList<int>{200, 100}));
}

void CDockContainerWidget::takeDockArea(CDockAreaWidget* area) {
    CDockSplitter* splitter = parentSplitter(area);
    if (area == d->root)
        setRootWidget(nullptr);
    area->setParent(nullptr);
    // Tidy upwards: no splitter stays empty or with a single child.
    while (splitter && splitter->count() < 2) {
        CDockSplitter* parent = parentSplitter(splitter);
        dissolveSplitter(splitter);
        splitter = parent;
    }
    Q_EMIT dockAreasRemoved();
}

void CDockContainerWidget::dissolveSplitter(CDockSplitter* splitter) {
    CDockSplitter* parent = parentSplitter(splitter);
    QWidget* onlyChild = splitter->count() == 1 ? splitter->widget(0) : nullptr;
    if (!parent) {
        setRootWidget(onlyChild);
        internal::disposeWidget(splitter);
        return;
    }
    // The only child, if any, takes the splitter's place and room.
    const int index = parent->indexOf(splitter);
    QList<int> sizes = weightsOf(parent);
    if (onlyChild)
        parent->insertWidget(index, onlyChild);
    else
        sizes.removeAt(index);
    internal::disposeWidget(splitter);
    parent->setSizes(sizes);
    auto* childSplitter = qobject_cast<CDockSplitter*>(onlyChild);
    if (childSplitter && childSplitter->orientation() == parent->orientation())
        mergeIntoParent(childSplitter, parent);
}

void CDockContainerWidget::mergeIntoParent(CDockSplitter* splitter, CDockSplitter* parent) {
    // A splitter inside one of the same direction adds nothing: its children
    // share its room in the parent instead.
    const int at = parent->indexOf(splitter);
    QList<int> parentSizes = weightsOf(parent);
    const QList<int> childSizes = weightsOf(splitter);
    const int total = qMax(1, std::accumulate(childSizes.begin(), childSizes.end(), 0));
    const int room = parentSizes.takeAt(at);
    for (int i = splitter->count() - 1; i >= 0; --i) {
        parentSizes.insert(at, room * childSizes[i] / total);
        parent->insertWidget(at, splitter->widget(i));
    }
    internal::disposeWidget(splitter);
    parent->setSizes(parentSizes);
}

void CDockContainerWidget::disposeDockArea(CDockAreaWidget* area) {
    takeDockArea(area);
    internal::disposeWidget(area);
}

void CDockContainerWidget::clearLayout() {
    QWidget* root = d->root;
    if (!root)
        return;
    setRootWidget(nullptr);
    internal::disposeWidget(root);
    Q_EMIT dockAreasRemoved();
}

void CDockContainerWidget::siblingPlaceOf(CDockAreaWidget* area, QWidget** sibling,
                                          DockWidgetArea* side) const {
    *sibling = nullptr;
    *side = NoDockWidgetArea;
    CDockSplitter* splitter = parentSplitter(area);
    if (!splitter)
        return;
    const int index = splitter->indexOf(area);
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    if (index > 0) {
        *sibling = splitter->widget(index - 1);
        *side = horizontal ? RightDockWidgetArea : BottomDockWidgetArea;
    } else {
        *sibling = splitter->widget(1);
        *side = horizontal ? LeftDockWidgetArea : TopDockWidgetArea;
    }
}

bool CDockContainerWidget::containsInTree(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == d->root)
            return true;
        if (!qobject_cast<const CDockSplitter*>(w) && !qobject_cast<const CDockAreaWidget*>(w))
            return false;
    }
    return false;
}

namespace {

void setShown(QWidget* widget, bool shown) {
    if (!shown && !widget->isHidden()) {
        if (CDockSplitter* splitter = parentSplitter(widget))
            splitter->rememberSizeOf(widget);
    }
    widget->setVisible(shown);
}

// Returns whether the subtree shows anything.
bool updateVisibility(QWidget* widget, CDockContainerWidget* container) {
    if (auto* area = qobject_cast<CDockAreaWidget*>(widget)) {
        const bool visible = area->openDockWidgetsCount() > 0;
        if (area->isHidden() != visible)
            return visible;
        setShown(area, visible);
        Q_EMIT area->viewToggled(visible);
        Q_EMIT container->dockAreaViewToggled(area, visible);
        return visible;
    }
    auto* splitter = qobject_cast<CDockSplitter*>(widget);
    if (!splitter)
        return false;
    bool anyVisible = false;
    for (int i = 0; i < splitter->count(); ++i)
        anyVisible = updateVisibility(splitter->widget(i), container) || anyVisible;
    setShown(splitter, anyVisible);
    // The splitter would only notice hidden children from the event loop;
    // the remaining ones take the space at once.
    splitter->refresh();
    return anyVisible;
}

} // namespace

void CDockContainerWidget::updateLayoutState() {
    const bool anyVisible = updateVisibility(d->root, this);
    for (CDockAreaWidget* area : d->areas())
        area->updateTitleBar();
    if (d->floating) {
        d->floating->updateWindowTitle();
        d->floating->updateForContent(anyVisible);
    }
}

void CDockContainerWidget::applyPendingSplitterSizes() {
    QList<CDockSplitter*> splitters;
    collectSplitters(d->root, splitters);
    // Top down: a parent's sizes give its children their final geometry.
    for (CDockSplitter* splitter : splitters)
        splitter->applyPendingSizes();
}

LayoutNodeState CDockContainerWidget::captureNode(QWidget* widget) const {
    if (auto* splitter = qobject_cast<CDockSplitter*>(widget)) {
        std::vector<LayoutNodeState> children;
        for (int i = 0; i < splitter->count(); ++i)
            children.push_back(captureNode(splitter->widget(i)));
        return LayoutNodeState::makeSplitter(splitter->orientation(), std::move(children),
                                             splitter->layoutSizes());
    }
    auto* area = qobject_cast<CDockAreaWidget*>(widget);
    LayoutAreaState state;
    for (CDockWidget* dockWidget : area->dockWidgets())
        state.tabs.append({dockWidget->objectName(), dockWidget->isClosed()});
    if (CDockWidget* current = area->currentDockWidget(); current && !current->isClosed())
        state.currentName = current->objectName();
    return LayoutNodeState::makeArea(state);
}

QWidget* CDockContainerWidget::buildNode(const LayoutNodeState& node,
                                         const QHash<QString, CDockWidget*>& dockWidgets) {
    QList<AreaFill> fills;
    QWidget* root = buildEmptyNode(node, dockWidgets, fills);
    for (const AreaFill& fill : std::as_const(fills))
        fillArea(fill, dockWidgets);
    return root;
}

QWidget* CDockContainerWidget::buildEmptyNode(const LayoutNodeState& node,
                                              const QHash<QString, CDockWidget*>& dockWidgets,
                                              QList<AreaFill>& fills) {
    return node.isArea() ? buildEmptyArea(node.area, dockWidgets, fills)
                         : buildSplitter(node, dockWidgets, fills);
}

CDockAreaWidget* CDockContainerWidget::buildEmptyArea(const LayoutAreaState& state,
                                                      const QHash<QString, CDockWidget*>& dockWidgets,
                                                      QList<AreaFill>& fills) {
    const bool anyKnown = std::any_of(state.tabs.begin(), state.tabs.end(),
                                      [&](const LayoutTabState& tab) { return dockWidgets.contains(tab.name); });
    if (!anyKnown)
        return nullptr;
    auto* area = new CDockAreaWidget(d->manager, this);
    fills.append({area, &state});
    return area;
}

void CDockContainerWidget::fillArea(const AreaFill& fill, const QHash<QString, CDockWidget*>& dockWidgets) {
    for (const LayoutTabState& tab : fill.state->tabs) {
        CDockWidget* dockWidget = dockWidgets.value(tab.name);
        if (!dockWidget)
            continue;
        dockWidget->setClosedState(tab.closed);
        fill.area->insertDockWidget(-1, dockWidget, dockWidget->objectName() == fill.state->currentName);
    }
}

QWidget* CDockContainerWidget::buildSplitter(const LayoutNodeState& node,
                                             const QHash<QString, CDockWidget*>& dockWidgets,
                                             QList<AreaFill>& fills) {
    QList<QWidget*> children;
    QList<int> sizes;
    for (size_t i = 0; i < node.children.size(); ++i) {
        QWidget* child = buildEmptyNode(node.children[i], dockWidgets, fills);
        const int size = int(i) < node.sizes.size() ? node.sizes[int(i)] : 0;
        auto* childSplitter = qobject_cast<CDockSplitter*>(child);
        if (childSplitter && childSplitter->orientation() == node.orientation) {
            // What skipped names leave of a splitter between two of the same
            // direction adds nothing: its children share its room here.
            const QList<int> childSizes = childSplitter->layoutSizes();
            const int total = qMax(1, std::accumulate(childSizes.begin(), childSizes.end(), 0));
            while (childSplitter->count() > 0) {
                sizes.append(size * childSizes[childSizes.size() - childSplitter->count()] / total);
                children.append(childSplitter->widget(0));
                children.last()->setParent(this);
            }
            delete childSplitter;
        } else if (child) {
            children.append(child);
            sizes.append(size);
        }
    }
    if (children.size() < 2)
        return children.value(0);
    auto* splitter = new CDockSplitter(node.orientation, this);
    splitter->setOpaqueResize(d->manager->testManagerConfigFlag(CDockManager::OpaqueSplitterResize));
    for (QWidget* child : children)
        splitter->addWidget(child);
    splitter->setPendingSizes(sizes);
    return splitter;
}

} // namespace mvx
