#pragma once

#include "LayoutChanges_p.h"
#include "LayoutOperation_p.h"

namespace mvx::model {

// The one place where a model is edited: each operation is a run() (their
// bodies live in units by kind of operation), working on a copy that
// apply() adopts only when nothing refused. The editor notes what it
// touches, so that only that is tidied afterwards and reported as changed.
class LayoutEditor {
public:
    LayoutEditor(LayoutModel& model, const ApplyOptions& options = ApplyOptions());

    QString run(const op::Add& add);
    QString run(const op::Remove& remove);
    QString run(const op::SetClosed& setClosed);
    QString run(const op::MoveTab& moveTab);
    QString run(const op::SetCurrent& setCurrent);
    QString run(const op::Rename& rename);
    QString run(const op::SetCentral& setCentral);
    QString run(const op::Return& back);
    QString run(const op::FloatDockWidget& floatDockWidget);
    QString run(const op::FloatArea& floatArea);
    QString run(const op::DockBack& dockBack);
    QString run(const op::DockBackWindow& dockBack);
    QString run(const op::Drop& drop);
    QString run(const op::Pin& pin);
    QString run(const op::Unpin& unpin);
    QString run(const op::Resize& resize);
    QString run(const op::MoveWindow& moveWindow);
    QString run(const op::ResizeSideTab& resize);
    QString run(const op::Replace& replace);

    // Tidies what the operations touched and forgets what left the layout;
    // the layout before is the one the operations started from.
    void finish(const LayoutModel& before);
    const LayoutChanges& changes() const { return m_changes; }

    NodeId resultArea() const { return m_resultArea; }
    const QList<NodeId>& droppedAreas() const { return m_droppedAreas; }

    // Also used to build models outside an operation.
    NodeId newId();
    Node* areaNode(NodeId id);
    void insertNode(NodeId container, Node node, DockWidgetArea side, NodeId target,
                    const Place* hint = nullptr);
    void rememberPlace(const Node& area, const QStringList& leaving);
    // Keeps the central dock widget docked and open.
    void dockCentral();

private:
    // A node to change, noted as changed; nothing for an unknown id.
    Node* edit(NodeId id);
    // The same, not noted: for a node that only moves.
    Node* find(NodeId id);
    // The split holding a node, to change, and the node's position there;
    // nothing for a root or an unknown id.
    Node* parentToEdit(NodeId id, int* index);
    void touchContainer(NodeId container) { m_changes.containers.insert(container); }
    std::optional<Node>* treeOf(NodeId container);
    Node* findArea(const QString& name, int* index);
    std::optional<Tab> takeTab(const QString& name);
    // The same, where the dock widget is known to be.
    std::optional<Tab> takeTab(const QString& name, const std::optional<Location>& location);
    SideTab* findSideTab(const QString& name);
    std::optional<Node> takeNode(NodeId id);
    void insertBeside(Node node, Qt::Orientation orientation, bool before, NodeId target, const Place* hint);
    void insertAtEdge(Node& tree, Node node, Qt::Orientation orientation, bool before);
    // Puts a new split in the place of anchor, holding it and node.
    void wrap(Node& anchor, Node node, Qt::Orientation orientation, bool before, QList<int> sizes);
    void insertTabs(Node& area, const QList<Tab>& tabs, int index, const QString& current);
    NodeId lastOpenableArea(NodeId container) const;
    bool isDocked(NodeId id) const;
    void placeTabs(const QList<Tab>& tabs, const QString& current, const Place& place, NodeId keepId = 0);
    QString takePayload(const op::Drop& drop, std::optional<Node>& payload, QString& current);
    static QString nameRefusal(const QString& name);
    // Room for a node beside a target of targetSize in a split of total.
    static int sizeFor(qint64 targetSize, qint64 total, const Place* hint);
    static void shrinkAll(QList<int>& sizes, int room);

    QSet<NodeId> touchedNodes();
    void normaliseTouched();
    void relinkTouched(const QSet<NodeId>& touched, const QSet<NodeId>& gone);
    void forgetWhatLeft();
    void sortOutChanges(const QSet<NodeId>& gone);
    // The index to change links of: the trees' shape changed.
    LayoutIndex& links() {
        m_restructured = true;
        return m.indexToEdit();
    }

    LayoutModel& m;
    ApplyOptions m_options;
    NodeId m_resultArea = 0;
    QList<NodeId> m_droppedAreas;
    LayoutChanges m_changes;
    QSet<NodeId> m_marked; // nodes and windows changed, added, or maybe gone
    QStringList m_taken;   // names taken from their place, maybe for good
    bool m_restructured = false;
};

} // namespace mvx::model
