/*
 * Checks the View menu built for a tree of nested groups: the texts on each level, the targets
 * offered for moving a dock widget, and what making, moving into and dissolving groups does to the
 * tree. Most tests show the demo's View menu, which fills it afresh, then look up an entry by its
 * path of texts and trigger it. Where dialogs matter, a DialogScript created before the trigger
 * answers and records them. Results are read from the tree itself or from the menu after another
 * showing. The last two tests bind a menu of their own to a group instead.
 */
#include "DemoWindowFixture.h"
#include "DialogScript.h"
#include "GroupTree.h"
#include "MenuOutline.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <qtmorvex/DockWidget.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;

// The expected lists rest on the fixture's tree. The top level holds Group 0, Group 1 and Top
// label 0 to 2; each group holds three ZInner panels and a subgroup of the same number, and the
// subgroups hold SubInner panels. A change to that tree has to be followed up in nearly every test
// here.
class TestViewMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyUntilShown();
    void menuLevels_data();
    void menuLevels();
    void rebuiltOnEveryShowing();
    void moveTargets_data();
    void moveTargets();
    void moveMenuBuiltWhenItOpens();
    void moveLeavesFormerGroupInPlace();
    void moveIntoFloatingGroup();
    void moveRefusesGroupIntoItself_data();
    void moveRefusesGroupIntoItself();
    void newGroupDialog_data();
    void newGroupDialog();
    void newGroupNamedLikePanel_data();
    void newGroupNamedLikePanel();
    void destroyGroup();
    void nestedGroupMenu();
    void withoutGroupEditing();

private:
    DockInDockWidget& root() { return m_demo->rootGroup(); }
    // Each call rebuilds the menu and deletes the submenus of the showing before, so look up
    // submenus and actions again after calling it.
    QMenu* shownViewMenu() {
        aboutToShow(m_demo->viewMenu());
        return m_demo->viewMenu();
    }

    std::unique_ptr<DemoWindowFixture> m_demo;
};

void TestViewMenu::init() {
    m_demo = std::make_unique<DemoWindowFixture>();
}

void TestViewMenu::cleanup() {
    m_demo.reset();
}

void TestViewMenu::emptyUntilShown() {
    QVERIFY(m_demo->viewMenu()->actions().isEmpty());
    // Only the menu's own signal fills it.
    QMetaObject::invokeMethod(&root(), "autoFillAttachedViewMenu");
    // The slot was called directly, without the menu announcing that it is about to show, and so
    // must have added nothing.
    QVERIFY(m_demo->viewMenu()->actions().isEmpty());
    QCOMPARE(m_demo->window().menuBar()->actions().size(), 1);
    QCOMPARE(m_demo->window().menuBar()->actions().value(0)->text(), QString("View"));
}

void TestViewMenu::menuLevels_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("texts");
    // In these lists " >" marks an entry that has a submenu and "---" a separator.
    QTest::newRow("View") << QStringList() << QStringList{"Organize >", "Perspectives >"};
    // Groups and panels are sorted together by name. The groups come first here just because "G"
    // sorts before "T"; in Group 0 the subgroup likewise precedes the ZInner panels.
    QTest::newRow("Organize") << QStringList{"Organize"}
                              << QStringList{"Group 0 >",   "Group 1 >", "Top label 0",  "Top label 1",
                                             "Top label 2", "---",       "New group...", "---",
                                             "Move >"};
    // Below the top level a group's menu begins with an entry for the group itself and offers to
    // destroy it. The top level has neither.
    QTest::newRow("group") << QStringList{"Organize", "Group 0"}
                           << QStringList{"Group 0",    "---",          "SubGroup 0 >",    "ZInner 0/0",
                                          "ZInner 0/1", "ZInner 0/2",   "---",             "New group...",
                                          "Destroy Group 0", "---",     "Move >"};
    QTest::newRow("subgroup") << QStringList{"Organize", "Group 1", "SubGroup 1"}
                              << QStringList{"SubGroup 1",   "---", "SubInner 1/0", "SubInner 1/1",
                                             "SubInner 1/2", "---", "New group...", "Destroy SubGroup 1",
                                             "---",          "Move >"};
    QTest::newRow("Move of the top level")
        << QStringList{"Organize", "Move"}
        << QStringList{"Group 0 >", "Group 1 >", "Top label 0 >", "Top label 1 >", "Top label 2 >"};
    // Only dock widgets held directly by Group 0 are listed; the SubInner panels have to be moved
    // from the menu of SubGroup 0.
    QTest::newRow("Move of a group") << QStringList{"Organize", "Group 0", "Move"}
                                     << QStringList{"SubGroup 0 >", "ZInner 0/0 >", "ZInner 0/1 >", "ZInner 0/2 >"};
    QTest::newRow("Perspectives") << QStringList{"Perspectives"} << QStringList{"Create perspective..."};
}

