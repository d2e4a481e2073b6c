// Placement, removal and ownership rules of the dock manager, driven through
// its public API on a shown main window.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace mvx;
using LayoutDescription::describeAreaOrder;
using LayoutDescription::describeTree;

// Most cases build a small layout from a short step text, act on the manager, then compare the
// resulting tree with an expected string. In those strings H is a splitter with its children side
// by side, V one with its children stacked, square brackets hold the tabs of one area in order,
// and "-" is a layout without areas. A slot ending in _data fills a table, and the slot it is
// named after runs once for each row. Every case makes its own objects, so cases can run alone or
// in a different order.
class TestDockManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void newDockWidgetIsCurrentAndOpen();
    void removeAndTidy_data();
    void removeAndTidy();
    void reAddAfterRemove();
    void refusedAdds_data();
    void refusedAdds();
    void movingBetweenManagers();
    void deletingDockWidgetDirectly_data();
    void deletingDockWidgetDirectly();
    void deletingManagerDeletesEverything();
    void nestedManagers();
    void managerParents();
    void setWidgetModes_data();
    void setWidgetModes();
    void equalSplitOnInsertion();
    void splitterResizeFollowsFlag_data();
    void splitterResizeFollowsFlag();
    void areaUnderAPoint_data();
    void areaUnderAPoint();
};

// A step reads as panel, side, then an optional target and tab index: "c C@a#0" puts c in the
// center of the area holding a, as its first tab. The tree column shows the nesting, the areaOrder
// column the same areas flattened in the order of their index.
void TestDockManager::placement_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("areaOrder");

    // clang-format off
    QTest::newRow("first area") << "a C" << "[a]" << "[a]";
    // With no other area there is nothing to split, so the side makes no difference to the result.
    QTest::newRow("first area by edge") << "a L" << "[a]" << "[a]";
    QTest::newRow("left") << "a C; b L" << "H([b] [a])" << "[b] [a]";
    QTest::newRow("right") << "a C; b R" << "H([a] [b])" << "[a] [b]";
    QTest::newRow("top") << "a C; b T" << "V([b] [a])" << "[b] [a]";
    QTest::newRow("bottom") << "a C; b B" << "V([a] [b])" << "[a] [b]";
    // Without a target, center adds a tab to an area that is already there instead of making a new
    // one; here c goes to b, not to a.
    QTest::newRow("center joins last area") << "a C; b R; c C" << "H([a] [b c])" << "[a] [b c]";
    // Without a target, an edge means the edge of the whole container: the old root H becomes the
    // first child of a new V, and c runs below both a and b.
    QTest::newRow("edge spans the container") << "a C; b R; c B" << "V(H([a] [b]) [c])" << "[a] [b] [c]";
    // The root already runs sideways, so c is inserted at its start. Wrapping it again would give
    // a needless H([c] H([a] [b])).
    QTest::newRow("same edge direction appends") << "a C; b R; c L" << "H([c] [a] [b])" << "[c] [a] [b]";
    // Splitting across the direction of the parent puts a V in the place a had, so b keeps its
    // full height.
    QTest::newRow("split target below") << "a C; b R; c B@a" << "H(V([a] [c]) [b])" << "[a] [c] [b]";
    QTest::newRow("split target above") << "a C; b R; c T@b" << "H([a] V([c] [b]))" << "[a] [c] [b]";
    // Splitting along the direction of the parent adds no level: c becomes a sibling right after
    // its target, not the last child.
    QTest::newRow("split target right") << "a C; b R; c R@a" << "H([a] [c] [b])" << "[a] [c] [b]";
    QTest::newRow("split target left") << "a C; b R; c L@b" << "H([a] [c] [b])" << "[a] [c] [b]";
    QTest::newRow("tab into target") << "a C; b R; c C@a" << "H([a c] [b])" << "[a c] [b]";
    QTest::newRow("tab at index") << "a C; b C@a; c C@a#0" << "[c a b]" << "[c a b]";
    // The area holds one tab when b comes with index 7, so the index is cut back to the end.
    QTest::newRow("tab index past end") << "a C; b C@a#7" << "[a b]" << "[a b]";
    // Step by step: H([a] [b]), then c below b gives H([a] V([b] [c])), d left of c turns [c] into
    // H([d] [c]), and e above a turns [a] into V([e] [a]).
    QTest::newRow("deep nesting") << "a C; b R@a; c B@b; d L@c; e T@a" << "H(V([e] [a]) V([b] H([d] [c])))"
        << "[e] [a] [b] [d] [c]";
    // Before the last step the tree is V(H([a] [b]) [c]). Taking a out leaves b alone in the inner
    // H, which has to collapse before the expected V remains.
    QTest::newRow("existing widget moves") << "a C; b R; c B; a C@c" << "V([b] [c a])" << "[b] [c a]";
    // The index counts the tabs left once a is taken out: with only b remaining, 1 is the end.
    // Counted with a still in place, it would leave the order at [a b].
    QTest::newRow("own area by center moves tab") << "a C; b C@a; a C@a#1" << "[b a]" << "[b a]";
    // The target area is the one that b alone fills, so moving b out first would empty the very
    // area it is to be placed beside. The layout must come through unchanged.
    QTest::newRow("own single area by side stays") << "a C; b R; b B@b"
                                                   // clang-format on
                                                   << "H([a] [b])"
                                                   << "[a] [b]";
}

