// The layout model on its own, without a widget: operations, their
// inverses, normalising, the invariants and the matching of restored nodes.
#include "support/DockFixture.h"

#include "model/LayoutModel_p.h"
#include "model/LayoutOperation_p.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <limits>

using namespace mvx;
using namespace mvx::model;

namespace {

// Recurses through the splits, marking a closed tab with "-": a horizontal split of an area with a
// and one with b and a closed c gives "H([a] [b c-])". Ids, sizes and the current tab are left
// out, so two layouts that differ only in those read the same; tests that care about them compare
// the models or their shapes instead.
QString describe(const Node& node) {
    if (node.isArea()) {
        QStringList tabs;
        for (const Tab& tab : node.tabs)
            tabs << tab.name + (tab.closed ? QStringLiteral("-") : QString());
        return QLatin1Char('[') + tabs.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    QStringList children;
    for (const Node& child : node.children)
        children << describe(child);
    return (node.orientation == Qt::Horizontal ? QStringLiteral("H(") : QStringLiteral("V(")) +
           children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// "H([a] [b]) {[c]}": the docked tree, then each window; "-" when nothing is docked.
QString describe(const LayoutModel& model) {
    // An empty docked tree is a normal state, but a window is expected to have a root, which is
    // read without a check.
    QStringList parts{model.root ? describe(*model.root) : QStringLiteral("-")};
    for (const Window& window : model.windows)
        parts << QLatin1Char('{') + describe(*window.root) + QLatin1Char('}');
    return parts.join(QLatin1Char(' '));
}

// The area holding a dock widget, or an id that no node has.
NodeId areaOf(const LayoutModel& model, const QString& name) {
    // The fallback must differ from 0, because operationFor uses 0 for "no target". With the
    // highest id instead, "add b C@nobody" asks for a target that does not exist and is refused,
    // rather than landing at the container's edge.
    const std::optional<Location> location = model.locate(name);
    return location ? location->area : std::numeric_limits<NodeId>::max();
}

// A node as a view shows it: its own content and its children by id.
struct NodeShape {
    // Zero stands for the docked tree; a floating window goes by its own id.
    NodeId container = 0;
    // Zero for the top node of a container, which is where the walk up in changeFaults ends.
    NodeId parent = 0;
    QString content;
};

// Flattens a tree into one entry per node. A child enters its parent's content only as "#id", so
// adding, replacing or reordering children changes the parent, while a change inside a child shows
// on that child alone. Without this, a single renamed tab would seem to change each split above
// it.
void indexShapes(const Node& node, NodeId container, NodeId parent, QHash<NodeId, NodeShape>& shapes) {
    QStringList parts{QString::number(int(node.kind)), node.current, QString::number(node.orientation)};
    for (const Tab& tab : node.tabs)
        parts << tab.name + (tab.closed ? QStringLiteral("-") : QString());
    for (int size : node.sizes)
        parts << QString::number(size);
    for (const Node& child : node.children) {
        parts << QStringLiteral("#%1").arg(child.id);
        indexShapes(child, container, node.id, shapes);
    }
    shapes.insert(node.id, {container, parent, parts.join(QLatin1Char(','))});
}

// A window gets an entry of its own besides those of its nodes, holding its geometry and the id of
// its root. Moving a window therefore shows as a change of the window's id and of no node in it.
// The root's parent is given as 0, not as the window, so paths upwards stop at the root.
QHash<NodeId, NodeShape> shapesOf(const LayoutModel& model) {
    QHash<NodeId, NodeShape> shapes;
    if (model.root)
        indexShapes(*model.root, 0, 0, shapes);
    for (const Window& window : model.windows) {
        indexShapes(*window.root, window.id, 0, shapes);
        const QRect& g = window.geometry;
        const QString content = QStringLiteral("window %1,%2 %3x%4 #%5")
                                    .arg(g.x())
                                    .arg(g.y())
                                    .arg(g.width())
                                    .arg(g.height())
                                    .arg(window.root->id);
        shapes.insert(window.id, {window.id, 0, content});
    }
    return shapes;
}

// What the reported changes miss or claim wrongly, against a comparison of
// the two models node by node.
QStringList changeFaults(const LayoutModel& before, const LayoutModel& after, const LayoutChanges& changes) {
    // A change reported as whole already covers everything, so there is nothing left that it could
    // have missed.
    if (changes.whole)
        return {};
    QStringList faults;
    const QHash<NodeId, NodeShape> was = shapesOf(before);
    const QHash<NodeId, NodeShape> now = shapesOf(after);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // For an id that is new, this is a default shape, whose container 0 looks like the docked
        // tree. That is why the next line asks separately whether the id was there before.
        const NodeShape old = was.value(it.key());
        const bool moved = !was.contains(it.key()) || old.container != it->container;
        // A node that only got another parent within its container need not be listed itself, but
        // the check after this one still wants its container reported.
        if ((moved || old.content != it->content) && !changes.nodes.contains(it.key()))
            faults << QStringLiteral("node %1 changed, unreported").arg(it.key());
        if ((moved || old.parent != it->parent || old.content != it->content) &&
            !changes.containers.contains(it->container))
            faults << QStringLiteral("container %1 changed, unreported").arg(it->container);
        // Climbs from a reported node to its root and expects each split on the way in the paths.
        // For a change to c in H([a] V([b] [c])), both the V and the H must be there. The climb
        // ends at parent 0, and at once for a node that was not reported.
        for (NodeId up = it->parent; changes.nodes.contains(it.key()) && up; up = now.value(up).parent) {
            if (!changes.paths.contains(up))
                faults << QStringLiteral("node %1 is above a change, off its path").arg(up);
        }
    }
    // Nodes that went exist only in the old shapes, so the loop above cannot see them. Their old
    // container has to be reported too, since it is the one that lost something.
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        if (!now.contains(it.key()) && !changes.removed.contains(it.key()))
            faults << QStringLiteral("node %1 went, unreported").arg(it.key());
        if (!now.contains(it.key()) && !changes.containers.contains(it->container))
            faults << QStringLiteral("container %1 lost a node, unreported").arg(it->container);
    }
    // The one check against claiming too much: an id reported as removed must really be gone.
    // Extra entries among the changed nodes, containers or paths are not counted as faults.
    for (NodeId id : changes.removed) {
        if (now.contains(id))
            faults << QStringLiteral("node %1 reported gone, still there").arg(id);
    }
    if ((before.sideBars != after.sideBars) && !changes.sideBars)
        faults << QStringLiteral("the side bars changed, unreported");
    if (before.unplaced != after.unplaced && !changes.unplaced)
        faults << QStringLiteral("the dock widgets in no area changed, unreported");
    return faults;
}

// One step of the notation: "add a R@b#0", "remove a", "close a", "open a",
// "float a", "floatarea a", "back a", "backwindow a", "tab a 0",
// "current a", "rename a z", "drop a R@b", "droparea a L@b", "dropwindow a C@b",
// "pin a B" (to that side bar), "unpin a".
LayoutOperation operationFor(const LayoutModel& model, const QString& step) {
    // A step needs at least a verb and a name. The third word may be missing and is then empty,
    // which is how "rename a" comes to ask for an empty name.
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString& verb = words.at(0);
    const QString& name = words.at(1);
    const QString where = words.value(2);
    // Worked out for each verb, though it only has a meaning where the third word is a place; for
    // "tab a 2" or "rename a z" the result is not used.
    const DockWidgetArea side = where.isEmpty() ? CenterDockWidgetArea : areaFromLetter(where.at(0));
    // Takes "R@b#0" apart: after the "@" comes "b#0", and before its "#" the name b, whose area
    // becomes the target. The 0 behind "#" is the tab index; without a "#" the index is -1.
    const NodeId target = where.contains(QLatin1Char('@')) ? areaOf(model, where.section('@', 1).section('#', 0, 0)) : 0;
    const int index = where.contains(QLatin1Char('#')) ? where.section('#', 1).toInt() : -1;
    const QRect geometry(10, 10, 200, 100);
    if (verb == "add")
        return op::Add{name, side, target, index};
    if (verb == "remove")
        return op::Remove{name};
    if (verb == "close" || verb == "open")
        return op::SetClosed{{name}, verb == "close"};
    if (verb == "float")
        return op::FloatDockWidget{name, geometry};
    if (verb == "floatarea")
        return op::FloatArea{areaOf(model, name), geometry};
    if (verb == "back")
        return op::DockBack{name};
    // Reads the lookup directly, so the dock widget must be in the layout, and in a window for the
    // step to make sense. The random test sees to both before it uses this verb.
    if (verb == "backwindow")
        return op::DockBackWindow{model.locate(name)->container};
    if (verb == "tab")
        return op::MoveTab{name, where.toInt()};
    if (verb == "current")
        return op::SetCurrent{areaOf(model, name), name};
    if (verb == "rename")
        return op::Rename{name, where};
    if (verb == "pin") {
        // The place of a letter in this string is cast to the side bar's enum value, so the
        // letters must stay in the order of that enum. A letter that is not found, such as the C
        // the random test may pass, gives -1 and is raised to 0.
        const QString bars = QStringLiteral("LRTB");
        return op::Pin{{name}, SideBarLocation(qMax(0, int(bars.indexOf(where.left(1))))), 100};
    }
    if (verb == "unpin")
        return op::Unpin{name};
    // The container has to match the target's own: the window's id for an area in a window, 0 for
    // the docked tree. Without a target it is 0 as well, so "drop a B" goes to the bottom edge of
    // the docked tree. A name after "@" must be in the layout here, as its location is read
    // unchecked.
    const NodeId container = target ? model.locate(where.section('@', 1).section('#', 0, 0))->container : 0;
    if (verb == "drop")
        return op::Drop{op::Drop::Source::DockWidget, {name}, name, 0, container, target, side, index};
    if (verb == "droparea")
        return op::Drop{op::Drop::Source::Area, {}, {}, areaOf(model, name), container, target, side, index};
    // Whatever verb is left ends up here as "dropwindow", so a new verb needs its own branch
    // above. The window is found through one dock widget in it.
    return op::Drop{op::Drop::Source::Window, {}, {}, model.locate(name)->container, container, target, side, index};
}

// What lookups through the model's index answer wrongly, against a walk
// over its trees: every node found where it is, in its container, every
// dock widget in its area.
QStringList lookupFaults(const LayoutModel& model) {
    QStringList faults;
    // A lambda cannot name itself, so it is handed itself as the last argument to recurse.
    const auto check = [&](NodeId container, const Node& node, const auto& self) -> void {
        // Compares addresses, not contents: copies of a model share nodes until one is written,
        // and an index left pointing into another copy would return a node that looks equal but is
        // not this model's.
        if (model.findNode(node.id) != &node)
            faults << QStringLiteral("node %1 not found where it is").arg(node.id);
        if (model.containerOf(node.id) != std::optional<NodeId>(container))
            faults << QStringLiteral("node %1 not found in container %2").arg(node.id).arg(container);
        for (int i = 0; i < node.tabs.size(); ++i) {
            const std::optional<Location> location = model.locate(node.tabs[i].name);
            if (!location || location->container != container || location->area != node.id || location->index != i)
                faults << QStringLiteral("\"%1\" not found in area %2").arg(node.tabs[i].name).arg(node.id);
        }
        for (const Node& child : node.children)
            self(container, child, self);
    };
    if (model.root)
        check(0, *model.root, check);
    for (const Window& window : model.windows)
        check(window.id, *window.root, check);
    // The next id has not been given to a node yet, so finding it would mean that the index holds
    // stale or invented entries.
    if (model.findNode(model.nextId) || model.locate(QStringLiteral("nobody")))
        faults << QStringLiteral("something found that is not there");
    return faults + model.checkInvariants();
}

// An area alone counts as 1, so H([a] [b]) has depth 2 and H([a] V([b] [c])) depth 3.
int depthOf(const Node& node) {
    int deepest = 0;
    for (const Node& child : node.children)
        deepest = qMax(deepest, depthOf(child));
    return deepest + 1;
}

// Applies steps separated by ';' and returns the refusal of the last one.
QString run(LayoutModel& model, const QString& steps) {
    // The steps are turned into operations one at a time, because each needs the ids as the step
    // before left them. A refusal in the middle is overwritten by the next step, so comparing the
    // result with an empty string vouches for the last step alone. Empty steps run nothing and
    // return an empty string.
    QString refusal;
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        refusal = model.apply(operationFor(model, step.trimmed())).refusal;
    return refusal;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot with a "_data" partner once for each row
// of it. Each test builds its own model from steps, so none depends on another having run.
class TestLayoutModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void dockBackKeepsTheShare();
    void randomOperationsKeepTheInvariants();
    void restoreKeepsTheIdsOfWhatSurvives();
    void restoreDropsUnknownNames();
    void renameFollowsASideBar();
    void looksLikeComparesWhatIsSeen();
    void lookupsFollowEveryCopy_data();
    void lookupsFollowEveryCopy();
    void refusalAfterAnEditKeepsTheLookups();
    void operationsStopAtTheDepthBound();
    void invariantsNameEachFault();
    void floatingGeometryRemembered_data();
    void floatingGeometryRemembered();
};

// Each row gives the steps that build a layout, the one step under test and the layout described
// afterwards. The setup's refusals are only checked for its last step, so a row with a mistyped
// earlier step shows up as a wrong result, not as a refusal.
void TestLayoutModel::operations_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("first area") << "" << "add a" << "[a]";
    QTest::newRow("edge left") << "add a" << "add b L" << "H([b] [a])";
    // The root is horizontal and cannot take an area below its children, so a vertical split is
    // put around it. In the row after this one the direction fits, and c joins the root as its
    // first child without a new level.
    QTest::newRow("edge bottom spans") << "add a; add b R" << "add c B" << "V(H([a] [b]) [c])";
    QTest::newRow("same edge appends") << "add a; add b R" << "add c L" << "H([c] [a] [b])";
    QTest::newRow("center joins last area") << "add a; add b R" << "add c" << "H([a] [b c])";
    // Splitting across the parent's direction wraps the target alone in a new split; along the
    // direction, as in the next row, the new area becomes a sibling right after the target.
    QTest::newRow("split target") << "add a; add b R" << "add c B@a" << "H(V([a] [c]) [b])";
    QTest::newRow("beside target") << "add a; add b R" << "add c R@a" << "H([a] [c] [b])";
    QTest::newRow("tab at index") << "add a; add b C@a" << "add c C@a#0" << "[c a b]";
    // The setup gives H([a] V([b] H([c] [d]))). Without b the vertical split has one child left
    // and gives way to it, which puts a horizontal split inside a horizontal one; that merges too,
    // leaving three siblings.
    QTest::newRow("move merges same direction") << "add a; add b R; add c B@b; add d R@c" << "remove b"
        << "H([a] [c] [d])";
    // Adding a name that is already placed moves it. With a gone, the H that held a and b gives
    // way to b.
    QTest::newRow("existing moves") << "add a; add b R; add c B" << "add a C@c" << "V([b] [c a])";
    // Adding b beside the area it has to itself leaves the layout alone but still counts as
    // applied, whereas "drop b R@b" is refused, as a row of the refusals shows.
    QTest::newRow("own single area by side stays") << "add a; add b R" << "add b B@b" << "H([a] [b])";
    QTest::newRow("close keeps the area") << "add a; add b R" << "close b" << "H([a] [b-])";
    QTest::newRow("open") << "add a; add b R; close b" << "open b" << "H([a] [b])";
    QTest::newRow("float a tab") << "add a; add b C@a" << "float b" << "[a] {[b]}";
    QTest::newRow("float an area") << "add a; add b R; add c C@b" << "floatarea b" << "[a] {[b c]}";
    // It returns between a and c, so the tab index is remembered along with the area.
    QTest::newRow("dock back into its area") << "add a; add b C@a; add c C@a; float b" << "back b" << "[a b c]";
    QTest::newRow("dock back beside") << "add a; add b R; float b" << "back b" << "H([a] [b])";
    QTest::newRow("dock back before") << "add a; add b T; float b" << "back b" << "V([b] [a])";
    // Floating c dissolved the vertical split it shared with b, so docking back has to make that
    // split anew around b.
    QTest::newRow("dock back a window") << "add a; add b R; add c B@b; floatarea c" << "backwindow c"
        << "H([a] V([b] [c]))";
    QTest::newRow("unpin into its area") << "add a; add b B@a; add c C@b; pin c B" << "unpin c" << "V([a] [b c])";
    // Its area gone, it goes back beside the neighbour it was split from,
    // not into some other area.
    QTest::newRow("unpin beside the neighbour") << "add a; add d R; add b B@a; add c C@b; pin c B; pin b B"
        << "unpin c" << "H(V([a] [c]) [d])";
    // The mirrored case: b was split off above a, so c comes back above a. The side is remembered,
    // not just the neighbour.
    QTest::newRow("unpin before the neighbour") << "add a; add d R; add b T@a; add c C@b; pin c L; pin b L"
        << "unpin c" << "H(V([c] [a]) [d])";
    // Its neighbour a split that has gone: beside the area of it it faced.
    QTest::newRow("unpin beside the nearest area") << "add a; add b R; add c B; add d C@c; pin d B; pin c B; float a"
        << "unpin d" << "V([b] [d]) {[a]}";
    // The same fallback as for unpinning, reached from a floating window: b, which kept the old
    // area alive, is pinned before c returns.
    QTest::newRow("dock back beside when the area has gone") << "add a; add d R; add b B@a; add c C@b; float c; pin b B"
        << "back c" << "H(V([a] [c]) [d])";
    // The index is the one the tab ends up with: a moves from 0 to 2, behind c.
    QTest::newRow("reorder a tab") << "add a; add b C@a; add c C@a" << "tab a 2" << "[b c a]";
    QTest::newRow("rename") << "add a; add b R" << "rename a z" << "H([z] [b])";
    QTest::newRow("drop beside an area") << "add a; add b R" << "drop a B@b" << "V([b] [a])";
    QTest::newRow("drop as a tab") << "add a; add b R" << "drop a C@b#0" << "[a b]";
    // Taking a out leaves V([b] [c]) as the root, which already runs the right way, so a is
    // appended to it rather than wrapped around it.
    QTest::newRow("drop at the container edge") << "add a; add b R; add c B@b" << "drop a B" << "V([b] [c] [a])";
    // The docked tree may run empty this way; it is then described as "-".
    QTest::newRow("drop into a window") << "add a; add b R; float b" << "drop a L@b" << "- {H([a] [b])}";
    QTest::newRow("drop an area") << "add a; add b C@a; add c R" << "droparea a R@c" << "H([c] [a b])";
    QTest::newRow("drop a window") << "add a; add b R; add c B@b; floatarea b" << "dropwindow b T@a"
        << "H(V([b] [a]) [c])";
    QTest::newRow("drop a window as tabs") << "add a; add b R; float b" << "dropwindow b C@a" << "[a b]";
    // The window holds H([b] [d]). Dropped into a horizontal split, its own split dissolves, and b
    // and d become siblings between a and c.
    QTest::newRow("drop a split window merges") << "add a; add b R; add c R; floatarea b; add d R@b"
        << "dropwindow b R@a" << "H([a] [b] [d] [c])";
    // clang-format on
}

