/*
 * Checks how a PerspectivesManager records, lists and reopens arrangements of nested dock groups.
 * The tests follow one path: record the arrangement with addPerspective, note the expected group
 * lists or layouts, disturb the tree, then call openPerspective and compare. Small cases use
 * SmallTree, where the test picks the folder and whether group editing is allowed; the rest use
 * MainWindow and the manager its root group hands out. The expected values have to be taken before
 * the tree is disturbed, since they stand for what was recorded.
 */
#include "DialogScript.h"
#include "PerspectiveTestTree.h"
#include "PerspectivesManager.h"
#include "TemporaryWorkingDirectory.h"

#include <qtmorvex/DockAreaWidget.h>

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <functional>
#include <memory>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;
using QtMvxUtl::PerspectivesManager;

namespace {

using Rearrangement = std::function<void(DockInDockWidget&)>;

// The capital matters: openingSignalsAroundTheChanges opens "p" and expects that nothing happens.
const QString perspective = QStringLiteral("P");

// A window whose folder is switched off or on, with one group and panel, so
// that a test can choose what the top-level group allows.
struct SmallTree {
    SmallTree(const QString& folder, bool groupEditingAllowed)
        : perspectives(folder), root(nullptr, groupEditingAllowed, &perspectives) {
        mvx::CDockAreaWidget* area = root.addPanel(new QLabel, QStringLiteral("Panel"), nullptr);
        group = root.addChildGroup(QStringLiteral("Group"), area);
        group->addPanel(new QLabel, QStringLiteral("Inner"), nullptr);
    }

    // Declared before root because root's constructor receives its address. Members are built in
    // this order and destroyed in reverse, so the manager also outlives the tree that points to
    // it.
    PerspectivesManager perspectives;
    DockInDockWidget root;
    DockInDockWidget* group = nullptr;
};

} // namespace

// Lets a Rearrangement travel through a test data column, which stores its values by meta type.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Rearrangement)

class TestPerspectivesManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no row sees files left by another.
    void init();
    void cleanup();

    void emptyFolderSwitchesEverythingOff();
    void namesAreListedCaseSensitively();
    void openingSignalsAroundTheChanges();
    // Qt Test pairs a slot with the one of the same name plus _data: the _data slot fills the
    // table, then the test runs once per row.
    void openingRestoresArrangement_data();
    void openingRestoresArrangement();
    void openingSwitchesNoTabOnTheWay();
    void openingUndoesGroupNestedInItsChild_data();
    void openingUndoesGroupNestedInItsChild();
    void openingReachesRecordedTree_data();
    void openingReachesRecordedTree();
    void openingWithoutGroupEditingKeepsGroups();
    void openingKeepsFloatingGroups_data();
    void openingKeepsFloatingGroups();

private:
    std::unique_ptr<TemporaryWorkingDirectory> m_directory;
};

void TestPerspectivesManager::init() {
    m_directory = std::make_unique<TemporaryWorkingDirectory>();
}

void TestPerspectivesManager::cleanup() {
    m_directory.reset();
}