void TestViewMenu::menuLevels() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, texts);
    // An empty path stands for the View menu itself.
    QMenu* menu = path.isEmpty() ? shownViewMenu() : subMenu(shownViewMenu(), path);
    QVERIFY(menu);
    QCOMPARE(menuTexts(menu), texts);
}

void TestViewMenu::rebuiltOnEveryShowing() {
    const QStringList organize = menuTexts(subMenu(shownViewMenu(), {"Organize"}));
    // findChildren() searches recursively and also finds menus that no action refers to any more,
    // so submenus left over from an earlier showing would raise this count.
    const qsizetype menuCount = m_demo->viewMenu()->findChildren<QMenu*>().size();
    QCOMPARE(menuTexts(subMenu(shownViewMenu(), {"Organize"})), organize);
    // The submenus of the previous showing are gone, not merely detached.
    QCOMPARE(m_demo->viewMenu()->findChildren<QMenu*>().size(), menuCount);

    mvx::CDockAreaWidget* area = nullptr;
    QVERIFY(root().addChildGroup("alpha", area));
    // Dissolving lifts SubGroup 1 and the three ZInner 1 panels into the top level. SubGroup 1
    // stays whole, which is why no SubInner panel turns up in the list below.
    root().dissolveGroup(findGroup(root(), "Group 1"));
    // Sorted case-sensitively: lower case after upper case.
    QCOMPARE(menuTexts(subMenu(shownViewMenu(), {"Organize"})),
             QStringList({"Group 0 >", "SubGroup 1 >", "Top label 0", "Top label 1", "Top label 2", "ZInner 1/0",
                          "ZInner 1/1", "ZInner 1/2", "alpha >", "---", "New group...", "---", "Move >"}));
}

void TestViewMenu::moveTargets_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("targets");
    // Targets follow the tree, each group before its subgroup, and leave out the group that
    // already holds the dock widget. A top-level panel therefore gets no "To top".
    QTest::newRow("top-level panel") << QStringList{"Organize", "Move", "Top label 0"}
                                     << QStringList{"To Group 0", "To SubGroup 0", "To Group 1", "To SubGroup 1"};
    // Neither the group itself nor anything nested in it.
    QTest::newRow("host of a group with a subgroup") << QStringList{"Organize", "Move", "Group 0"}
                                                     << QStringList{"To Group 1", "To SubGroup 1"};
    QTest::newRow("panel of a group") << QStringList{"Organize", "Group 0", "Move", "ZInner 0/0"}
                                      << QStringList{"To top", "To SubGroup 0", "To Group 1", "To SubGroup 1"};
    // Two groups drop out here: Group 0, which holds the subgroup already, and SubGroup 0, which
    // would be moved into itself.
    QTest::newRow("host of a subgroup") << QStringList{"Organize", "Group 0", "Move", "SubGroup 0"}
                                        << QStringList{"To top", "To Group 1", "To SubGroup 1"};
    // The outer group remains a valid target for a panel of its subgroup, so Group 0 is offered
    // and only SubGroup 0 is left out.
    QTest::newRow("panel of a subgroup") << QStringList{"Organize", "Group 0", "SubGroup 0", "Move", "SubInner 0/0"}
                                         << QStringList{"To top", "To Group 0", "To Group 1", "To SubGroup 1"};
}

void TestViewMenu::moveTargets() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, targets);
    QMenu* menu = subMenu(shownViewMenu(), path);
    QVERIFY(menu);
    QCOMPARE(menuTexts(menu), targets);
}

// It lists the tree as it is when it opens, not as it was when the View
// menu did.
void TestViewMenu::moveMenuBuiltWhenItOpens() {
    QMenu* organize = subMenu(shownViewMenu(), {"Organize"});
    QVERIFY(organize);
    // Move is searched for by hand because a lookup by path, as in the other tests, yields it
    // already filled, and this test needs it unopened. The action's own text is plain "Move"; the
    // " >" is added by menuTexts().
    const QList<QAction*> entries = organize->actions();
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [](QAction* a) { return a->text() == "Move"; });
    QVERIFY(entry != entries.cend() && (*entry)->menu());
    QMenu* move = (*entry)->menu();
    QVERIFY(move->actions().isEmpty());

    // Changes the tree between the showing of the View menu and the opening of Move. A list made
    // at the earlier moment would still contain Top label 0.
    QVERIFY(DockInDockManager::moveDockWidget(root().groupManager()->findDockWidget("Top label 0"),
                                              findGroup(root(), "Group 1")->groupManager()));
    aboutToShow(move);
    QCOMPARE(menuTexts(move), QStringList({"Group 0 >", "Group 1 >", "Top label 1 >", "Top label 2 >"}));
}