void TestLayoutModel::operations() {
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(QString, expected);
    LayoutModel model;
    QCOMPARE(run(model, setup), QString());
    const LayoutModel before = model;
    // Taken before the step as a separate record. Comparing only the two models later could not
    // tell whether a write had gone through to the shared nodes of both.
    const LayoutState beforeState = before.toState();
    const ApplyResult result = model.apply(operationFor(model, step));
    QVERIFY2(result.applied(), qPrintable(result.refusal));
    QCOMPARE(describe(model), expected);
    // A copy shares its nodes with the model until either is written: the
    // step left it as it was.
    QVERIFY(before.toState() == beforeState);
    QCOMPARE(model.checkInvariants(), QStringList());
    const QStringList changeFaultList = changeFaults(before, model, result.changes);
    QVERIFY2(changeFaultList.isEmpty(), qPrintable(changeFaultList.join(QStringLiteral("; "))));
    // The inverse gives the model back exactly.
    QVERIFY(model.apply(op::Replace{result.before}).applied());
    // Compares ids and remembered places as well as what is seen, so an undo that rebuilt an
    // equal-looking layout from new nodes would fail here.
    QVERIFY(model == before);
}

void TestLayoutModel::refusalsChangeNothing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");

    // clang-format off
    QTest::newRow("unknown target") << "add a" << "add b C@nobody";
    // b has its area to itself, so once it is taken out there would be no area left to put it
    // beside.
    QTest::newRow("beside itself") << "add a; add b R" << "drop b R@b";
    QTest::newRow("an area onto itself") << "add a; add b R" << "droparea b C@b";
    QTest::newRow("a window into itself") << "add a; float a" << "dropwindow a C@a";
    QTest::newRow("rename to a used name") << "add a; add b R" << "rename a b";
    // The step has no third word, so the new name is empty.
    QTest::newRow("rename to nothing") << "add a" << "rename a";
    QTest::newRow("remove the unknown") << "add a" << "remove z";
    QTest::newRow("current of a closed tab") << "add a; add b C@a; close b" << "current b";
    // clang-format on
}

