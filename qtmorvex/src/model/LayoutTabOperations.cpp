// Operations on dock widgets as tabs: adding, removing, closing, ordering,
// renaming them, the central one, and the whole layout at once.
#include "LayoutEditor_p.h"

#include "LayoutTree_p.h"

namespace mvx::model {

// The dock widget is taken out of where it lies and put in again as an open tab, so adding and
// moving share one path. The refusals come first, before anything is edited.
QString LayoutEditor::run(const op::Add& add) {
    if (QString refusal = nameRefusal(add.name); !refusal.isEmpty())
        return refusal;
    Node* target = nullptr;
    if (add.target != 0 && !(target = areaNode(add.target)))
        return QStringLiteral("the target area is not part of this layout");
    const std::optional<Location> location = m.locate(add.name);
    // Putting a dock widget beside an area in which it is the only tab would leave it where it is,
    // so that case is handled like a drop into the center. The tab is taken out before
    // insertTabs(), so add.index counts the remaining tabs: with A, B, C and A moving, it refers
    // to B, C.
    if (target && location && location->area == add.target &&
        (add.side == CenterDockWidgetArea || target->tabs.size() == 1)) {
        // Already there: at most its tab moves.
        Tab tab = target->tabs.takeAt(location->index);
        tab.closed = false;
        insertTabs(*target, {tab}, add.index, add.name);
        m_resultArea = target->id;
        return {};
    }
    const NodeId container = target ? *m.containerOf(add.target) : 0;
    takeTab(add.name, location);
    const Tab tab{add.name, false};
    NodeId targetId = add.target;
    // Without a target the center means an existing docked area. If there is none, targetId stays
    // 0 and the code below makes a new area.
    if (targetId == 0 && add.side == CenterDockWidgetArea)
        targetId = lastOpenableArea(0);
    if (add.side == CenterDockWidgetArea && targetId != 0) {
        // The area is looked up again by its id instead of through target, since takeTab() has run
        // in between.
        insertTabs(*areaNode(targetId), {tab}, add.index, add.name);
        m_resultArea = targetId;
        return {};
    }
    Node node = Node::area(newId(), {tab}, add.name);
    m_resultArea = node.id;
    insertNode(container, std::move(node), add.side, targetId);
    return {};
}

QString LayoutEditor::run(const op::Remove& remove) {
    if (!takeTab(remove.name))
        return QStringLiteral("\"%1\" is not part of this layout").arg(remove.name);
    // The central name has to go together with the dock widget, because it must always be an open
    // tab of the docked tree.
    m.places.remove(remove.name);
    if (m.central == remove.name)
        m.central.clear();
    return {};
}

// Names are handled in order, so when several tabs of one area are opened, the last of them ends
// up in front. Closing a name that is unplaced changes nothing, as it counts as closed already.
QString LayoutEditor::run(const op::SetClosed& setClosed) {
    for (const QString& name : setClosed.names) {
        int index = -1;
        if (Node* area = findArea(name, &index)) {
            area->tabs[index].closed = setClosed.closed;
            // With A, B, C open and B in front, closing B brings C to the front, and closing C
            // after that brings A. When no open tab is left, current becomes empty.
            if (!setClosed.closed)
                area->current = name;
            else if (area->current == name)
                area->current = nearestOpenTab(*area, index);
            m_resultArea = area->id;
        } else if (SideTab* tab = findSideTab(name)) {
            tab->closed = setClosed.closed;
        } else if (!m.unplaced.contains(name)) {
            return QStringLiteral("\"%1\" is not part of this layout").arg(name);
        } else if (!setClosed.closed) {
            // Lying in no area, it goes where a new dock widget would.
            if (QString refusal = run(op::Add{name, CenterDockWidgetArea, 0, -1}); !refusal.isEmpty())
                return refusal;
        }
    }
    return {};
}

QString LayoutEditor::run(const op::MoveTab& moveTab) {
    int index = -1;
    Node* area = findArea(moveTab.name, &index);
    if (!area)
        return QStringLiteral("\"%1\" is in no area").arg(moveTab.name);
    // The index is the tab's final position and is bounded to the list: among three tabs, 9 means
    // 2, and -1 means the first position, not the end as it does for Add.
    area->tabs.move(index, qBound(0, moveTab.index, int(area->tabs.size()) - 1));
    m_resultArea = area->id;
    return {};
}

QString LayoutEditor::run(const op::SetCurrent& setCurrent) {
    // The check reads through a const node, and edit() is called only once the operation is known
    // to be valid.
    const Node* area = m.findNode(setCurrent.area);
    const int index = area && area->isArea() ? area->indexOfTab(setCurrent.name) : -1;
    if (index < 0 || area->tabs[index].closed)
        return QStringLiteral("\"%1\" is no open tab of the area").arg(setCurrent.name);
    edit(setCurrent.area)->current = setCurrent.name;
    m_resultArea = setCurrent.area;
    return {};
}

QString LayoutEditor::run(const op::Rename& rename) {
    if (QString refusal = nameRefusal(rename.to); !refusal.isEmpty())
        return refusal;
    // Names identify dock widgets across the trees, the unplaced list and the side bars, so all
    // three are searched. Renaming a dock widget to its own name is refused here as well.
    if (m.locate(rename.to) || m.unplaced.contains(rename.to) || m.sideTab(rename.to))
        return QStringLiteral("the name \"%1\" is already in use").arg(rename.to);
    int index = -1;
    if (Node* area = findArea(rename.from, &index)) {
        area->tabs[index].name = rename.to;
        // The index finds areas by dock widget name, so it has to change along with the tab, or
        // the new name would not be found.
        m.indexToEdit().removeName(rename.from);
        m.indexToEdit().setArea(rename.to, area->id);
        if (area->current == rename.from)
            area->current = rename.to;
    } else if (SideTab* tab = findSideTab(rename.from)) {
        tab->name = rename.to;
    } else if (int at = int(m.unplaced.indexOf(rename.from)); at >= 0) {
        m.unplaced[at] = rename.to;
        m_changes.unplaced = true;
    } else {
        return QStringLiteral("\"%1\" is not part of this layout").arg(rename.from);
    }
    // Places and geometries are keyed by name and have to move to the new key, as entries under a
    // name the layout no longer has are dropped by normalise().
    if (m.places.contains(rename.from))
        m.places.insert(rename.to, m.places.take(rename.from));
    if (m.floatingGeometries.contains(rename.from))
        m.floatingGeometries.insert(rename.to, m.floatingGeometries.take(rename.from));
    if (m.central == rename.from)
        m.central = rename.to;
    return {};
}

QString LayoutEditor::run(const op::SetCentral& setCentral) {
    if (!setCentral.name.isEmpty() && !m.names().contains(setCentral.name))
        return QStringLiteral("\"%1\" is not part of this layout").arg(setCentral.name);
    // Set before dockCentral(), which is given no name and works from the model. The result area
    // is read last, since docking can change where the dock widget lies; it is 0 when there is no
    // central one.
    m.central = setCentral.name;
    dockCentral();
    m_resultArea = m.centralArea();
    return {};
}

QString LayoutEditor::run(const op::Return& back) {
    // The name must be absent altogether, closed dock widgets included. The place comes with the
    // operation rather than from m.places.
    if (m.names().contains(back.name))
        return QStringLiteral("\"%1\" is part of this layout already").arg(back.name);
    if (QString refusal = nameRefusal(back.name); !refusal.isEmpty())
        return refusal;
    placeTabs({Tab{back.name, false}}, back.name, back.place);
    return {};
}

QString LayoutEditor::run(const op::Replace& replace) {
    // This brings the layout's ids, places and nextId along. The assigned index does not own its
    // data, so a later edit copies it first and leaves the index of replace.layout intact.
    m = replace.layout;
    m_changes.whole = true;
    return {};
}

} // namespace mvx::model