void TestDockManager::placement() {
    QFETCH(QString, steps);
    QFETCH(QString, tree);
    QFETCH(QString, areaOrder);
    DockFixture w;
    w.place(steps);
    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(describeAreaOrder(w.manager), areaOrder);
    // Valid indexes run from 0 to the count minus one. The first index past the end and a negative
    // one must both give null.
    QCOMPARE(w.manager->dockArea(w.manager->dockAreaCount()), nullptr);
    QCOMPARE(w.manager->dockArea(-1), nullptr);
    // Every area is shown and fills part of the window.
    for (int i = 0; i < w.manager->dockAreaCount(); ++i) {
        QVERIFY(w.manager->dockArea(i)->isVisible());
        QVERIFY(w.manager->dockArea(i)->width() > 0);
    }
}

void TestDockManager::newDockWidgetIsCurrentAndOpen() {
    DockFixture w;
    CDockWidget* a = w.panel(QStringLiteral("a"));
    // The spy starts before either panel is added and b is created while it listens, so the count
    // of 2 below also shows that creating a panel does not emit the signal.
    QSignalSpy added(w.manager, &CDockManager::dockWidgetAdded);
    QVERIFY(a->isClosed());
    QVERIFY(!a->toggleViewAction()->isChecked());
    // The panel knows its manager from creation on, even though the map lists it only once it is
    // added.
    QCOMPARE(a->dockManager(), w.manager);
    QVERIFY(w.manager->dockWidgetsMap().isEmpty()); // created, not yet added

    CDockAreaWidget* area = w.manager->addDockWidget(CenterDockWidgetArea, a);
    CDockWidget* b = w.panel(QStringLiteral("b"));
    // Adding to the center of a given area returns that same area, so callers can chain tabs onto
    // the returned pointer.
    QCOMPARE(w.manager->addDockWidget(CenterDockWidgetArea, b, area), area);
    QCOMPARE(added.count(), 2);
    QCOMPARE(area->currentDockWidget(), b);
    QVERIFY(b->isVisible());
    // Hidden and closed are different states: a is covered by the current tab b, yet it stays open
    // and its toggle action stays checked.
    QVERIFY(!a->isVisible());
    QVERIFY(!a->isClosed());
    QVERIFY(a->toggleViewAction()->isChecked());
    QCOMPARE(w.manager->dockWidgetsMap().keys(), QStringList({"a", "b"}));
    QCOMPARE(w.manager->findDockWidget("b"), b);
    QCOMPARE(w.manager->findDockWidget("B"), nullptr);
    QCOMPARE(area->dockWidgets(), QList<CDockWidget*>({a, b}));
    QCOMPARE(w.manager->dockWidgets(), QList<CDockWidget*>({a, b}));
}