// The refused step may have come some way before it was turned down; the comparison asks for the
// whole model back, not just the same visible layout.
void TestLayoutModel::refusalsChangeNothing() {
    QFETCH(QString, setup);
    QFETCH(QString, step);
    LayoutModel model;
    run(model, setup);
    const LayoutModel before = model;
    const ApplyResult result = model.apply(operationFor(model, step));
    QVERIFY(!result.applied());
    QVERIFY(model == before);
}

void TestLayoutModel::dockBackKeepsTheShare() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R; add c R"));
    // One size per child, here 1000 in total, so b holds 200 of it, a fifth.
    QCOMPARE(model.apply(op::Resize{model.root->id, {500, 200, 300}}).refusal, QString());
    run(model, QStringLiteral("float b; back b"));
    QCOMPARE(describe(model), QStringLiteral("H([a] [b] [c])"));
    // b comes back with the fifth of the room it had, taken from both.
    QCOMPARE(model.root->sizes, QList<int>({400, 160, 240}));
}

void TestLayoutModel::randomOperationsKeepTheInvariants() {
    // A fixed seed makes the run repeatable, and the failure message gives the seed, the turn and
    // the step.
    const quint32 seed = 20261222;
    QRandomGenerator random(seed);
    const QStringList names{"a", "b", "c", "d", "e", "f", "g"};
    const QStringList verbs{"add", "remove", "close", "open", "float", "floatarea", "back", "backwindow",
                            "tab", "drop", "droparea", "dropwindow", "pin", "unpin"};
    const QString sides = QStringLiteral("LRTBC");
    LayoutModel model;
    for (int i = 0; i < 4000; ++i) {
        const QString name = names.at(random.bounded(int(names.size())));
        const QString target = names.at(random.bounded(int(names.size())));
        QString verb = verbs.at(random.bounded(int(verbs.size())));
        const bool known = model.locate(name).has_value();
        const bool targetKnown = model.locate(target).has_value();
        if (!known)
            verb = QStringLiteral("add");
        // A docked dock widget has the container 0, which is no window, so these two verbs would
        // have nothing to act on.
        if ((verb == "backwindow" || verb == "dropwindow") && !model.isFloating(name))
            continue;
        QString where = sides.at(random.bounded(int(sides.size())));
        // A known target is used in two cases out of three; otherwise the step has only a side and
        // aims at a container's edge or centre. The target may be the dragged name itself, which
        // brings in the cases that are refused.
        if (targetKnown && random.bounded(3) > 0)
            where += QLatin1Char('@') + target;
        // From 0 to 3, so the index can lie past the last tab of a small area.
        if (verb == "tab")
            where = QString::number(random.bounded(4));
        const QString step = verb + QLatin1Char(' ') + name + QLatin1Char(' ') + where;
        const LayoutModel before = model;
        const ApplyResult result = model.apply(operationFor(model, step));
        // Checked for refused steps as well: those must leave the invariants whole, and whatever
        // they did change would have to be reported.
        const QStringList faults = model.checkInvariants() + changeFaults(before, model, result.changes);
        // What was tidied where the step touched is what tidying all would give.
        LayoutModel tidied = model;
        QVERIFY2(!tidied.apply(op::Replace{model}).changed, qPrintable(step));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2 \"%3\": %4")
                                                  .arg(seed)
                                                  .arg(i)
                                                  .arg(step, faults.join("; "))));
        // Undoes the step on a copy, so the run itself goes on from the changed layout.
        if (result.applied() && i % 10 == 0) {
            LayoutModel undone = model;
            undone.apply(op::Replace{result.before});
            QVERIFY2(undone == before, qPrintable(step));
        }
    }
}