void TestViewMenu::moveLeavesFormerGroupInPlace() {
    QMenu* view = shownViewMenu();
    for (const QString& panel : QStringList{"SubInner 1/0", "SubInner 1/1", "SubInner 1/2"}) {
        // All three moves go through a single showing of the View menu, so the menus already built
        // have to remain usable while the tree changes beneath them.
        QAction* toTop = menuAction(view, {"Organize", "Group 1", "SubGroup 1", "Move", panel, "To top"});
        QVERIFY(toTop);
        toTop->trigger();
        QCOMPARE(holderOf(root(), panel), QString("Top"));
    }

    view = shownViewMenu();
    // The emptied subgroup is still there and can still be destroyed. The two adjacent separators
    // enclose the place where its panels were listed.
    QCOMPARE(menuTexts(subMenu(view, {"Organize", "Group 1", "SubGroup 1"})),
             QStringList({"SubGroup 1", "---", "---", "New group...", "Destroy SubGroup 1", "---", "Move >"}));
    QCOMPARE(menuTexts(subMenu(view, {"Organize", "Group 1", "SubGroup 1", "Move"})), QStringList());
    // Now that the panel is in the top level, its former group SubGroup 1 is among the targets and
    // "To top" is not.
    QCOMPARE(menuTexts(subMenu(view, {"Organize", "Move", "SubInner 1/0"})),
             QStringList({"To Group 0", "To SubGroup 0", "To Group 1", "To SubGroup 1"}));

    // The emptied group still accepts dock widgets, even one hosting a group with a subgroup of
    // its own.
    menuAction(view, {"Organize", "Move", "Group 0", "To SubGroup 1"})->trigger();
    QCOMPARE(holderOf(root(), "Group 0"), QString("Child-SubGroup 1"));
    // Managers are listed parent first, so the keys spell out the new nesting: Group 1, SubGroup 1
    // inside it, then Group 0 with SubGroup 0 brought along.
    QCOMPARE(settingsKeysOf(root().groupManager()->managersInTree(true, true)),
             QStringList({"Top", "Child-Group 1", "Child-SubGroup 1", "Child-Group 0", "Child-SubGroup 0"}));
}

// A floating group stays a group of the tree: it follows the docked ones
// among the targets, and the self-nesting guard still holds for it.
void TestViewMenu::moveIntoFloatingGroup() {
    root().groupManager()->findDockWidget("Group 0")->setFloating(true);
    QMenu* view = shownViewMenu();
    // While docked, Group 0 and SubGroup 0 head this list, as in moveTargets_data(); floating puts
    // the pair behind Group 1 and its subgroup.
    QCOMPARE(menuTexts(subMenu(view, {"Organize", "Move", "Top label 0"})),
             QStringList({"To Group 1", "To SubGroup 1", "To Group 0", "To SubGroup 0"}));
    QCOMPARE(menuTexts(subMenu(view, {"Organize", "Move", "Group 0"})), QStringList({"To Group 1", "To SubGroup 1"}));

    // A group nested in the floating one must be reachable too, not just the floating group
    // itself.
    menuAction(view, {"Organize", "Move", "Top label 0", "To SubGroup 0"})->trigger();
    QCOMPARE(holderOf(root(), "Top label 0"), QString("Child-SubGroup 0"));
}

void TestViewMenu::moveRefusesGroupIntoItself_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("target");
    QTest::newRow("into the group it hosts") << "Group 0" << "Group 0";
    QTest::newRow("into a group nested in it") << "Group 0" << "SubGroup 0";
    QTest::newRow("subgroup into itself") << "SubGroup 1" << "SubGroup 1";
}

void TestViewMenu::moveRefusesGroupIntoItself() {
    QFETCH(QString, host);
    QFETCH(QString, target);
    const QString before = dumpOf(root());
    mvx::CDockWidget* hostDockWidget = locate(root(), host).second;
    // Makes sure that the dock widget really hosts a group; otherwise the move below would not put
    // the self-nesting guard to the test.
    QVERIFY(DockInDockManager::nestedManagerOf(hostDockWidget));

    // Called directly because the Move menu does not offer these targets, so no entry could be
    // triggered for them.
    DockInDockManager::moveDockWidget(hostDockWidget, findGroup(root(), target)->groupManager());

    QCOMPARE(dumpOf(root()), before);
}