// The removed column lists names separated by spaces, taken out in that order; the tree column is
// the layout after the last one.
void TestDockManager::removeAndTidy_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("tree");

    // clang-format off
    QTest::newRow("tab leaves area") << "a C; b C@a" << "a" << "[b]";
    QTest::newRow("last area") << "a C" << "a" << "-";
    QTest::newRow("splitter with one child collapses") << "a C; b R" << "b" << "[a]";
    // Removing c leaves the inner V with b as its only child, so b moves up into the place of that
    // V.
    QTest::newRow("inner splitter collapses") << "a C; b R; c B@b" << "c" << "H([a] [b])";
    // The start is H([a] V([b] H([c] [d]))). Without b the V collapses, which would leave an H
    // directly inside an H, so c and d move up into the outer one.
    QTest::newRow("same direction merges") << "a C; b R; c B@b; d R@c" << "b" << "H([a] [c] [d])";
    // The start is V([a] H([b] [c])). With a gone the root has one child left, and the inner H
    // becomes the new root.
    QTest::newRow("root splitter collapses") << "a C; b B; c R@b" << "a" << "H([b] [c])";
    QTest::newRow("many removed") << "a C; b R; c B@b; d L@c"
                                  // clang-format on
                                  << "a b c d"
                                  << "-";
}

void TestDockManager::removeAndTidy() {
    QFETCH(QString, steps);
    QFETCH(QString, removed);
    QFETCH(QString, tree);
    DockFixture w;
    w.place(steps);
    QSignalSpy aboutToBeRemoved(w.manager, &CDockManager::dockWidgetAboutToBeRemoved);
    // Removal hands the panel back without a parent, so the test has to own it. Each one is stored
    // before the checks, since a failing check returns from the function at once.
    std::vector<std::unique_ptr<CDockWidget>> taken;
    for (const QString& name : removed.split(QLatin1Char(' '))) {
        CDockWidget* dockWidget = w.manager->findDockWidget(name);
        w.manager->removeDockWidget(dockWidget);
        taken.emplace_back(dockWidget);
        // All links must be cut together: a panel that still named its old area or manager could
        // later reach into a layout it has left.
        QCOMPARE(dockWidget->parent(), nullptr);
        QCOMPARE(dockWidget->dockAreaWidget(), nullptr);
        QCOMPARE(dockWidget->dockManager(), nullptr);
        QVERIFY(!w.manager->dockWidgetsMap().contains(name));
        QVERIFY(dockWidget->widget()); // content untouched
    }
    QCOMPARE(aboutToBeRemoved.count(), taken.size());
    QCOMPARE(describeTree(w.manager), tree);
    // No empty splitter and none with a single child anywhere.
    for (const CDockSplitter* splitter : w.manager->findChildren<CDockSplitter*>())
        QVERIFY2(splitter->count() >= 2, qPrintable(describeTree(w.manager)));
    // Counts the areas in the object tree against those the manager lists. An emptied area that
    // stayed on as a child of the manager would make the first number larger.
    QCOMPARE(w.manager->findChildren<CDockAreaWidget*>().size(), w.manager->dockAreaCount());
}

void TestDockManager::reAddAfterRemove() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    CDockWidget* b = w.manager->findDockWidget(QStringLiteral("b"));
    // Kept to show further down that the panel returns with the same content object, not with a
    // new one.
    QLabel* content = qobject_cast<QLabel*>(b->widget());
    w.manager->removeDockWidget(b);
    w.manager->removeDockWidget(b); // a second removal changes nothing
    QVERIFY(b->isClosed());
    // Removal left the panel closed, and adding it opens it again without a separate call. The new
    // side also shows that the old place is not remembered.
    QVERIFY(w.manager->addDockWidget(TopDockWidgetArea, b));
    QCOMPARE(describeTree(w.manager), QStringLiteral("V([b] [a])"));
    QCOMPARE(b->widget(), content);
    QCOMPARE(b->dockManager(), w.manager);
    QVERIFY(!b->isClosed());
    QVERIFY(b->isVisible());
}