void TestLayoutModel::restoreKeepsTheIdsOfWhatSurvives() {
    LayoutModel model;
    // Leaves V([b] [c d]) docked and a in a window; the root's first child is therefore the area
    // of b.
    run(model, QStringLiteral("add a; add b R; add c B@b; add d C@c; float a"));
    LayoutState state = model.toState();
    state.root->sizes = {17, 83};
    state.root->children[0].area.currentName = QStringLiteral("b");
    // The saved state is matched against the model given second, which supplies the ids; the last
    // argument lists the names that exist.
    const LayoutModel restored = LayoutModel::fromState(state, model, model.names());
    // Only sizes changed: every node, and the window, keeps its id.
    QCOMPARE(restored.root->id, model.root->id);
    QCOMPARE(restored.root->children[1].id, model.root->children[1].id);
    QCOMPARE(restored.windows.front().id, model.windows.front().id);
    QCOMPARE(restored.windows.front().root->id, model.windows.front().root->id);
    QCOMPARE(restored.root->sizes, QList<int>({17, 83}));
    QCOMPARE(restored.checkInvariants(), QStringList());

    // Regrouped, an area keeps the id of the area most of its tabs were in.
    LayoutModel regrouped = model;
    // Gathers b, c and d in one area. Two of its three tabs were in the area of c before and one
    // in that of b, so the id of c's area wins.
    run(regrouped, QStringLiteral("drop b C@c"));
    const LayoutModel back = LayoutModel::fromState(regrouped.toState(), model, model.names());
    QCOMPARE(back.locate("c")->area, model.locate("c")->area);
    QCOMPARE(back.checkInvariants(), QStringList());
}