void TestViewMenu::newGroupDialog_data() {
    QTest::addColumn<QList<DialogScript::Answer>>("answers");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QString>("created");
    // The part after the last bar is what the field contains on opening. A refused name is put
    // back there, so the second prompt ends in "SubGroup 1" or "Top label 1", while after an empty
    // name it looks like the first.
    const QString prompt = "input|New group...|Enter group name|";
    QTest::newRow("cancelled") << QList{DialogScript::cancel()} << QStringList{prompt} << QString();
    QTest::newRow("empty name, asked again")
        << QList{DialogScript::enter(""), DialogScript::press(QMessageBox::Ok), DialogScript::cancel()}
        << QStringList{prompt, "critical|Error|Group must have a non-empty name|Ok*", prompt} << QString();
    // Checked against the whole tree: SubGroup 1 lies outside Group 0.
    QTest::newRow("used name, asked again with it")
        << QList{DialogScript::enter("SubGroup 1"), DialogScript::press(QMessageBox::Ok), DialogScript::enter("Alpha")}
        << QStringList{prompt, "critical|Error|Group name 'SubGroup 1' already used|Ok*", prompt + "SubGroup 1"}
        << "Alpha";
    // Names are compared case-sensitively: "group 0" does not clash with the existing "Group 0",
    // so a single prompt is enough.
    QTest::newRow("names differing in case") << QList{DialogScript::enter("group 0")} << QStringList{prompt}
                                             << "group 0";
    // Top level 1 lies outside Group 0, but its name is taken in the tree.
    QTest::newRow("panel name, asked again with it")
        << QList{DialogScript::enter("Top label 1"), DialogScript::press(QMessageBox::Ok), DialogScript::enter("Beta")}
        << QStringList{prompt, "critical|Error|Name 'Top label 1' already in use|Ok*", prompt + "Top label 1"}
        << "Beta";
}

void TestViewMenu::newGroupDialog() {
    QFETCH(QList<DialogScript::Answer>, answers);
    QFETCH(QStringList, transcript);
    QFETCH(QString, created);
    // Taken before the dialog, so that a cancelled or refused attempt can be shown to have left
    // the list of groups as it was.
    const QStringList groupsBefore = settingsKeysOf(root().groupManager()->managersInTree(true, true));
    QAction* newGroup = menuAction(shownViewMenu(), {"Organize", "Group 0", "New group..."});
    QVERIFY(newGroup);

    DialogScript script(answers);
    newGroup->trigger();

    QCOMPARE(script.transcript(), transcript);
    const QStringList groupsAfter = settingsKeysOf(root().groupManager()->managersInTree(true, true));
    // An empty name in the data row means that no group is expected to come into being.
    if (created.isEmpty()) {
        QCOMPARE(groupsAfter, groupsBefore);
        return;
    }
    QCOMPARE(groupsAfter.size(), groupsBefore.size() + 1);
    // The entry was taken from the menu of Group 0, so the new group has to land there and not in
    // the top level.
    QCOMPARE(holderOf(root(), created), QString("Child-Group 0"));
    QVERIFY(menuTexts(subMenu(shownViewMenu(), {"Organize", "Group 0"})).contains(created + " >"));
}

void TestViewMenu::newGroupNamedLikePanel_data() {
    QTest::addColumn<QStringList>("newGroupPath");
    QTest::addColumn<QString>("panel");
    QTest::newRow("top level, its own panel") << QStringList{"Organize", "New group..."} << "Top label 0";
    QTest::newRow("top level, a panel deep down") << QStringList{"Organize", "New group..."} << "SubInner 1/2";
    QTest::newRow("subgroup, a panel of its own")
        << QStringList{"Organize", "Group 1", "SubGroup 1", "New group..."} << "SubInner 1/0";
    // Floating takes a panel out of the docked layout but does not free its name.
    QTest::newRow("subgroup, a floating panel elsewhere")
        << QStringList{"Organize", "Group 1", "SubGroup 1", "New group..."} << "ZInner 0/1";
}