// Area codes are plain integers so that a row can carry values that name no single area. Each
// warning is only a fragment of the message to match.
void TestDockManager::refusedAdds_data() {
    QTest::addColumn<int>("areaCode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("foreignTarget");
    QTest::addColumn<QString>("warning");

    // clang-format off
    QTest::newRow("unknown area code") << 3 << "n" << false << "unknown dock widget area 3";
    QTest::newRow("no area") << 0 << "n" << false << "unknown dock widget area 0";
    // This constant combines the outer sides into one value, 15, and a panel can be placed on only
    // one side.
    QTest::newRow("area set") << int(OuterDockAreas) << "n" << false << "unknown dock widget area 15";
    // The layout built by the test already holds a panel named a, and the candidate is a different
    // object with the same name.
    QTest::newRow("name in use") << int(RightDockWidgetArea) << "a" << false
        << "already has a dock widget named \"a\"";
    QTest::newRow("no name") << int(RightDockWidgetArea) << "" << false << "needs an object name";
    QTest::newRow("target of another manager") << int(CenterDockWidgetArea) << "n" << true
        << "target area does not belong";
    // clang-format on
}

void TestDockManager::refusedAdds() {
    QFETCH(int, areaCode);
    QFETCH(QString, name);
    QFETCH(bool, foreignTarget);
    QFETCH(QString, warning);
    DockFixture w;
    DockFixture other;
    w.place(QStringLiteral("a C; b R"));
    other.place(QStringLiteral("x C"));
    const QString before = describeTree(w.manager);

    // Made without a manager or parent, so that after the refusal any link to a manager could only
    // come from the refused call.
    auto* candidate = new CDockWidget(name);
    CDockAreaWidget* target = foreignTarget ? other.manager->dockArea(0) : nullptr;
    // Has to be set up before the call that warns. It also makes the test fail if the warning does
    // not come, and the escaping makes quotes and other signs match literally.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QCOMPARE(w.manager->addDockWidget(DockWidgetArea(areaCode), candidate, target), nullptr);
    // A refusal must happen before anything is changed: both trees, the map and the candidate are
    // as they were.
    QCOMPARE(describeTree(w.manager), before);
    QCOMPARE(describeTree(other.manager), QStringLiteral("[x]"));
    QCOMPARE(w.manager->dockWidgetsMap().size(), 2);
    QCOMPARE(candidate->dockManager(), nullptr);
    // A refused add does not take ownership, so the caller still has to delete the panel.
    delete candidate;
}

void TestDockManager::movingBetweenManagers() {
    DockFixture first;
    DockFixture second;
    first.place(QStringLiteral("a C; b R"));
    second.place(QStringLiteral("x C"));
    CDockWidget* b = first.manager->findDockWidget(QStringLiteral("b"));
    QWidget* content = b->widget();

    // Added elsewhere without removing first: taken out of the old manager.
    QSignalSpy removed(first.manager, &CDockManager::dockWidgetRemoved);
    // The panel still belongs to the first manager here. The add itself takes it out there, which
    // the single removal signal and the collapsed tree [a] confirm.
    QVERIFY(second.manager->addDockWidget(CenterDockWidgetArea, b, second.manager->dockArea(0)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(describeTree(first.manager), QStringLiteral("[a]"));
    QCOMPARE(describeTree(second.manager), QStringLiteral("[x b]"));
    QCOMPARE(b->dockManager(), second.manager);
    QCOMPARE(b->widget(), content);
    QVERIFY(!first.manager->findDockWidget(QStringLiteral("b")));

    // And back the way the nested demo moves them.
    second.manager->removeDockWidget(b);
    QVERIFY(first.manager->addDockWidget(CenterDockWidgetArea, b, first.manager->dockArea(0)));
    QCOMPARE(describeTree(first.manager), QStringLiteral("[a b]"));
    QCOMPARE(describeTree(second.manager), QStringLiteral("[x]"));
    QVERIFY(b->isVisible());
}

void TestDockManager::deletingDockWidgetDirectly_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("tree");

    // clang-format off
    QTest::newRow("tab") << "a C; b C@a" << "b" << "[a]";
    // The panel added last is the current one, so deleting c also takes away the current tab and
    // the area has to choose another.
    QTest::newRow("current tab") << "a C; b C@a; c C@a" << "c" << "[a b]";
    QTest::newRow("whole area") << "a C; b R; c B@b" << "b" << "H([a] [c])";
    QTest::newRow("everything") << "a C; b R"
                                // clang-format on
                                << "a b"
                                << "-";
}

void TestDockManager::deletingDockWidgetDirectly() {
    QFETCH(QString, steps);
    QFETCH(QString, deleted);
    QFETCH(QString, tree);
    DockFixture w;
    w.place(steps);
    for (const QString& name : deleted.split(QLatin1Char(' '))) {
        CDockWidget* dockWidget = w.manager->findDockWidget(name);
        // A guarded pointer turns null when its object is destroyed; a plain one would dangle and
        // could not be tested after the deletion.
        QPointer<QWidget> content = dockWidget->widget();
        delete dockWidget;
        QVERIFY(!content); // the content went with it
        QVERIFY(!w.manager->findDockWidget(name));
    }
    QCOMPARE(describeTree(w.manager), tree);
    // The list and the map must drop a deleted panel together, or one of them would keep a pointer
    // to a dead object.
    QCOMPARE(w.manager->dockWidgets().size(), w.manager->dockWidgetsMap().size());
    // The remaining areas still work: tabs, menu and close button.
    if (CDockAreaWidget* area = w.manager->dockArea(0)) {
        // In the row that deletes c from [a b c], this means b takes over. When everything was
        // deleted there is no area 0 and the block is skipped.
        QCOMPARE(area->currentDockWidget(), area->dockWidgets().constLast());
        QVERIFY(area->currentDockWidget()->isVisible());
    }
    // Placing after the deletion still works.
    CDockWidget* fresh = w.panel(QStringLiteral("fresh"));
    QVERIFY(w.manager->addDockWidget(CenterDockWidgetArea, fresh));
    QVERIFY(fresh->isVisible());
}

// Builds its window by hand because deleting it is the step under test. The four panels cover the
// states a panel can be in here: docked, floating, closed, and created but not added.
void TestDockManager::deletingManagerDeletesEverything() {
    auto* window = new QMainWindow;
    auto* manager = new CDockManager(window);
    window->show();
    CDockWidget* docked = manager->createDockWidget(QStringLiteral("docked"));
    manager->addDockWidget(LeftDockWidgetArea, docked);
    CDockWidget* floating = manager->createDockWidget(QStringLiteral("floating"));
    manager->addDockWidget(RightDockWidgetArea, floating);
    floating->setFloating(true);
    CDockWidget* closed = manager->createDockWidget(QStringLiteral("closed"));
    manager->addDockWidget(RightDockWidgetArea, closed);
    closed->toggleView(false);
    // The map does not list this panel, so a cleanup that walked only the map would leave it
    // behind.
    CDockWidget* neverAdded = manager->createDockWidget(QStringLiteral("neverAdded"));

    QList<QPointer<QObject>> watched{docked, floating, closed, neverAdded, floating->floatingDockContainer()};
    // Without this check a missing floating container would put a null pointer in the list from
    // the start, and the loop at the end would pass on it without testing anything.
    QVERIFY(floating->floatingDockContainer());
    delete window;
    for (const QPointer<QObject>& object : watched)
        QVERIFY(!object);
}

void TestDockManager::nestedManagers() {
    // A manager inside a dock widget of another, and its dock widget moved
    // out and back: the pattern of the nested docking demo.
    DockFixture w;
    w.place(QStringLiteral("a C"));
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    // The parent is a plain widget, not a main window, so the manager has to be put into a layout
    // by its creator.
    auto* inner = new CDockManager(group);
    layout->addWidget(inner);
    CDockWidget* host = w.manager->createDockWidget(QStringLiteral("group"));
    host->setWidget(group);
    w.manager->addDockWidget(RightDockWidgetArea, host);
    CDockWidget* innerPanel = inner->createDockWidget(QStringLiteral("inner"));
    innerPanel->setWidget(new QTextEdit);
    inner->addDockWidget(CenterDockWidgetArea, innerPanel);
    // Visible only if both levels work: the host must be shown in the outer manager and the panel
    // in the inner one.
    QVERIFY(innerPanel->isVisible());

    // Moving the panel out to the outer manager, then the host back in.
    inner->removeDockWidget(innerPanel);
    // An emptied manager stays usable as an object with no areas, which the next check relies on.
    QVERIFY(w.manager->addDockWidget(CenterDockWidgetArea, innerPanel, w.manager->dockArea(0)));
    QCOMPARE(inner->dockAreaCount(), 0);

    // The host may not go into the manager it holds.
    w.manager->removeDockWidget(host);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("holds this dock manager"));
    // The host contains the group widget, which contains the inner manager. Accepting the host
    // would make that manager its own ancestor.
    QCOMPARE(inner->addDockWidget(CenterDockWidgetArea, host), nullptr);
    // The refused host is still intact and can go back into the outer manager.
    QVERIFY(w.manager->addDockWidget(BottomDockWidgetArea, host));

    // Deleting the host deletes the inner manager with it, leaving the outer whole.
    QPointer<CDockManager> innerGuard(inner);
    delete host;
    QVERIFY(!innerGuard);
    // The panel named inner had moved to the outer manager earlier, so deleting its former manager
    // does not touch it. The host's own area is gone from the tree.
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a inner]"));
}