void TestLayoutModel::restoreDropsUnknownNames() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R; add gone B@b"));
    // "gone" is not among the names and is left out; its split with b then has one child and gives
    // way. The empty model offers no nodes to match.
    const LayoutModel restored = LayoutModel::fromState(model.toState(), LayoutModel(), {"b", "a", "unmentioned"});
    // A known name the state lacks stays, closed, with the last docked area.
    QCOMPARE(describe(restored), QStringLiteral("H([a] [b unmentioned-])"));
    QVERIFY(restored.unplaced.isEmpty());
    QCOMPARE(restored.checkInvariants(), QStringList());
    // An undo step naming a dock widget deleted since leaves it out.
    const LayoutModel fitted = model.fittedTo({"a", "gone"});
    // Without b, the vertical split gives way to the area of "gone", which is a known name this
    // time.
    QCOMPARE(describe(fitted), QStringLiteral("H([a] [gone])"));
    QCOMPARE(fitted.checkInvariants(), QStringList());
}

void TestLayoutModel::renameFollowsASideBar() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R"));
    QVERIFY(model.apply(op::Pin{{"b"}, SideBarLocation::Right, 200}).applied());
    QVERIFY(model.apply(op::Rename{"b", "z"}).applied());
    QCOMPARE(model.sideBarOf("z"), std::optional<SideBarLocation>(SideBarLocation::Right));
    // The old name must leave the side bar too, or the dock widget would be found there twice.
    QVERIFY(!model.sideBarOf("b"));
    // Its new name is taken from then on.
    QVERIFY(!model.apply(op::Rename{"a", "z"}).applied());
}