// With the folder switched off, loading and adding still announce a list change, but nothing is
// listed, opened or written.
void TestPerspectivesManager::emptyFolderSwitchesEverythingOff() {
    {
        SmallTree tree(QString(), true);
        QSignalSpy listChanged(&tree.perspectives, SIGNAL(perspectivesListChanged()));
        QSignalSpy opening(&tree.perspectives, SIGNAL(openingPerspective()));
        QSignalSpy opened(&tree.perspectives, SIGNAL(openedPerspective()));
        tree.perspectives.loadPerspectives();
        tree.perspectives.addPerspective(perspective, tree.root);
        // One signal comes from loadPerspectives and one from addPerspective, although the list
        // stays empty.
        QCOMPARE(listChanged.count(), 2);
        QVERIFY(tree.perspectives.perspectiveNames().isEmpty());

        // Without this change, an opening that wrongly took place could leave the tree looking the
        // same and go unnoticed.
        tree.root.dissolveGroup(tree.group);
        const GroupLists before = groupListsOf(tree.root);
        tree.perspectives.openPerspective(perspective, tree.root);
        QCOMPARE(groupListsOf(tree.root), before);
        QCOMPARE(opening.count() + opened.count(), 0);
        tree.perspectives.savePerspectives();
        // Still 2, so neither opening nor saving announced a list change.
        QCOMPARE(listChanged.count(), 2);
    }
    // Looked at only after the block has destroyed the tree, so that files written during
    // destruction would show up too. Hidden entries count as well.
    QCOMPARE(QDir(m_directory->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Signals are counted per call, not per actual change. Four additions give 4 although the second
// "a" adds no new name, removing the unknown "c" and then "C" gives 6, and removing all gives 7.
// The expected order puts capitals before small letters: B, C, a.
void TestPerspectivesManager::namesAreListedCaseSensitively() {
    SmallTree tree(QStringLiteral("persist"), true);
    QSignalSpy listChanged(&tree.perspectives, SIGNAL(perspectivesListChanged()));
    for (const QString& name :
         {QStringLiteral("a"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("a")})
        tree.perspectives.addPerspective(name, tree.root);
    QCOMPARE(listChanged.count(), 4);
    QCOMPARE(tree.perspectives.perspectiveNames(),
             QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a")}));

    tree.perspectives.removePerspective(QStringLiteral("c"));
    tree.perspectives.removePerspective(QStringLiteral("C"));
    QCOMPARE(listChanged.count(), 6);
    QCOMPARE(tree.perspectives.perspectiveNames(), QStringList({QStringLiteral("B"), QStringLiteral("a")}));
    tree.perspectives.removeAllPerspectives();
    QCOMPARE(listChanged.count(), 7);
    QVERIFY(tree.perspectives.perspectiveNames().isEmpty());
}

// Pins down when the signals come: openingPerspective while the tree is still as the user left it,
// openedPerspective once the groups are back.
void TestPerspectivesManager::openingSignalsAroundTheChanges() {
    SmallTree tree(QStringLiteral("persist"), true);
    tree.perspectives.addPerspective(perspective, tree.root);
    tree.root.dissolveGroup(tree.group);

    QStringList events;
    // Notes the groups that exist at the moment of the signal, so the text shows the state of the
    // tree as well as the order of events.
    const auto record = [&](const QString& event) {
        events << event + ' ' + groupListsOf(tree.root).keys().join(',');
    };
    connect(&tree.perspectives, &PerspectivesManager::openingPerspective, this, [&] { record("opening"); });
    connect(&tree.perspectives, &PerspectivesManager::openedPerspective, this, [&] { record("opened"); });
    // Listened to only to show that opening emits no list change; a "list" entry would break the
    // comparison below.
    connect(&tree.perspectives, &PerspectivesManager::perspectivesListChanged, this, [&] { record("list"); });

    tree.perspectives.openPerspective(QStringLiteral("p"), tree.root);
    QCOMPARE(events, QStringList());
    tree.perspectives.openPerspective(perspective, tree.root);
    // Group was dissolved, so only Top is there at the first signal; by the second, Child-Group
    // exists again.
    QCOMPARE(events, QStringList({QStringLiteral("opening Top"), QStringLiteral("opened Child-Group,Top")}));
    QCOMPARE(tree.perspectives.perspectiveNames(), QStringList{perspective});
}

// Each row supplies one way to disturb the tree between recording and opening. An empty target
// name in moveInto means the top-level group.
void TestPerspectivesManager::openingRestoresArrangement_data() {
    QTest::addColumn<Rearrangement>("rearrange");
    QTest::newRow("unchanged") << Rearrangement([](DockInDockWidget&) {});
    QTest::newRow("panels moved") << Rearrangement([](DockInDockWidget& root) {
        moveInto(root, QStringLiteral("ZInner 0/0"), QString());
        moveInto(root, QStringLiteral("Top label 1"), QStringLiteral("SubGroup 1"));
    });
    QTest::newRow("group created and filled") << Rearrangement([](DockInDockWidget& root) {
        addGroup(root, QStringLiteral("Extra"));
        moveInto(root, QStringLiteral("Top label 2"), QStringLiteral("Extra"));
        moveInto(root, QStringLiteral("SubInner 1/1"), QStringLiteral("Extra"));
    });
    QTest::newRow("nested group dissolved")
        << Rearrangement([](DockInDockWidget& root) { dissolve(root, QStringLiteral("SubGroup 0")); });
    QTest::newRow("group with subgroup dissolved")
        << Rearrangement([](DockInDockWidget& root) { dissolve(root, QStringLiteral("Group 0")); });
    QTest::newRow("group moved into another") << Rearrangement([](DockInDockWidget& root) {
        moveInto(root, QStringLiteral("SubGroup 0"), QStringLiteral("Group 1"));
    });
    QTest::newRow("layout inside a group")
        << Rearrangement([](DockInDockWidget& root) { dockAside(root, QStringLiteral("Top label 0")); });
    // The order of the steps matters: Extra has to exist before Group 1 moves into it, and
    // SubGroup 1 has to be there still when SubInner 0/0 is moved, so it is dissolved last.
    QTest::newRow("everything at once") << Rearrangement([](DockInDockWidget& root) {
        dockAside(root, QStringLiteral("Top label 0"));
        addGroup(root, QStringLiteral("Extra"));
        moveInto(root, QStringLiteral("Group 1"), QStringLiteral("Extra"));
        moveInto(root, QStringLiteral("SubInner 0/0"), QStringLiteral("SubGroup 1"));
        dissolve(root, QStringLiteral("Group 0"));
        dissolve(root, QStringLiteral("SubGroup 1"));
    });
}

// Compares both the membership of the groups and their layouts, because a row such as "layout
// inside a group" is about the position of a panel and not about which group holds it.
void TestPerspectivesManager::openingRestoresArrangement() {
    QFETCH(Rearrangement, rearrange);
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    PerspectivesManager& perspectives = *root.perspectivesManager();
    perspectives.addPerspective(perspective, root);
    const GroupLists recordedGroups = groupListsOf(root);
    const Layouts recordedLayouts = layoutsOf(root);

    rearrange(root);
    perspectives.openPerspective(perspective, root);
    QCOMPARE(groupListsOf(root), recordedGroups);
    QCOMPARE(layoutsOf(root), recordedLayouts);
    // The dock manager has a list of perspectives of its own; opening must leave no entry behind
    // in it.
    QVERIFY(root.groupManager()->perspectiveNames().isEmpty());
}

// Panels come back into their group as its layout opens, not one by one as
// current tabs of its last area first.
void TestPerspectivesManager::openingSwitchesNoTabOnTheWay() {
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    PerspectivesManager& perspectives = *root.perspectivesManager();
    perspectives.addPerspective(perspective, root);
    const Layouts recordedLayouts = layoutsOf(root);
    moveInto(root, QStringLiteral("Top label 0"), QStringLiteral("SubGroup 1"));
    moveInto(root, QStringLiteral("Top label 1"), QStringLiteral("SubGroup 1"));
    // Leaving the group they are in now switches no tab there either.
    mvx::CDockWidget* formerCurrent = dockWidgetNamed(root, QStringLiteral("SubInner 1/2"));
    formerCurrent->dockAreaWidget()->setCurrentDockWidget(formerCurrent);

    // An area may be deleted while the perspective opens. Its QPointer then turns null and the
    // check at the end skips the entry.
    QList<std::pair<QPointer<mvx::CDockAreaWidget>, QString>> shown;
    // Connected after the moves and just before opening, so the tab switches made by the setup are
    // not recorded. Areas created during the opening are not watched.
    for (DockInDockManager* manager : root.groupManager()->managersInTree(true, true)) {
        for (int index = 0; index < manager->dockAreaCount(); ++index) {
            mvx::CDockAreaWidget* area = manager->dockArea(index);
            connect(area, &mvx::CDockAreaWidget::currentChanged, this, [&shown, area] {
                shown.append({area, area->currentDockWidget() ? area->currentDockWidget()->objectName() : QString()});
            });
        }
    }
    perspectives.openPerspective(perspective, root);
    QCOMPARE(layoutsOf(root), recordedLayouts);
    // Each recorded switch must already name the tab that is current in the end. If an area showed
    // one tab and then settled on another, the entry for the first would differ and fail.
    for (const auto& [area, name] : std::as_const(shown)) {
        if (area && area->currentDockWidget())
            QCOMPARE(name, area->currentDockWidget()->objectName());
    }
}

// The groups listed in a row are nested one inside the other below SubGroup 0. "through two
// groups" gives SubGroup 0 > Group 1 > SubGroup 1 > Group 0.
void TestPerspectivesManager::openingUndoesGroupNestedInItsChild_data() {
    QTest::addColumn<QStringList>("groupsOnTheWay");
    QTest::addColumn<QString>("floated");
    QTest::newRow("directly") << QStringList() << QString();
    QTest::newRow("through another group") << QStringList{QStringLiteral("Group 1")} << QString();
    QTest::newRow("through two groups")
        << QStringList({QStringLiteral("Group 1"), QStringLiteral("SubGroup 1")}) << QString();
    QTest::newRow("through a floating group") << QStringList{QStringLiteral("Group 1")}
                                              << QStringLiteral("Group 1");
}

// Recorded: Group 0 holds SubGroup 0. Now: SubGroup 0 holds Group 0, possibly
// with other groups of the perspective in between, floating ones included.
void TestPerspectivesManager::openingUndoesGroupNestedInItsChild() {
    QFETCH(QStringList, groupsOnTheWay);
    QFETCH(QString, floated);
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    PerspectivesManager& perspectives = *root.perspectivesManager();
    perspectives.addPerspective(perspective, root);
    const GroupLists recordedGroups = groupListsOf(root);

    // SubGroup 0 has to leave Group 0 first, as a group cannot move into something it contains
    // itself.
    moveInto(root, QStringLiteral("SubGroup 0"), QString());
    QString holder = QStringLiteral("SubGroup 0");
    for (const QString& group : groupsOnTheWay) {
        moveInto(root, group, holder);
        holder = group;
    }
    moveInto(root, QStringLiteral("Group 0"), holder);
    if (!floated.isEmpty())
        dockWidgetNamed(root, floated)->setFloating(true);
    // Makes sure the nesting really is inverted before opening; otherwise a setup that failed
    // would pass for a successful restore.
    QCOMPARE(findGroup(*findGroup(root, QStringLiteral("SubGroup 0")), QStringLiteral("Group 0")),
             findGroup(root, QStringLiteral("Group 0")));

    perspectives.openPerspective(perspective, root);
    QCOMPARE(groupListsOf(root), recordedGroups);
}

// In the first row K is Group 1, D is Group 0 and X is SubGroup 0. In the second, a single move of
// SubGroup 0 back into Group 0 restores the recorded tree.
void TestPerspectivesManager::openingReachesRecordedTree_data() {
    QTest::addColumn<QStringList>("movesBeforeRecording");
    QTest::addColumn<QStringList>("movesAfterRecording");
    // Each move is "dock widget>group"; an empty group is the top-level one.
    // The recorded chain is K > D > X, with D's key before K's, and the window
    // now nests D > X > K: making way for D must not strand X.
    QTest::newRow("group held by the group it now holds")
        << QStringList{QStringLiteral("Group 0>Group 1")}
        << QStringList({QStringLiteral("Group 0>"), QStringLiteral("Group 1>SubGroup 0")});
    QTest::newRow("recorded tree reached at once")
        << QStringList() << QStringList{QStringLiteral("SubGroup 0>")};
}

void TestPerspectivesManager::openingReachesRecordedTree() {
    QFETCH(QStringList, movesBeforeRecording);
    QFETCH(QStringList, movesAfterRecording);
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    // Splits a move at ">": "Group 0>Group 1" moves Group 0 into Group 1, while "Group 0>" yields
    // an empty target and so the top level.
    const auto carryOut = [&](const QStringList& moves) {
        for (const QString& move : moves)
            moveInto(root, move.section(u'>', 0, 0), move.section(u'>', 1));
    };
    carryOut(movesBeforeRecording);
    root.perspectivesManager()->addPerspective(perspective, root);
    const GroupLists recordedGroups = groupListsOf(root);
    // The group lists are looked up by key and say nothing about the order of the managers in the
    // tree, so that order is recorded separately.
    const QStringList recordedTree = settingsKeysOf(root.groupManager()->managersInTree(true, true));
    carryOut(movesAfterRecording);
    // Guards against a row whose moves cancel out, which would let the test pass without opening
    // having done anything.
    QVERIFY(groupListsOf(root) != recordedGroups);

    root.perspectivesManager()->openPerspective(perspective, root);
    QCOMPARE(groupListsOf(root), recordedGroups);
    QCOMPARE(settingsKeysOf(root.groupManager()->managersInTree(true, true)), recordedTree);
    // A closed group still appears in the group lists, so being open is checked on its own. mid(6)
    // cuts off "Child-", turning "Child-Group 0" into "Group 0".
    for (const QString& group : recordedGroups.keys().filter(QStringLiteral("Child-")))
        QVERIFY2(!dockWidgetNamed(root, group.mid(6))->isClosed(), qPrintable(group));
}

// The flag limits what opening may do, not direct calls: the test itself still dissolves Group and
// adds Later. Opening must then neither recreate the one nor remove the other, yet still bring
// Panel back from Later to Top.
void TestPerspectivesManager::openingWithoutGroupEditingKeepsGroups() {
    SmallTree tree(QStringLiteral("persist"), false);
    tree.perspectives.addPerspective(perspective, tree.root);
    tree.root.dissolveGroup(tree.group);
    addGroup(tree.root, QStringLiteral("Later"));
    DockInDockWidget* later = findGroup(tree.root, QStringLiteral("Later"));
    moveInto(tree.root, QStringLiteral("Panel"), QStringLiteral("Later"));

    tree.perspectives.openPerspective(perspective, tree.root);
    QVERIFY(!findGroup(tree.root, QStringLiteral("Group")));
    // Top's list is carried out, the missing group's is not, and the group
    // the perspective does not know stays, closed by the restored layout but
    // still part of the tree.
    QCOMPARE(groupListsOf(tree.root),
             GroupLists({{QStringLiteral("Child-Later"), {}},
                         {QStringLiteral("Top"),
                          {QStringLiteral("Inner"), QStringLiteral("Later"), QStringLiteral("Panel")}}}));
    QVERIFY(tree.root.groupManager()->findDockWidget(QStringLiteral("Later"))->isClosed());
    // The same widget as before, so Later was kept and not replaced by a new group of that name.
    QCOMPARE(tree.root.groupManager()->findDockWidget(QStringLiteral("Later"))->widget(), later);
}

// The group floats at the time of opening in all three rows; they differ in whether it already did
// when the perspective was recorded.
void TestPerspectivesManager::openingKeepsFloatingGroups_data() {
    QTest::addColumn<QString>("floated");
    QTest::addColumn<bool>("floatingWhenRecorded");
    QTest::newRow("group floats at opening") << QStringLiteral("Group 0") << false;
    QTest::newRow("subgroup floats at opening") << QStringLiteral("SubGroup 1") << false;
    QTest::newRow("group floated when recorded") << QStringLiteral("Group 0") << true;
}

// A floating group is still the group the perspective names: opening must
// not create a second group of that name.
void TestPerspectivesManager::openingKeepsFloatingGroups() {
    QFETCH(QString, floated);
    QFETCH(bool, floatingWhenRecorded);
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    PerspectivesManager& perspectives = *root.perspectivesManager();
    mvx::CDockWidget* host = dockWidgetNamed(root, floated);
    QVERIFY(host);
    if (floatingWhenRecorded)
        host->setFloating(true);
    perspectives.addPerspective(perspective, root);
    const GroupLists recordedGroups = groupListsOf(root);
    // A floating group must be part of the recording too, otherwise the comparison after opening
    // would prove nothing about it.
    QVERIFY(recordedGroups.contains("Child-" + floated));
    const QStringList recordedTree = settingsKeysOf(root.groupManager()->managersInTree(true, true));
    // If opening deleted the group and made a new one, this pointer would turn null and the last
    // comparison would fail.
    const QPointer<DockInDockWidget> group = findGroup(root, floated);
    if (!floatingWhenRecorded)
        host->setFloating(true);

    // Set up before opening so that its transcript covers it; the transcript must stay empty.
    DialogScript script;
    perspectives.openPerspective(perspective, root);

    QCOMPARE(script.transcript(), QStringList());
    QCOMPARE(groupListsOf(root), recordedGroups);
    QCOMPARE(settingsKeysOf(root.groupManager()->managersInTree(true, true)), recordedTree);
    QCOMPARE(findGroup(root, floated), group.data());
}

// Supplies a main function that creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestPerspectivesManager)
#include "tst_perspectivesmanager.moc"