void TestDockManager::managerParents() {
    QMainWindow window;
    QPointer<QWidget> formCentral = new QWidget(&window);
    window.setCentralWidget(formCentral);
    auto* central = new CDockManager(&window);
    // With a main window as parent, the constructor makes the manager the central widget by
    // itself; no call to setCentralWidget() is needed.
    QCOMPARE(window.centralWidget(), central);
    QVERIFY(formCentral); // the window's earlier central widget is kept, hidden
    QVERIFY(formCentral->isHidden());

    QWidget plain;
    auto* layout = new QVBoxLayout(&plain);
    auto* child = new CDockManager(&plain);
    layout->addWidget(child);
    // With any other widget as parent the manager is an ordinary child, neither a window of its
    // own nor moved elsewhere.
    QCOMPARE(child->parentWidget(), &plain);
    QVERIFY(!child->isWindow());
    // inherits() compares class names from the meta-object, so the namespace is part of the
    // string.
    QVERIFY(child->inherits("mvx::CDockContainerWidget"));
    QVERIFY(child->inherits("QFrame"));
}

void TestDockManager::setWidgetModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contentIsScrollArea");
    QTest::addColumn<bool>("wrapped");

    // clang-format off
    QTest::newRow("auto wraps a plain widget") << int(CDockWidget::AutoScrollArea) << false << true;
    QTest::newRow("auto keeps a scroll area") << int(CDockWidget::AutoScrollArea) << true << false;
    QTest::newRow("force wraps a scroll area") << int(CDockWidget::ForceScrollArea) << true << true;
    QTest::newRow("never wraps") << int(CDockWidget::ForceNoScrollArea) << false << false;
    // clang-format on
}