// Named like a panel, the group used to be made and then refused by its
// manager: a group in no area, hidden and in no menu, with no word said.
void TestViewMenu::newGroupNamedLikePanel() {
    QFETCH(QStringList, newGroupPath);
    QFETCH(QString, panel);
    // Tied to the panel name in the last data row; if that name changes there, it has to change
    // here, or the row would test a docked panel.
    if (panel == "ZInner 0/1")
        locate(root(), panel).second->setFloating(true);
    // Recorded after the floating above, so that the floated panel belongs to the state that must
    // not change.
    const QString dumpBefore = dumpOf(root());
    const QStringList organizeBefore = menuTexts(subMenu(shownViewMenu(), {"Organize"}));
    // Counts group widgets among all descendants, and so can reveal one that was created but never
    // placed in a dock area.
    const qsizetype groupWidgetsBefore = root().findChildren<DockInDockWidget*>().size();
    QAction* newGroup = menuAction(shownViewMenu(), newGroupPath);
    QVERIFY(newGroup);

    DialogScript script({DialogScript::enter(panel), DialogScript::press(QMessageBox::Ok), DialogScript::cancel()});
    newGroup->trigger();

    const QString prompt = "input|New group...|Enter group name|";
    QCOMPARE(script.transcript(),
             QStringList({prompt, "critical|Error|Name '" + panel + "' already in use|Ok*", prompt + panel}));
    QCOMPARE(dumpOf(root()), dumpBefore);
    QCOMPARE(root().findChildren<DockInDockWidget*>().size(), groupWidgetsBefore);
    QCOMPARE(menuTexts(subMenu(shownViewMenu(), {"Organize"})), organizeBefore);
}

void TestViewMenu::destroyGroup() {
    QAction* destroy = menuAction(shownViewMenu(), {"Organize", "Group 0", "Destroy Group 0"});
    QVERIFY(destroy);

    // A script without answers; the empty transcript below shows that the group is dissolved
    // without asking for confirmation.
    DialogScript noDialogExpected;
    destroy->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    QCOMPARE(findGroup(root(), "Group 0"), nullptr);
    // The contents of Group 0 move up one level and are sorted in among the others. SubGroup 0
    // moves as a whole, so its panels are not listed here.
    QCOMPARE(menuTexts(subMenu(shownViewMenu(), {"Organize"})),
             QStringList({"Group 1 >", "SubGroup 0 >", "Top label 0", "Top label 1", "Top label 2", "ZInner 0/0",
                          "ZInner 0/1", "ZInner 0/2", "---", "New group...", "---", "Move >"}));
}

// A group that is not the top-level one fills its menu directly, and moves
// only within its own subtree.
void TestViewMenu::nestedGroupMenu() {
    QMenu menu;
    // Has to come before aboutToShow(), since that signal is what fills the menu.
    findGroup(root(), "Group 0")->bindViewMenu(&menu);
    aboutToShow(&menu);

    // Unlike the menu of the same group under Organize, this one does not begin with an entry for
    // Group 0, and it has no Organize or Perspectives level.
    QCOMPARE(menuTexts(&menu), QStringList({"SubGroup 0 >", "ZInner 0/0", "ZInner 0/1", "ZInner 0/2", "---",
                                            "New group...", "Destroy Group 0", "---", "Move >"}));
    // Seen from the whole tree this panel could also go to the top, Group 1 or SubGroup 1. Here
    // the search for targets starts at Group 0, which leaves SubGroup 0.
    QCOMPARE(menuTexts(subMenu(&menu, {"Move", "ZInner 0/0"})), QStringList("To SubGroup 0"));
}

void TestViewMenu::withoutGroupEditing() {
    // Stands apart from the demo window: a top-level group with group editing off and no
    // perspectives manager.
    DockInDockWidget top(nullptr, false, nullptr);
    top.addPanel(new QLabel, "P", nullptr);
    mvx::CDockAreaWidget* area = nullptr;
    // The setting governs what the menu offers; code can still add child groups, and the new group
    // takes the setting over from its parent.
    DockInDockWidget* group = top.addChildGroup("G", area);
    QVERIFY(group);
    QVERIFY(!group->groupEditingAllowed());
    group->addPanel(new QLabel, "Q", nullptr);
    QMenu menu;
    top.bindViewMenu(&menu);
    aboutToShow(&menu);

    // "New group..." and "Destroy G" are missing on both levels, while Move stays, since moving a
    // dock widget neither makes nor dissolves a group. The contents stand directly in the menu,
    // without an Organize level.
    QCOMPARE(menuTexts(&menu), QStringList({"G >", "P", "---", "Move >"}));
    QCOMPARE(menuTexts(subMenu(&menu, {"G"})), QStringList({"G", "---", "Q", "---", "Move >"}));
}

QTEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
