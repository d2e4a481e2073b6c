#include "DemoWindowFixture.h"
#include "GroupTree.h"
#include "MenuOutline.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <qtmorvex/DockWidget.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;
using QtMvxUtl::MoveTargets;

// The Move menu leaves out, for a dock widget that hosts a group, every
// target inside that group. The targets and, for each, the managers inside it
// come from one walk of the tree per filling of the menu (MoveTargets) rather
// than from a walk of a subtree per dock widget and target.
class TestMoveTargets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void agreesWithTheTree_data();
    void agreesWithTheTree();
    void deepTreeMoveMenu();

private:
    DockInDockWidget& root() { return m_demo->rootGroup(); }

    std::unique_ptr<DemoWindowFixture> m_demo;
};

void TestMoveTargets::init() {
    m_demo = std::make_unique<DemoWindowFixture>();
}

void TestMoveTargets::cleanup() {
    m_demo.reset();
}

void TestMoveTargets::agreesWithTheTree_data() {
    QTest::addColumn<QString>("filledGroup");
    QTest::addColumn<QString>("floated");
    QTest::addColumn<QString>("movedIntoSubGroup1");
    QTest::newRow("demo") << QString() << QString() << QString();
    QTest::newRow("a group's own menu") << "Group 0" << QString() << QString();
    QTest::newRow("floating group") << QString() << "Group 0" << QString();
    QTest::newRow("floating subgroup") << QString() << "SubGroup 1" << QString();
    QTest::newRow("group moved deeper") << QString() << QString() << "Group 0";
}

// The targets are managersInTree(true, true) of the filled group; the managers
// inside each are its own managersInTree(true, true); and the self-nesting test
// answers as the walking one does, for every dock widget and every target.
void TestMoveTargets::agreesWithTheTree() {
    QFETCH(QString, filledGroup);
    QFETCH(QString, floated);
    QFETCH(QString, movedIntoSubGroup1);
    if (!floated.isEmpty())
        locate(root(), floated).second->setFloating(true);
    if (!movedIntoSubGroup1.isEmpty())
        QVERIFY(DockInDockManager::moveDockWidget(locate(root(), movedIntoSubGroup1).second,
                                                  findGroup(root(), "SubGroup 1")->groupManager()));
    DockInDockManager* filled = (filledGroup.isEmpty() ? &root() : findGroup(root(), filledGroup))->groupManager();

    const MoveTargets targets(*filled);

    QCOMPARE(settingsKeysOf(targets.managers()), settingsKeysOf(filled->managersInTree(true, true)));
    for (DockInDockManager* manager : targets.managers())
        QCOMPARE(settingsKeysOf(targets.managersInside(manager)), settingsKeysOf(manager->managersInTree(true, true)));
    QVERIFY(targets.managersInside(nullptr).empty());
    int hostsSeen = 0;
    for (const auto& [holder, dockWidget] : filled->dockWidgetsInTree(true, true)) {
        hostsSeen += DockInDockManager::nestedManagerOf(dockWidget) ? 1 : 0;
        for (DockInDockManager* target : targets.managers()) {
            QVERIFY2(targets.liesInsideHostedGroup(dockWidget, target) ==
                         DockInDockManager::wouldNestGroupInItself(dockWidget, target),
                     qPrintable(dockWidget->objectName() + " to " + target->settingsGroupKey()));
        }
        QVERIFY(!targets.liesInsideHostedGroup(dockWidget, nullptr));
    }
    QVERIFY(hostsSeen > 0);
}

// A chain of groups, each inside the one before, with a sibling beside each:
// every host is offered the targets outside its own group, in tree order.
void TestMoveTargets::deepTreeMoveMenu() {
    DockInDockWidget top(nullptr, true, nullptr);
    top.addPanel(new QLabel, "Panel", nullptr);
    const int depth = 6;
    DockInDockWidget* parent = &top;
    QStringList chain;
    for (int level = 0; level < depth; ++level) {
        mvx::CDockAreaWidget* area = nullptr;
        DockInDockWidget* link = parent->addChildGroup(QString("C%1").arg(level), area);
        QVERIFY(link);
        QVERIFY(parent->addChildGroup(QString("S%1").arg(level), area));
        chain << link->objectName();
        parent = link;
    }
    QMenu menu;
    top.bindViewMenu(&menu);
    aboutToShow(&menu);

    // Tree order: C0, C1, ..., C5, S5, S4, ..., S0 (each sibling after the
    // whole link it stands beside).
    QStringList treeOrder = chain;
    for (int level = depth - 1; level >= 0; --level)
        treeOrder << QString("S%1").arg(level);
    QCOMPARE(settingsKeysOf(top.groupManager()->managersInTree(false, true)).replaceInStrings("Child-", ""),
             treeOrder);

    QStringList path;
    for (int level = 0; level < depth; ++level) {
        // The host of C<level> sits in the group before it (the top for C0).
        QMenu* targets = subMenu(&menu, path + QStringList{"Move", chain[level]});
        QVERIFY2(targets, qPrintable(chain[level]));
        QStringList expected{"To top"};
        for (int before = 0; before < level; ++before)
            expected << "To " + chain[before];
        // Neither the group itself nor anything inside it: the links after
        // it and their siblings S<level + 1> and on.
        for (int sibling = level; sibling >= 0; --sibling)
            expected << QString("To S%1").arg(sibling);
        // Not the group that holds the host (the last link before it, or the top).
        expected.removeOne(level == 0 ? QString("To top") : "To " + chain[level - 1]);
        QCOMPARE(menuTexts(targets), expected);
        path << chain[level];
    }

    // The innermost panel of the chain may go anywhere but where it is.
    DockInDockWidget* innermost = findGroup(top, chain.last());
    QVERIFY(innermost->addPanel(new QLabel, "Deep", nullptr));
    aboutToShow(&menu);
    QStringList everywhere{"To top"};
    for (const QString& name : treeOrder)
        everywhere << "To " + name;
    everywhere.removeOne("To " + chain.last());
    QCOMPARE(menuTexts(subMenu(&menu, chain + QStringList{"Move", "Deep"})), everywhere);
}

QTEST_MAIN(TestMoveTargets)
#include "tst_movetargets.moc"