void TestDockManager::setWidgetModes() {
    QFETCH(int, mode);
    QFETCH(bool, contentIsScrollArea);
    QFETCH(bool, wrapped);
    // Needs no manager: holding and wrapping content is the work of the dock widget alone.
    CDockWidget dockWidget(QStringLiteral("w"));
    // The two pointer types have no common type of their own, so one branch is cast to the base
    // class to let the conditional compile.
    QWidget* content =
        contentIsScrollArea ? static_cast<QWidget*>(new QTextEdit) : new QLabel(QStringLiteral("x"));
    dockWidget.setWidget(content, CDockWidget::eInsertMode(mode));
    // Whether wrapped or not, widget() returns the content itself and not the scroll area around
    // it.
    QCOMPARE(dockWidget.widget(), content);
    // A scroll area holds its content inside a viewport, so the wrapper is two parents up.
    // Unwrapped content sits directly in the dock widget, whose own parent is null here, and the
    // cast gives null.
    auto* wrapper = qobject_cast<QScrollArea*>(
        content->parentWidget() ? content->parentWidget()->parentWidget() : nullptr);
    QCOMPARE(wrapper != nullptr && wrapper->widget() == content, wrapped);
    QCOMPARE(content->parentWidget() == &dockWidget, !wrapped);

    // Taking the content out passes ownership to the caller, hence the smart pointer.
    std::unique_ptr<QWidget> taken(dockWidget.takeWidget());
    QCOMPARE(taken.get(), content);
    QCOMPARE(content->parentWidget(), nullptr);
    QCOMPARE(dockWidget.widget(), nullptr);
    // The wrapper must not stay behind empty. The text edit used as content is no QScrollArea, so
    // it could not be mistaken for a wrapper.
    QVERIFY(dockWidget.findChildren<QScrollArea*>().isEmpty());
}