void TestLayoutModel::looksLikeComparesWhatIsSeen() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R; add c B@b; float c"));
    // Restored into an empty model, every node has another id; the places
    // floated dock widgets go back to are not saved.
    const LayoutModel restored = LayoutModel::fromState(model.toState(), LayoutModel(), model.names());
    QVERIFY(restored != model);
    QVERIFY(restored.looksLike(model));
    LayoutModel resized = model;
    // Sizes count as seen, here three to one, and so does a window's geometry, as the move below
    // shows. Each is changed on its own copy, so one difference cannot hide the other.
    QVERIFY(resized.apply(op::Resize{resized.root->id, {150, 50}}).applied());
    QVERIFY(!resized.looksLike(model));
    LayoutModel moved = model;
    QVERIFY(moved.apply(op::MoveWindow{moved.windows.front().id, QRect(1, 2, 300, 200)}).applied());
    QVERIFY(!moved.looksLike(model));
}

// Each row picks a step that changes the trees in another way, such as a node going a level
// deeper, a split vanishing, or nodes passing between a window and the docked tree. These are the
// moments when an index can go stale.
void TestLayoutModel::lookupsFollowEveryCopy_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");

    // clang-format off
    QTest::newRow("a tab closed") << "add a; add b R; add c B@b" << "close c";
    QTest::newRow("a split made around the target") << "add a; add b R" << "add c B@b";
    QTest::newRow("a split made around the root") << "add a; add b R" << "add c T";
    QTest::newRow("an area taken, its split gives way") << "add a; add b R; add c B@b; add d R" << "remove c";
    // Two levels go at once: the vertical split gives way, and the horizontal one that was in it
    // merges into the root.
    QTest::newRow("a split merged into its parent") << "add a; add b R; add c B@b; add d R@c" << "remove b";
    QTest::newRow("an area floated") << "add a; add b R; add c B@b" << "floatarea c";
    QTest::newRow("a window docked back") << "add a; add b R; add c B@b; floatarea c; add d R@c" << "backwindow c";
    QTest::newRow("a window dropped beside") << "add a; add b R; float b; add c B@b" << "dropwindow b L@a";
    QTest::newRow("a window dropped as tabs") << "add a; add b R; float b; add c B@b" << "dropwindow b C@a";
    // c is the only docked area, as a and b share a window, so pinning it empties the docked tree.
    QTest::newRow("the last docked area pinned") << "add a; float a; add b C@a; add c R" << "pin c L";
    // clang-format on
}

