#include "DemoWindowFixture.h"
#include "DialogScript.h"
#include "GroupTree.h"
#include "MenuOutline.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <qtmorvex/DockWidget.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;

// A move that its target would refuse, because the target already holds a
// dock widget of that name, changes nothing, wherever the move comes from:
// the Move menu, dissolving a group, opening a perspective. Before, the dock
// widget left its manager first and then found no home: off the screen, with
// no manager and no parent.
//
// Such a pair of namesakes cannot be made through the demo's own commands
// any more (addChildGroup now refuses the names of panels), so the tests make
// one through the library, the way addChildGroup made one before: a panel, or
// a group, named like the panel Top label 1 of the top-level group.
class TestRefusedMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void directMove_data();
    void directMove();
    void moveMenu_data();
    void moveMenu();
    void destroyGroupMenu_data();
    void destroyGroupMenu();
    void openingPerspective();

private:
    DockInDockWidget& root() { return m_demo->rootGroup(); }
    QMenu* shownViewMenu() {
        aboutToShow(m_demo->viewMenu());
        return m_demo->viewMenu();
    }

    // A dock widget named name in group, holding a label or a group of its own.
    mvx::CDockWidget* addNamesake(DockInDockWidget& group, const QString& name, bool asGroup);
    // What must not change: the namesake stays in holder, whole and open.
    void verifyInPlace(mvx::CDockWidget* namesake, DockInDockManager* holder);

    std::unique_ptr<DemoWindowFixture> m_demo;
    QPointer<mvx::CDockWidget> m_namesake;
    QPointer<QWidget> m_namesakeContent;
    QPointer<mvx::CDockWidget> m_original;
};

void TestRefusedMoves::init() {
    m_demo = std::make_unique<DemoWindowFixture>();
    m_original = root().groupManager()->findDockWidget("Top label 1");
    QVERIFY(m_original);
}

void TestRefusedMoves::cleanup() {
    m_demo.reset();
    m_namesake.clear();
    m_namesakeContent.clear();
}

mvx::CDockWidget* TestRefusedMoves::addNamesake(DockInDockWidget& group, const QString& name, bool asGroup) {
    QWidget* content = nullptr;
    if (asGroup) {
        auto* nested = new DockInDockWidget(nullptr, &root(), root().perspectivesManager());
        nested->setObjectName(name);
        content = nested;
    } else {
        content = new QLabel(name);
    }
    DockInDockManager* manager = group.groupManager();
    mvx::CDockWidget* dockWidget = manager->createDockWidget(name);
    dockWidget->setWidget(content);
    if (!manager->addDockWidget(mvx::CenterDockWidgetArea, dockWidget, manager->defaultInsertArea()))
        return nullptr;
    if (asGroup) {
        // Something of its own to lose.
        auto* nested = qobject_cast<DockInDockWidget*>(content);
        if (!nested->addPanel(new QLabel, "Inside the namesake", nullptr))
            return nullptr;
    }
    m_namesake = dockWidget;
    m_namesakeContent = content;
    return dockWidget;
}

void TestRefusedMoves::verifyInPlace(mvx::CDockWidget* namesake, DockInDockManager* holder) {
    QVERIFY2(!m_namesake.isNull(), "the dock widget was deleted");
    QVERIFY2(!m_namesakeContent.isNull(), "its content was deleted");
    QCOMPARE(m_namesake.data(), namesake);
    QCOMPARE(m_namesake->widget(), m_namesakeContent.data());
    QCOMPARE(m_namesake->dockManager(), holder);
    QCOMPARE(holder->findDockWidget(m_namesake->objectName()), namesake);
    QVERIFY(m_namesake->parentWidget());
    QVERIFY(!m_namesake->isClosed());
    QVERIFY(holder->orderedDockWidgets().size() > 0);
    QVERIFY(namesOf(holder->orderedDockWidgets()).contains(m_namesake->objectName()));
    // The top-level group keeps its own Top label 1.
    QVERIFY(!m_original.isNull());
    QCOMPARE(root().groupManager()->findDockWidget("Top label 1"), m_original.data());
}

void TestRefusedMoves::directMove_data() {
    QTest::addColumn<bool>("asGroup");
    QTest::newRow("panel") << false;
    QTest::newRow("group") << true;
}