void TestDockManager::equalSplitOnInsertion() {
    DockFixture w(CDockManager::DefaultConfig | CDockManager::EqualSplitOnInsertion);
    // Each panel goes to the right of the one before, along the same direction, so all four end up
    // as children of one root splitter.
    w.place(QStringLiteral("a C; b R; c R@b; d R@c"));
    auto* splitter = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    QVERIFY(splitter);
    const QList<int> sizes = splitter->sizes();
    QCOMPARE(sizes.size(), 4);
    // A width that does not divide evenly leaves single pixels over: 801 shared by four gives one
    // 201 and three of 200.
    for (int size : sizes)
        QVERIFY2(qAbs(size - sizes.first()) <= 1, qPrintable(QString::number(size)));
}

void TestDockManager::splitterResizeFollowsFlag_data() {
    QTest::addColumn<bool>("opaque");
    // clang-format off
    QTest::newRow("live") << true;
    QTest::newRow("rubber band") << false;
    // clang-format on
}

void TestDockManager::splitterResizeFollowsFlag() {
    QFETCH(bool, opaque);
    CDockManager::ConfigFlags flags = CDockManager::DefaultConfig;
    // Sets or clears the flag explicitly, so both rows hold whatever the default configuration
    // contains.
    flags.setFlag(CDockManager::OpaqueSplitterResize, opaque);
    DockFixture w(flags);
    // Gives H([a] V([b] [c])), so the flag is checked on the root splitter and on the one made
    // later by splitting an area.
    w.place(QStringLiteral("a C; b R; c B@b"));
    const QList<CDockSplitter*> splitters = w.manager->findChildren<CDockSplitter*>();
    QCOMPARE(splitters.size(), 2);
    for (const CDockSplitter* splitter : splitters)
        QCOMPARE(splitter->opaqueResize(), opaque);
}

void TestDockManager::areaUnderAPoint_data() {
    // Where in the area holding b the point lies, as fractions of its size.
    QTest::addColumn<QPointF>("where");
    // Apart from the middle, each point lies 0.05 or 0.1 of the size from one edge and at least
    // 0.4 from the others, so the expected side is clear.
    QTest::addColumn<int>("side");

    // clang-format off
    QTest::newRow("middle") << QPointF(0.5, 0.5) << int(CenterDockWidgetArea);
    QTest::newRow("left edge") << QPointF(0.05, 0.5) << int(LeftDockWidgetArea);
    QTest::newRow("right edge") << QPointF(0.95, 0.45) << int(RightDockWidgetArea);
    QTest::newRow("top edge") << QPointF(0.5, 0.1) << int(TopDockWidgetArea);
    QTest::newRow("bottom edge") << QPointF(0.4, 0.9) << int(BottomDockWidgetArea);
    // clang-format on
}

void TestDockManager::areaUnderAPoint() {
    QFETCH(QPointF, where);
    QFETCH(int, side);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    CDockAreaWidget* area = w.dockWidget("b")->dockAreaWidget();
    // Scales the fractions to pixels, rounding down: 0.05 of a width of 400 is 20. Fractions below
    // 1 keep the point inside the area.
    const QPoint local(int(where.x() * area->width()), int(where.y() * area->height()));
    // The manager and the area both take global positions, which lets the same point be put to
    // different areas.
    const QPoint global = area->mapToGlobal(local);
    QCOMPARE(w.manager->dockAreaAt(global), area);
    QCOMPARE(int(area->areaSideAt(global)), side);
    // An area names a side only for points within itself; for a point over b, the area of a
    // answers that there is none.
    QCOMPARE(int(w.dockWidget("a")->dockAreaWidget()->areaSideAt(global)), int(NoDockWidgetArea));
    // Five pixels above and left of the manager's corner lies outside it, so there is no area to
    // find.
    QCOMPARE(w.manager->dockAreaAt(w.manager->mapToGlobal(QPoint(-5, -5))), nullptr);
}

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file is included after it because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestDockManager)
#include "tst_dockmanager.moc"