void TestLayoutModel::lookupsFollowEveryCopy() {
    QFETCH(QString, setup);
    QFETCH(QString, step);
    LayoutModel model;
    QCOMPARE(run(model, setup), QString());
    // Copies share the index: a preview edited first, and a copy kept
    // while the model goes on, each answer for their own layout.
    const LayoutModel kept = model;
    // Edited before the model is, so an index shared with it would be spoiled by the time the
    // model takes the same step.
    LayoutModel preview = model;
    QCOMPARE(run(preview, step), QString());
    QCOMPARE(lookupFaults(preview), QStringList());
    const ApplyResult result = model.apply(operationFor(model, step));
    QVERIFY2(result.applied(), qPrintable(result.refusal));
    QCOMPARE(lookupFaults(model), QStringList());
    QCOMPARE(lookupFaults(kept), QStringList());
    QCOMPARE(lookupFaults(result.before), QStringList());
    QCOMPARE(lookupFaults(preview), QStringList());

    // Undone, redone, then changed again, and restored.
    const LayoutModel after = model;
    // Undo and redo swap in whole models, whose lookups must answer for the nodes now in place and
    // not for those they replaced.
    QVERIFY(model.apply(op::Replace{result.before}).applied());
    QCOMPARE(lookupFaults(model), QStringList());
    QVERIFY(model.apply(op::Replace{after}).applied());
    QCOMPARE(lookupFaults(model), QStringList());
    QCOMPARE(run(model, QStringLiteral("add e B@a; close a")), QString());
    QCOMPARE(lookupFaults(model), QStringList());
    QCOMPARE(lookupFaults(after), QStringList());
    // Ids are matched against the model as changed since, while the layout comes from the older
    // copy. The step then has to work on the restored model too, although the places to go back to
    // are not part of a saved state.
    const LayoutModel restored = LayoutModel::fromState(kept.toState(), model, kept.names());
    QCOMPARE(lookupFaults(restored), QStringList());
    model = restored;
    QCOMPARE(run(model, step), QString());
    QCOMPARE(lookupFaults(model), QStringList());
}

void TestLayoutModel::refusalAfterAnEditKeepsTheLookups() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R"));
    const LayoutModel before = model;
    // The dock widget is taken from its area before the unknown container
    // refuses the drop.
    const ApplyResult result =
        model.apply(op::Drop{op::Drop::Source::DockWidget, {"a"}, "a", 0, 9999, 0, LeftDockWidgetArea, -1});
    QVERIFY(!result.applied());
    QVERIFY(model == before);
    QCOMPARE(lookupFaults(model), QStringList());
    // A further edit shows that a is still usable as a target, and that the refused drop left no
    // half-made entry behind.
    QCOMPARE(run(model, QStringLiteral("add c B@a")), QString());
    QCOMPARE(describe(model), QStringLiteral("H(V([a] [c]) [b])"));
    QCOMPARE(lookupFaults(model), QStringList());
}

void TestLayoutModel::operationsStopAtTheDepthBound() {
    LayoutModel model;
    run(model, QStringLiteral("add p0"));
    // Each area split off the last one, across the split before: one level more each time.
    QString refusal;
    int added = 0;
    // The limit of twice the bound ends the loop even if nothing is ever refused; the refusal is
    // then empty and the check after the loop fails.
    while (refusal.isEmpty() && added < 2 * LayoutModel::maxDepth()) {
        // The sides alternate, B first: p1 goes below p0, p2 to the right of p1, giving V([p0]
        // H([p1] [p2])). Using the same side twice would add a sibling and no level.
        const QString step = QStringLiteral("add p%1 %2@p%3").arg(added + 1).arg(added % 2 ? 'R' : 'B').arg(added);
        const LayoutModel before = model;
        refusal = run(model, step);
        if (!refusal.isEmpty())
            QVERIFY(model == before);
        else
            ++added;
    }
    QVERIFY2(refusal.contains(QStringLiteral("deeper")), qPrintable(refusal));
    // The depth is exactly the bound: the last step that fitted reached it, and only the next was
    // refused.
    QCOMPARE(depthOf(*model.root), LayoutModel::maxDepth());
    QCOMPARE(lookupFaults(model), QStringList());
    // Taking the deepest area away makes room for one again.
    QCOMPARE(run(model, QStringLiteral("remove p%1; add q B@p%2").arg(added).arg(added - 1)), QString());
    // Removing the last area dissolves its split, one level less, and q adds that level again. It
    // is placed with B, which makes a new split only if the removed area was also added with B;
    // that is so when the bound is even. With an odd one, q would join the vertical split already
    // there.
    QCOMPARE(depthOf(*model.root), LayoutModel::maxDepth());
}