void TestRefusedMoves::directMove() {
    QFETCH(bool, asGroup);
    DockInDockWidget* group0 = findGroup(root(), "Group 0");
    mvx::CDockWidget* namesake = addNamesake(*group0, "Top label 1", asGroup);
    QVERIFY(namesake);
    const QString before = dumpOf(root());

    QVERIFY(!DockInDockManager::canMoveDockWidget(namesake, root().groupManager()));
    QVERIFY(!DockInDockManager::moveDockWidget(namesake, root().groupManager()));

    verifyInPlace(namesake, group0->groupManager());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dumpOf(root()), before);

    // Elsewhere it goes, and says so.
    DockInDockManager* group1 = findGroup(root(), "Group 1")->groupManager();
    QVERIFY(DockInDockManager::canMoveDockWidget(namesake, group1));
    QVERIFY(DockInDockManager::moveDockWidget(namesake, group1));
    QCOMPARE(namesake->dockManager(), group1);
    // Staying where it is counts as a move that happened.
    QVERIFY(DockInDockManager::moveDockWidget(namesake, group1));
    QCOMPARE(namesake->dockManager(), group1);
    // The other refusals answer false as well.
    QVERIFY(!DockInDockManager::moveDockWidget(nullptr, group1));
    QVERIFY(!DockInDockManager::moveDockWidget(namesake, nullptr));
    mvx::CDockWidget* group0Host = root().groupManager()->findDockWidget("Group 0");
    QVERIFY(!DockInDockManager::moveDockWidget(group0Host, findGroup(root(), "SubGroup 0")->groupManager()));
    QCOMPARE(group0Host->dockManager(), root().groupManager());
}

void TestRefusedMoves::moveMenu_data() {
    QTest::addColumn<bool>("asGroup");
    QTest::newRow("panel") << false;
    QTest::newRow("group") << true;
}

void TestRefusedMoves::moveMenu() {
    QFETCH(bool, asGroup);
    DockInDockWidget* group0 = findGroup(root(), "Group 0");
    mvx::CDockWidget* namesake = addNamesake(*group0, "Top label 1", asGroup);
    QVERIFY(namesake);
    const QString before = dumpOf(root());
    // Offered like every move to the top level; it is the move that refuses.
    QAction* toTop = menuAction(shownViewMenu(), {"Organize", "Group 0", "Move", "Top label 1", "To top"});
    QVERIFY(toTop);

    DialogScript noDialogExpected;
    toTop->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    verifyInPlace(namesake, group0->groupManager());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dumpOf(root()), before);
    // The menu still shows it where it was.
    const QStringList group0Entries = menuTexts(subMenu(shownViewMenu(), {"Organize", "Group 0"}));
    QVERIFY(group0Entries.contains(asGroup ? "Top label 1 >" : "Top label 1"));
}

void TestRefusedMoves::destroyGroupMenu_data() {
    QTest::addColumn<bool>("asGroup");
    QTest::newRow("panel") << false;
    QTest::newRow("group") << true;
}

// Dissolving moves every dock widget of the group into the top-level group;
// when one of them cannot go, the group is not dissolved at all, for the one
// left behind would die with it.
void TestRefusedMoves::destroyGroupMenu() {
    QFETCH(bool, asGroup);
    QPointer<DockInDockWidget> group0 = findGroup(root(), "Group 0");
    mvx::CDockWidget* namesake = addNamesake(*group0, "Top label 1", asGroup);
    QVERIFY(namesake);
    const QString before = dumpOf(root());
    QAction* destroy = menuAction(shownViewMenu(), {"Organize", "Group 0", "Destroy Group 0"});
    QVERIFY(destroy);

    DialogScript noDialogExpected;
    destroy->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    QVERIFY(!group0.isNull());
    QCOMPARE(findGroup(root(), "Group 0"), group0.data());
    verifyInPlace(namesake, group0->groupManager());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dumpOf(root()), before);
}

// Opening a perspective dissolves the groups that it does not list; one of
// them holds the namesake panel, which the top-level group would refuse. (A
// namesake group would be unlisted too, and rightly dissolved itself.)
void TestRefusedMoves::openingPerspective() {
    QAction* create = menuAction(shownViewMenu(), {"Perspectives", "Create perspective..."});
    QVERIFY(create);
    {
        DialogScript script({DialogScript::enter("P")});
        create->trigger();
        QCOMPARE(script.transcript(), QStringList("input|Create perspective|Enter perspective name|"));
    }
    mvx::CDockAreaWidget* area = nullptr;
    QPointer<DockInDockWidget> extra = findGroup(root(), "Group 0")->addChildGroup("Extra", area);
    QVERIFY(extra);
    mvx::CDockWidget* namesake = addNamesake(*extra, "Top label 1", false);
    QVERIFY(namesake);
    QAction* load = menuAction(shownViewMenu(), {"Perspectives", "Load perspective", "P"});
    QVERIFY(load);

    DialogScript noDialogExpected;
    load->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    QVERIFY(!extra.isNull());
    QCOMPARE(findGroup(root(), "Extra"), extra.data());
    verifyInPlace(namesake, extra->groupManager());
    if (QTest::currentTestFailed())
        return;
    // The rest of the perspective was opened.
    QCOMPARE(holderOf(root(), "ZInner 0/0"), QString("Child-Group 0"));
    QCOMPARE(holderOf(root(), "Top label 0"), QString("Top"));
}

QTEST_MAIN(TestRefusedMoves)
#include "tst_refusedmoves.moc"
