// A dragged dock widget, area or window put into a container.
#include "LayoutEditor_p.h"

#include "LayoutTree_p.h"

#include <algorithm>

namespace mvx::model {

// Returns an empty string on success, else the reason for refusing. A refusal can come after some
// tabs were taken out, so the edited model is not to be kept then.
QString LayoutEditor::run(const op::Drop& drop) {
    std::optional<Node> payload;
    QString current;
    if (QString refusal = takePayload(drop, payload, current); !refusal.isEmpty())
        return refusal;
    // With a target of 0 takePayload() has not checked the container.
    if (!treeOf(drop.container))
        return QStringLiteral("the drop target is not part of this layout");
    // A centre drop without a target goes on to insertNode(), which fills an empty container or
    // else uses the right edge.
    if (drop.side == CenterDockWidgetArea && drop.target != 0) {
        if (!m_options.centralTakesTabs && drop.target == m.centralArea())
            return QStringLiteral("the central area takes no dropped tabs");
        QList<Tab> tabs;
        forEachNode(*payload, [&](const Node& node) {
            tabs += node.tabs;
            m_marked.insert(node.id); // gone: its tabs join the target
        });
        // The target stands even if its last tab was just taken, as empty areas go only on
        // tidying. The index counts the tabs left: moving a from a, b, c to index 2 gives b, c, a.
        insertTabs(*areaNode(drop.target), tabs, drop.index, current);
        m_resultArea = drop.target;
        m_droppedAreas = {drop.target};
        return {};
    }
    // Both results are read before the payload is moved away; a split has no single result area,
    // hence 0.
    collectAreas(*payload, m_droppedAreas);
    m_resultArea = payload->isArea() ? payload->id : 0;
    insertNode(drop.container, std::move(*payload), drop.side, drop.target);
    return {};
}

QString LayoutEditor::takePayload(const op::Drop& drop, std::optional<Node>& payload, QString& current) {
    const Node* target = drop.target ? m.findNode(drop.target) : nullptr;
    if (drop.target != 0 && (!target || !target->isArea() || m.containerOf(drop.target) != drop.container))
        return QStringLiteral("the drop target is not part of this layout");
    switch (drop.source) {
    case op::Drop::Source::DockWidget: {
        // Dock widgets from another manager are new here.
        QList<Tab> tabs;
        for (const QString& name : drop.names) {
            const std::optional<Location> location = m.locate(name);
            const Node* from = location ? m.findNode(location->area) : nullptr;
            // Checked against the tabs still there: dragging both tabs of a target beside it is
            // refused at the second, when one is left.
            if (from && from->id == drop.target && drop.side != CenterDockWidgetArea &&
                from->tabs.size() == 1)
                return QStringLiteral("a dock widget cannot be dropped beside itself");
            takeTab(name, location);
            tabs.append(Tab{name, false});
        }
        if (tabs.isEmpty())
            return QStringLiteral("nothing to drop");
        current = drop.current.isEmpty() ? tabs.first().name : drop.current;
        payload = Node::area(newId(), tabs, current);
        return {};
    }
    case op::Drop::Source::Area: {
        const Node* source = m.findNode(drop.sourceId);
        // An area dropped on itself would take its own target out of the tree.
        if (!source || !source->isArea() || drop.sourceId == drop.target)
            return QStringLiteral("the area cannot be dropped there");
        payload = takeNode(drop.sourceId);
        current = payload->current;
        return {};
    }
    case op::Drop::Source::Window: {
        auto window = std::find_if(m.windows.begin(), m.windows.end(),
                                   [&](const Window& w) { return w.id == drop.sourceId; });
        if (window == m.windows.end() || drop.container == drop.sourceId)
            return QStringLiteral("the floating window cannot be dropped there");
        // Marked and touched by id before the erase, so that finish() reports the window as
        // removed.
        m_marked.insert(window->id);
        touchContainer(window->id);
        payload = std::move(window->root);
        // The old links go now; insertNode() links the tree anew where it lands.
        links().unlink(*payload);
        m.windows.erase(window);
        current = firstArea(*payload).current;
        return {};
    }
    }
    return {};
}

} // namespace mvx::model