// Operations keep the invariants, so each fault is made by writing to the nodes of a copy
// directly. The layout is H([a] V([b] [c])). The messages are joined and searched for a few words,
// so a fault may cause further messages without failing the test.
void TestLayoutModel::invariantsNameEachFault() {
    LayoutModel model;
    run(model, QStringLiteral("add a; add b R; add c B@b"));
    QCOMPARE(model.checkInvariants(), QStringList());
    LayoutModel twice = model;
    twice.unplaced << QStringLiteral("a");
    QVERIFY(twice.checkInvariants().join(" ").contains("two places"));
    LayoutModel lonely = model;
    lonely.root->children.pop_back();
    // The size goes along with the child, so that the number of sizes still matches and the lone
    // child is the fault left to find.
    lonely.root->sizes.removeLast();
    QVERIFY(lonely.checkInvariants().join(" ").contains("fewer than two"));
    LayoutModel nested = model;
    // The second child is the vertical split of b and c; turned horizontal, it runs the same way
    // as its parent, which normalising would have merged.
    nested.root->children[1].orientation = Qt::Horizontal;
    QVERIFY(nested.checkInvariants().join(" ").contains("orientation"));
    LayoutModel zero = model;
    zero.root->sizes[0] = 0;
    QVERIFY(zero.checkInvariants().join(" ").contains("not positive"));
    LayoutModel sameId = model;
    sameId.root->children[0].id = sameId.root->id;
    QVERIFY(sameId.checkInvariants().join(" ").contains("twice"));
    LayoutModel empty = model;
    empty.root->children[0].tabs.clear();
    QVERIFY(empty.checkInvariants().join(" ").contains("empty"));
}

void TestLayoutModel::floatingGeometryRemembered_data() {
    QTest::addColumn<QString>("setup"); // b floats, and its window is moved; a last "back" runs after the move
    QTest::addColumn<QString>("step");
    // The names expected to have a remembered geometry after the step, sorted, as the test sorts
    // what it finds.
    QTest::addColumn<QStringList>("remembered");

    QTest::newRow("docked back") << "add a; add b R; float b" << "back b" << QStringList{"b"};
    // The window held both, so both remember its geometry.
    QTest::newRow("window docked back") << "add a; add b R; add c C@b; floatarea b" << "backwindow b"
                                        << QStringList{"b", "c"};
    QTest::newRow("window dropped") << "add a; add b R; float b" << "dropwindow b C@a" << QStringList{"b"};
    // Only the tab that leaves is remembered; b is still in the window.
    QTest::newRow("a tab out of a window, the other stays") << "add a; add b R; float b; add c C@b"
                                                             << "drop c R@a" << QStringList{"c"};
    QTest::newRow("added to the docked tree") << "add a; add b R; float b" << "add b L" << QStringList{"b"};
    // Nothing leaves the window, so nothing is remembered yet: the memory is written on the way
    // out, not when the window moves.
    QTest::newRow("a change inside the window") << "add a; add b R; float b; add c C@b" << "tab c 0"
                                                << QStringList{};
    QTest::newRow("renamed, the memory follows")
        << "add a; add b R; float b; back b" << "rename b z" << QStringList{"z"};
    QTest::newRow("removed, it is forgotten") << "add a; add b R; float b; back b" << "remove b" << QStringList{};
}

void TestLayoutModel::floatingGeometryRemembered() {
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(QStringList, remembered);
    // Unlike the geometry operationFor floats with, so finding it proves that the moved window was
    // remembered and not the first one.
    const QRect moved(333, 222, 444, 111);
    QStringList steps = setup.split(QLatin1Char(';'));
    // A final "back b" is held over until the window has been moved, since after it there would be
    // no window to move. For other rows this stays empty, and running it does nothing.
    const QString backAfterMove = steps.last().trimmed().startsWith(QLatin1String("back")) ? steps.takeLast() : QString();
    LayoutModel model;
    QCOMPARE(run(model, steps.join(QLatin1Char(';'))), QString());
    QVERIFY(model.apply(op::MoveWindow{model.locate("b")->container, moved}).applied());
    QCOMPARE(run(model, backAfterMove), QString());
    const LayoutModel before = model;
    const ApplyResult result = model.apply(operationFor(model, step));
    QVERIFY2(result.applied(), qPrintable(result.refusal));

    // Sorted so that the order in which the keys come out does not matter.
    QStringList names = model.floatingGeometries.keys();
    names.sort();
    QCOMPARE(names, remembered);
    // The lookup is given "x" first, which has no geometry, so it must pass on to the next name to
    // find one.
    for (const QString& name : remembered)
        QCOMPARE(model.lastFloatingGeometry({QStringLiteral("x"), name}), std::optional<QRect>(moved));
    // Undone, the memory is the one before.
    QVERIFY(model.apply(op::Replace{result.before}).applied());
    QVERIFY(model == before);
}

// Runs without an application object, which is enough as the model needs no widgets or event loop.
QTEST_APPLESS_MAIN(TestLayoutModel)
#include "tst_layoutmodel.moc"
