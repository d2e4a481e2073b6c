// Rough use of the docking library: dock widgets deleted in every state,
// dock widgets travelling between nested managers, windows docked back with
// closed content, repeated restores, and the title bar driven by the mouse.
// After each of them the manager must stay whole: no dangling pointer, no
// lost dock widget, no leftover area or splitter.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtGui/QScreen>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

namespace {

// Runs the deletions the library deferred while an event was delivered.
void settle() {
    // Deferred deletes are sent by type because processEvents alone does not run those posted from
    // the test function's own loop level. They go first, so that events which the deletions post
    // are handled by the call that follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What the splitter tree of a container breaks: a splitter that is empty,
// has one child, or sits in one of the same direction (it adds nothing).
QString untidiness(const QWidget* widget, Qt::Orientation parentOrientation, bool hasParent) {
    // Anything other than a splitter is a leaf of the tree and has no fault. A null widget takes
    // the same way out, as qobject_cast of null gives null, so a container without a root widget
    // passes.
    auto* splitter = qobject_cast<const CDockSplitter*>(widget);
    if (!splitter)
        return {};
    if (splitter->count() < 2)
        return QStringLiteral("splitter with %1 children").arg(splitter->count());
    // Two nested splitters of one direction lay out like a single one: H([a] H([b] [c])) should
    // have become H([a] [b] [c]). The root has no parent to compare with, which is what hasParent
    // tells.
    if (hasParent && splitter->orientation() == parentOrientation)
        return QStringLiteral("splitter inside one of the same direction");
    for (int i = 0; i < splitter->count(); ++i) {
        // The walk goes depth first and hands up the first fault it meets, so a broken tree yields
        // one message and not a list.
        const QString fault = untidiness(splitter->widget(i), splitter->orientation(), true);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

// The manager is itself a container, for the main window's layout, and comes first; the containers
// of its floating windows follow. Checks that loop over this list therefore cover docked and
// floating areas alike.
QList<const CDockContainerWidget*> containersOf(const CDockManager* manager) {
    QList<const CDockContainerWidget*> containers{manager};
    for (const CFloatingDockContainer* floating : manager->floatingWidgets())
        containers << floating->dockContainer();
    return containers;
}

// Adds up the areas that the containers themselves report. verifyConsistent compares this with the
// areas found as child objects, so an area dropped from a layout but still alive makes the two
// numbers differ.
int areasInTrees(const CDockManager* manager) {
    int count = 0;
    for (const CDockContainerWidget* container : containersOf(manager))
        count += container->dockAreaCount();
    return count;
}

// The invariants every public operation must keep, checked as a whole.
void verifyConsistent(const CDockManager* manager) {
    // Areas and windows given up just before may still wait for their deferred deletion. Without
    // this call the child searches below would count them as leftovers.
    settle();
    for (const CDockContainerWidget* container : containersOf(manager)) {
        // The root has no parent splitter, so hasParent is false and the Horizontal passed with it
        // is not looked at.
        const QString fault = untidiness(container->rootWidget(), Qt::Horizontal, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" in ") + describeTree(container)));
        for (int i = 0; i < container->dockAreaCount(); ++i)
            QVERIFY2(container->dockArea(i)->dockWidgetsCount() > 0, "an empty area stayed");
    }
    // Areas and windows the layout gave up are gone, not hidden leftovers.
    // Areas of a nested manager are that manager's business.
    int ownAreas = 0;
    // The search is recursive, so it also reaches areas inside floating windows, and those of a
    // manager nested in a dock widget. Comparing dockManager() sorts the nested ones out.
    for (const CDockAreaWidget* area : manager->findChildren<CDockAreaWidget*>())
        ownAreas += area->dockManager() == manager ? 1 : 0;
    QCOMPARE(ownAreas, areasInTrees(manager));
    // Floating windows are expected as direct children of their manager. The direct search leaves
    // out the windows of a nested manager, which sit deeper, and so compares like with like.
    QCOMPARE(manager->findChildren<CFloatingDockContainer*>(Qt::FindDirectChildrenOnly).size(),
             manager->floatingWidgets().size());
    // Four views of one dock widget have to agree: its key in the map, its own name, the manager
    // it points to, and its toggle action. The last check allows a dock widget without an area if
    // it is closed; one with an area must be listed there too.
    const QMap<QString, CDockWidget*> map = manager->dockWidgetsMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        CDockWidget* dockWidget = it.value();
        QCOMPARE(dockWidget->objectName(), it.key());
        QCOMPARE(dockWidget->dockManager(), manager);
        QCOMPARE(dockWidget->toggleViewAction()->isChecked(), !dockWidget->isClosed());
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            QVERIFY(area->dockWidgets().contains(dockWidget));
        else
            QVERIFY(dockWidget->isClosed());
    }
}

// Applies steps like "close b; float c; undock d; split e@d" to a layout:
// close a dock widget, float it alone, float its area, move it below the
// area of another; also "closeWindow x", "dock x", "delete x", "hide".
void applyActions(DockFixture& w, const QString& actions) {
    // Steps run from left to right and each sees the layout left by the one before. "split e@d"
    // gives the verb "split" and the names e and d. "hide" has no name, so names holds one empty
    // string and the looked-up pointer goes unused. An unknown verb does nothing.
    for (const QString& action : actions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString verb = action.trimmed().section(QLatin1Char(' '), 0, 0);
        const QStringList names = action.trimmed().section(QLatin1Char(' '), 1, 1).split(QLatin1Char('@'));
        CDockWidget* dockWidget = w.dockWidget(names.constFirst());
        // These branches use the pointer without checking it, so a step must name a dock widget
        // the fixture still has. "undock" and the target of "split" need an area as well, and
        // "closeWindow" needs the dock widget to be in a floating window.
        if (verb == "close")
            dockWidget->toggleView(false);
        else if (verb == "float")
            dockWidget->setFloating(true);
        else if (verb == "undock")
            dockWidget->dockAreaWidget()->setFloating();
        else if (verb == "split")
            w.manager->addDockWidget(BottomDockWidgetArea, dockWidget,
                                     w.dockWidget(names.value(1))->dockAreaWidget());
        else if (verb == "closeWindow")
            dockWidget->floatingDockContainer()->close();
        else if (verb == "dock")
            dockWidget->setFloating(false);
        else if (verb == "delete")
            delete dockWidget;
        else if (verb == "hide")
            w.manager->hideManagerAndFloatingWidgets();
    }
}

// Opens an area's tabs menu the way a click on its button does, and returns
// the entries the user sees.
QStringList tabsMenuEntries(CDockAreaWidget* area) {
    // Raising aboutToShow by hand runs what is connected to it without opening a popup, which
    // would wait for user input. The entries are read only afterwards, so that a menu filled on
    // demand is up to date.
    QMenu* menu = area->titleBar()->tabsMenu();
    Q_EMIT menu->aboutToShow();
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    return entries;
}

// Makes up the double click on the native title bar, which lies outside the widget's own area. The
// local point (10, -10) is ten pixels above the top edge, and the global point is worked out from
// it so that the two agree. sendEvent delivers at once, so the handler has run on return.
void doubleClickWindowTitle(CFloatingDockContainer* floating) {
    const QPointF inside(10, -10);
    QMouseEvent event(QEvent::NonClientAreaMouseButtonDblClick, inside, floating->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(floating, &event);
}

// A manager inside a dock widget of another, as the nested demo builds it.
struct NestedManagers {
    // Builds H([a] [group]) in the outer manager, with the inner manager inside the group's
    // content. Ownership runs from host to group to inner, so deleting the host takes the inner
    // manager along; two tests rely on that.
    NestedManagers() {
        outer.place(QStringLiteral("a C"));
        auto* group = new QWidget;
        auto* layout = new QVBoxLayout(group);
        inner = new CDockManager(group);
        layout->addWidget(inner);
        host = outer.manager->createDockWidget(QStringLiteral("group"));
        host->setWidget(group);
        outer.manager->addDockWidget(RightDockWidgetArea, host);
    }
    // The panel is created but not placed; the caller decides where it goes with addDockWidget.
    CDockWidget* innerPanel(const QString& name) {
        CDockWidget* dockWidget = inner->createDockWidget(name);
        dockWidget->setWidget(new QTextEdit);
        return dockWidget;
    }
    // The fixture is a member and its destruction tears down the whole set. The two pointers below
    // only refer into its object tree, so a test may delete the host itself as long as it does not
    // use them afterwards.
    DockFixture outer;
    CDockManager* inner = nullptr;
    CDockWidget* host = nullptr;
};

} // namespace

// A failed check inside the helper ends the test right there.
#define VERIFY_CONSISTENT(manager)                                                                           \
    do {                                                                                                     \
        verifyConsistent(manager);                                                                           \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

// Slots ending in _data fill a table, and QtTest runs the slot of the same name once for each row.
// Each test builds its own fixtures, so none depends on one that ran earlier.
class TestRobustness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deletingDockWidgetInAnyState_data();
    void deletingDockWidgetInAnyState();
    void dockingBackAWindowKeepsClosedDockWidgets_data();
    void dockingBackAWindowKeepsClosedDockWidgets();
    void movingBetweenNestedManagersRepeatedly();
    void deletingManagersWithFloatingWindows();
    void restoreWithUnknownNamesStaysTidy();
    void restoringRepeatedlyGivesTheSameState_data();
    void restoringRepeatedlyGivesTheSameState();
    void hideAndShowBringsBackExactlyWhatWasHidden_data();
    void hideAndShowBringsBackExactlyWhatWasHidden();
    void titleBarDrivenByTheMouse_data();
    void titleBarDrivenByTheMouse();
    void topLevelChangedFollowsEveryWayOfDocking_data();
    void topLevelChangedFollowsEveryWayOfDocking();
    void whatALayoutBecomesItSavesAndRestores_data();
    void whatALayoutBecomesItSavesAndRestores();
    void renamesFollowedOrUndone_data();
    void renamesFollowedOrUndone();
    void closedAreaStaysHiddenAfterARestore();
    void saveRestoreSaveSettlesToTheSameBytes();
};

// In the expected layouts H(...) and V(...) are splitters, [a b] is an area with two tabs, {...}
// is a floating window and a trailing minus marks a closed dock widget. In the steps, "c B@b" puts
// c below b's area and "b C@a" makes b a tab beside a.
void TestRobustness::deletingDockWidgetInAnyState_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("actions"); // "close x", "float x", "undock x"
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("floating");

    // clang-format off
    QTest::newRow("last in an area") << "a C; b R; c B@b" << "" << "c" << "H([a] [b])" << "";
    // Closing b only hides its area, which stays in the tree. Deleting b has to remove that hidden
    // area too, and with it the splitter that would be left with one child.
    QTest::newRow("closed, area hidden") << "a C; b R" << "close b" << "b" << "[a]" << "";
    QTest::newRow("closed tab") << "a C; b C@a" << "close a" << "a" << "[b]" << "";
    QTest::newRow("floating alone") << "a C; b R" << "float b" << "b" << "[a]" << "";
    QTest::newRow("floating tab") << "a C; b C@a; c R" << "undock a" << "a" << "[c]" << "{[b]}";
    QTest::newRow("current of a floating tab") << "a C; b C@a; c R" << "undock a" << "b" << "[c]" << "{[a]}";
    QTest::newRow("closed in a window") << "a C; b C@a; c R" << "undock a; close a" << "a" << "[c]" << "{[b]}";
    // With b gone nothing in the window is open, yet it has to stay, since the closed a still
    // lives in it.
    QTest::newRow("only open one of a window") << "a C; b C@a; c R" << "undock a; close a" << "b"
                                               << "[c]" << "{[a-]}";
    QTest::newRow("window closed") << "a C; b R" << "float b; close b" << "b" << "[a]" << "";
    QTest::newRow("never added") << "a C" << "" << "new" << "[a]"
                                 // clang-format on
                                 << "";
}

// Deletes one dock widget after bringing it into the row's state, then goes through what could
// still hold a pointer or a name of it: lookup, layout, saved state, tabs menus, restore and
// reopening.
void TestRobustness::deletingDockWidgetInAnyState() {
    QFETCH(QString, steps);
    QFETCH(QString, actions);
    QFETCH(QString, deleted);
    QFETCH(QString, tree);
    QFETCH(QString, floating);
    DockFixture w;
    w.place(steps);
    // Created after the layout steps and not placed by any of them, so this dock widget has no
    // area when it is deleted.
    if (deleted == "new")
        w.panel(deleted);
    applyActions(w, actions);
    // Taken while the doomed dock widget still exists, so in rows where it was added this state
    // names one that is gone by the time it is restored.
    const QByteArray before = w.manager->saveState();

    // Searches the child objects and not the layout, so that closed and unplaced dock widgets are
    // found as well. value(0) gives null for an empty list, and deleting null does nothing.
    delete w.manager->findChildren<CDockWidget*>(deleted).value(0);
    QVERIFY(!w.manager->findDockWidget(deleted));
    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(describeFloating(w.manager), floating);
    VERIFY_CONSISTENT(w.manager);
    // Everything that still reaches dock widgets works on what is left.
    QVERIFY(!w.manager->saveState().contains(deleted.toUtf8()));
    for (const CDockContainerWidget* container : containersOf(w.manager)) {
        for (int i = 0; i < container->dockAreaCount(); ++i) {
            CDockAreaWidget* area = container->dockArea(i);
            // The menu has to list the open tabs by title and in tab order. For an area whose tabs
            // are all closed both lists are empty.
            QStringList open;
            for (const CDockWidget* dockWidget : area->openedDockWidgets())
                open << dockWidget->windowTitle();
            QCOMPARE(tabsMenuEntries(area), open);
        }
    }
    // A state that names a missing dock widget must still be accepted, with that name passed over.
    // Then every survivor is opened, including any the restore left closed.
    QVERIFY(w.manager->restoreState(before));
    VERIFY_CONSISTENT(w.manager);
    for (CDockWidget* dockWidget : w.manager->dockWidgetsMap())
        dockWidget->toggleView(true);
    VERIFY_CONSISTENT(w.manager);
}

// Each row closes the listed dock widgets inside the floating window before it is docked back;
// names are separated by spaces.
void TestRobustness::dockingBackAWindowKeepsClosedDockWidgets_data() {
    QTest::addColumn<QString>("closed");
    QTest::addColumn<bool>("byTitleDoubleClick");

    QTest::newRow("closed area, title double click") << "d" << true;
    QTest::newRow("closed area, dockBack") << "d" << false;
    QTest::newRow("closed tab of an open area") << "e" << false;
    QTest::newRow("two closed areas") << "d f" << false;
}

void TestRobustness::dockingBackAWindowKeepsClosedDockWidgets() {
    QFETCH(QString, closed);
    QFETCH(bool, byTitleDoubleClick);
    // A window holding H([c e] [d] [f]) next to the docked [a].
    DockFixture w;
    // These steps give H([a] V([c e] [d] [f])). Floating c's area takes e along as its tab; d and
    // f are then added to the right inside the window, one after the other, which leaves [a] alone
    // in the main window.
    w.place(QStringLiteral("a C; c R; e C@c; d B@c; f B@d"));
    w.dockWidget("c")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* window = w.dockWidget("c")->floatingDockContainer();
    w.manager->addDockWidget(RightDockWidgetArea, w.dockWidget("d"), w.dockWidget("c")->dockAreaWidget());
    w.manager->addDockWidget(RightDockWidgetArea, w.dockWidget("f"), w.dockWidget("d")->dockAreaWidget());
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{H([c e] [d] [f])}"));
    // A QPointer turns null when its object is deleted. With plain pointers, a closed dock widget
    // destroyed along with its window could not be told from one that survived.
    QList<QPointer<CDockWidget>> closedOnes;
    for (const QString& name : closed.split(QLatin1Char(' '))) {
        closedOnes << w.dockWidget(name);
        w.dockWidget(name)->toggleView(false);
    }

    if (byTitleDoubleClick)
        doubleClickWindowTitle(window);
    else
        window->dockBack();
    // Lets the deletion of the emptied window and other queued work finish before the state is
    // judged.
    settle();

    QCOMPARE(w.manager->floatingWidgets().size(), 0);
    QCOMPARE(w.manager->dockWidgetsMap().size(), 5);
    for (const QPointer<CDockWidget>& dockWidget : closedOnes) {
        QVERIFY2(dockWidget, "docking back deleted a closed dock widget");
        QVERIFY(dockWidget->isClosed());
        // Opening it again shows that the closed dock widget moved along into the main window: it
        // becomes visible there and does not come up in a window of its own.
        dockWidget->toggleView(true);
        QVERIFY(dockWidget->isVisible());
        QVERIFY(!dockWidget->isFloating());
    }
    VERIFY_CONSISTENT(w.manager);
}

// Moves y and z from the inner manager to the outer one and back, four times. Each round ends in
// the layout it began with, H([x] V([y] [z])), so whatever one round left behind would show up in
// the next.
void TestRobustness::movingBetweenNestedManagersRepeatedly() {
    NestedManagers n;
    CDockWidget* x = n.innerPanel(QStringLiteral("x"));
    CDockWidget* y = n.innerPanel(QStringLiteral("y"));
    CDockWidget* z = n.innerPanel(QStringLiteral("z"));
    n.inner->addDockWidget(CenterDockWidgetArea, x);
    n.inner->addDockWidget(RightDockWidgetArea, y);
    n.inner->addDockWidget(BottomDockWidgetArea, z, y->dockAreaWidget());
    const QPointer<QWidget> zContent = z->widget();

    for (int round = 0; round < 4; ++round) {
        // Out to the outer manager, one floating on the way.
        z->setFloating(true);
        // z is floating at this point, so removing it must also get rid of its window; the count
        // of floating windows below checks that.
        n.inner->removeDockWidget(y);
        n.inner->removeDockWidget(z);
        QVERIFY(n.outer.manager->addDockWidget(BottomDockWidgetArea, y,
                                               n.outer.dockWidget("a")->dockAreaWidget()));
        // z joins y's area as a tab, so the outer manager gains a single new area, below a.
        QVERIFY(n.outer.manager->addDockWidget(CenterDockWidgetArea, z, y->dockAreaWidget()));
        QCOMPARE(describeTree(n.inner), QStringLiteral("[x]"));
        QCOMPARE(n.inner->floatingWidgets().size(), 0);
        VERIFY_CONSISTENT(n.inner);
        VERIFY_CONSISTENT(n.outer.manager);
        // And back in, this time without removing first.
        QVERIFY(n.inner->addDockWidget(RightDockWidgetArea, y));
        // y went in just before without being removed from the outer manager, so adding has to
        // take it out there. Once z follows, their outer area is empty and the vertical splitter
        // around it must go, which gives H([a] [group]) again.
        QVERIFY(n.inner->addDockWidget(BottomDockWidgetArea, z, y->dockAreaWidget()));
        QCOMPARE(describeTree(n.outer.manager), QStringLiteral("H([a] [group])"));
        QCOMPARE(describeTree(n.inner), QStringLiteral("H([x] V([y] [z]))"));
        VERIFY_CONSISTENT(n.inner);
        VERIFY_CONSISTENT(n.outer.manager);
    }
    // The content made at the start must be the very same object after four trips, neither
    // replaced nor lost.
    QCOMPARE(z->widget(), zContent.data());
    QVERIFY(z->isVisible());

    // The host goes, with the inner manager and everything it holds.
    const QPointer<CDockManager> inner(n.inner);
    const QPointer<CDockWidget> guardedZ(z);
    // The n.host and n.inner pointers dangle from here on, as do x, y and z. The checks below
    // therefore go through the guarded copies made beforehand.
    delete n.host;
    QVERIFY(!inner);
    QVERIFY(!guardedZ);
    QVERIFY(!zContent);
    QCOMPARE(describeTree(n.outer.manager), QStringLiteral("[a]"));
    VERIFY_CONSISTENT(n.outer.manager);
}

// Sets up ownership that crosses between the two managers and then destroys everything in one go.
// Watched pointers show whether anything survives; an object deleted twice would typically crash
// the test.
void TestRobustness::deletingManagersWithFloatingWindows() {
    // The host of a nested manager floats in the outer manager's window, the
    // nested manager has a window of its own, and a dock widget of the outer
    // manager lives in the nested one. Deleting the outer window takes all.
    auto* n = new NestedManagers;
    CDockWidget* x = n->innerPanel(QStringLiteral("x"));
    CDockWidget* y = n->innerPanel(QStringLiteral("y"));
    n->inner->addDockWidget(CenterDockWidgetArea, x);
    n->inner->addDockWidget(RightDockWidgetArea, y);
    // Gives the inner manager a window of its own, while the next line moves the host, and the
    // inner manager with it, into a window of the outer one.
    y->setFloating(true);
    n->host->setFloating(true);
    CDockWidget* a = n->outer.dockWidget("a");
    QVERIFY(n->inner->addDockWidget(CenterDockWidgetArea, a, x->dockAreaWidget()));
    QList<QPointer<QObject>> watched{
        n->inner, n->host, x, y, a, y->floatingDockContainer(), n->host->floatingDockContainer()};
    // Makes sure that nothing was null from the start, or the check after the deletion would pass
    // without proving anything.
    for (const QPointer<QObject>& object : watched)
        QVERIFY(object);
    delete n;
    for (const QPointer<QObject>& object : watched)
        QVERIFY(!object);
}

// Without m the vertical splitter holds only H([b] [c]). Dropping it leaves a horizontal splitter
// directly inside the horizontal root, so the two must be merged as well, giving H([a] [b] [c]).
void TestRobustness::restoreWithUnknownNamesStaysTidy() {
    // Saved where "m" split a horizontal pair vertically; restored where
    // there is no "m", the vertical splitter has nothing to split any more.
    DockFixture source;
    source.place(QStringLiteral("a C; b R; m B@b; c R@b"));
    QCOMPARE(describeTree(source.manager), QStringLiteral("H([a] V(H([b] [c]) [m]))"));
    const QByteArray state = source.manager->saveState();

    DockFixture target;
    target.place(QStringLiteral("a C; b C; c C"));
    QVERIFY(target.manager->restoreState(state));
    QCOMPARE(describeTree(target.manager), QStringLiteral("H([a] [b] [c])"));
    VERIFY_CONSISTENT(target.manager);
}

// Each row changes the base layout H([a] V([b] [c d])) before it is saved. In "split window" c's
// area floats with d in it and b is put below, so the window has a splitter of its own.
void TestRobustness::restoringRepeatedlyGivesTheSameState_data() {
    QTest::addColumn<QString>("actions");

    QTest::newRow("docked") << "";
    QTest::newRow("floating") << "float b; undock c";
    QTest::newRow("closed floating") << "float b; close b";
    QTest::newRow("closed areas") << "close a; close d";
    QTest::newRow("split window") << "undock c; split b@c";
}

// Restores one state three times and compares each new save with the first bytes, not with the
// previous save, so that a slow drift is caught too.
void TestRobustness::restoringRepeatedlyGivesTheSameState() {
    QFETCH(QString, actions);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b; d C@c"));
    applyActions(w, actions);
    // Uneven sizes make a restore that spreads the children evenly visible in the bytes. mid cuts
    // the list to the number of children: two get 90 and 170, three get all the values. QSplitter
    // scales them to the space it has.
    for (CDockSplitter* splitter : w.manager->findChildren<CDockSplitter*>())
        splitter->setSizes(QList<int>{90, 170, 250}.mid(0, splitter->count()));
    const QByteArray state = w.manager->saveState();
    for (int round = 0; round < 3; ++round) {
        QVERIFY(w.manager->restoreState(state));
        QCOMPARE(w.manager->saveState(), state);
        VERIFY_CONSISTENT(w.manager);
    }
    // The restored floating windows show what the state says, and no more.
    for (const CFloatingDockContainer* floating : w.manager->floatingWidgets())
        QCOMPARE(floating->isVisible(), !floating->dockContainer()->openedDockAreas().isEmpty());
}

// The rows start from b and c floating. The last column names the windows that should be visible
// once the manager is shown again.
void TestRobustness::hideAndShowBringsBackExactlyWhatWasHidden_data() {
    QTest::addColumn<QString>("before"); // applied before hiding
    QTest::addColumn<QString>("during"); // applied while hidden
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("all windows") << ""
                                 << ""
                                 << "b c";
    QTest::newRow("a closed window stays closed") << "closeWindow b"
                                                  << ""
                                                  << "c";
    QTest::newRow("a window deleted meanwhile") << ""
                                                << "delete b"
                                                << "c";
    // Closing counts even while the window is hidden: showing the manager must not bring b back,
    // although it was open when the hiding began.
    QTest::newRow("a window closed meanwhile") << ""
                                               << "closeWindow b"
                                               << "c";
    // The second hide finds no window visible. It must not take that for the new set to bring
    // back, or b and c would stay hidden.
    QTest::newRow("hidden twice") << ""
                                  << "hide"
                                  << "b c";
    // b is docked by then and has no window to show, so only c's is left.
    QTest::newRow("window docked back meanwhile") << ""
                                                  << "dock b"
                                                  << "c";
}

void TestRobustness::hideAndShowBringsBackExactlyWhatWasHidden() {
    QFETCH(QString, before);
    QFETCH(QString, during);
    QFETCH(QString, shownAfter);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R"));
    w.dockWidget("b")->setFloating(true);
    w.dockWidget("c")->setFloating(true);
    applyActions(w, before);
    w.manager->hideManagerAndFloatingWidgets();
    QVERIFY(!w.manager->isVisible());
    for (const CFloatingDockContainer* floating : w.manager->floatingWidgets())
        QVERIFY(!floating->isVisible());
    applyActions(w, during);
    settle();

    // Showing the manager is all the test does; the windows hidden together with it must come back
    // through that alone.
    w.manager->show();
    QStringList shown;
    for (const CFloatingDockContainer* floating : w.manager->floatingWidgets()) {
        if (floating->isVisible())
            shown << floating->dockWidgets().constFirst()->objectName();
    }
    // Each window here holds one dock widget, whose name stands for it. The order of the windows
    // is not part of what is tested, so the names are sorted before the comparison.
    shown.sort();
    QCOMPARE(shown.join(QLatin1Char(' ')), shownAfter);
    VERIFY_CONSISTENT(w.manager);
}

// The last column is checked only where e ends up floating and open. An area that is the only open
// one in its window has nothing to be undocked from, so its button should be disabled.
void TestRobustness::titleBarDrivenByTheMouse_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("floating");
    QTest::addColumn<bool>("undockEnabled"); // of the area holding e, afterwards

    // The layout: docked H([a b] [c]); a window holding V([d] [e f]).
    // clang-format off
    QTest::newRow("close area") << "areaClose e" << "{V([d] [e- f-])}" << true;
    // With d closed, e's area is the only open one in the window. That is enough to disable its
    // undock button, although d's hidden area is still in the tree.
    QTest::newRow("close the other area") << "areaClose d" << "{V([d-] [e f])}" << false;
    QTest::newRow("undock an area") << "undock e" << "{[d]} {[e f]}" << false;
    QTest::newRow("double click a tab") << "tabDouble f" << "{V([d] [e])} {[f]}" << true;
    // The first double click moves d into a window of its own. That leaves [e f] alone, so the
    // second one docks their window back and only {[d]} still floats.
    QTest::newRow("double click lone area bar") << "barDouble d; barDouble e" << "{[d]}" << false;
    // A closed area does not count as company: e's bar acts for the whole window and docks it
    // back, the closed d included.
    QTest::newRow("double click bar of the only open area") << "areaClose d; barDouble e" << "" << true;
    QTest::newRow("close the whole window") << "closeWindow d"
                                            // clang-format on
                                            << "{V([d-] [e- f-])}" << true;
}

// Plays the gestures with real mouse events on the title bar, its buttons and the tabs, so the
// path from click to layout is tested and not just the functions behind it.
void TestRobustness::titleBarDrivenByTheMouse() {
    QFETCH(QString, gesture);
    QFETCH(QString, floating);
    QFETCH(bool, undockEnabled);
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R; d R; e B@d; f C@e"));
    w.dockWidget("d")->dockAreaWidget()->setFloating();
    // f stays behind in the docked area when e leaves, so it is added to e's area separately to
    // give {V([d] [e f])}.
    w.manager->addDockWidget(BottomDockWidgetArea, w.dockWidget("e"), w.dockWidget("d")->dockAreaWidget());
    w.manager->addDockWidget(CenterDockWidgetArea, w.dockWidget("f"), w.dockWidget("e")->dockAreaWidget());
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{V([d] [e f])}"));
    // The window is waited for so that its buttons and tabs are laid out and can receive the
    // clicks aimed at them.
    QVERIFY(QTest::qWaitForWindowExposed(w.dockWidget("d")->floatingDockContainer()));
    const QMap<QString, CDockWidget*> map = w.manager->dockWidgetsMap();
    // Guards on all six dock widgets, a to f, as no gesture here may delete one, whether it
    // closes, floats or docks it.
    const QList<QPointer<CDockWidget>> all(map.begin(), map.end());

    for (const QString& step : gesture.split(QLatin1Char(';'))) {
        const QString verb = step.trimmed().section(QLatin1Char(' '), 0, 0);
        // Area, title bar and tab are looked up anew for each step, because the step before may
        // have moved the dock widget into another area.
        CDockWidget* dockWidget = w.dockWidget(step.trimmed().section(QLatin1Char(' '), 1, 1));
        CDockAreaTitleBar* bar = dockWidget->dockAreaWidget()->titleBar();
        CDockWidgetTab* tab = dockWidget->tabWidget();
        if (verb == "areaClose") {
            QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        } else if (verb == "undock") {
            QTest::mouseClick(bar->undockButton(), Qt::LeftButton);
        } else if (verb == "tabDouble") {
            QTest::mouseDClick(tab, Qt::LeftButton);
        } else if (verb == "barDouble") {
            // Right of the tabs, left of the buttons: the bar itself.
            QTest::mouseDClick(bar, Qt::LeftButton, {},
                               QPoint(bar->tabsMenuButton()->x() - 4, bar->height() / 2));
        } else {
            applyActions(w, step);
        }
        // Settling between steps lets the next click meet the finished layout and not an area that
        // is about to be deleted.
        settle();
    }
    QCOMPARE(describeFloating(w.manager), floating);
    for (const QPointer<CDockWidget>& dockWidget : all)
        QVERIFY2(dockWidget, "a dock widget was deleted");
    // Skipped where e was closed or docked back; in those rows the undockEnabled value has no
    // effect.
    if (CDockWidget* e = w.dockWidget("e"); e && e->isFloating() && !e->isClosed())
        QCOMPARE(e->dockAreaWidget()->titleBar()->undockButton()->isEnabled(), undockEnabled);
    VERIFY_CONSISTENT(w.manager);
}

void TestRobustness::topLevelChangedFollowsEveryWayOfDocking_data() {
    QTest::addColumn<QString>("how");

    QTest::newRow("setFloating(false)") << "setFloating";
    QTest::newRow("addDockWidget") << "add";
    QTest::newRow("restoreState") << "restore";
    QTest::newRow("removeDockWidget") << "remove";
}

// However b leaves its floating window, topLevelChanged must come exactly once, with false. Twice
// would mean that two steps of one operation each announce it.
void TestRobustness::topLevelChangedFollowsEveryWayOfDocking() {
    QFETCH(QString, how);
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    CDockWidget* b = w.dockWidget("b");
    // Saved while b is still docked, so that in the "restore" row the restore itself is what docks
    // it.
    const QByteArray docked = w.manager->saveState();
    b->setFloating(true);
    QVERIFY(b->isFloating());
    // Made after b was floated, so the signal from that change is not counted.
    QSignalSpy topLevel(b, &CDockWidget::topLevelChanged);

    if (how == "setFloating")
        b->setFloating(false);
    else if (how == "add")
        w.manager->addDockWidget(RightDockWidgetArea, b);
    else if (how == "restore")
        QVERIFY(w.manager->restoreState(docked));
    else
        w.manager->removeDockWidget(b);

    QVERIFY(!b->isFloating());
    QCOMPARE(topLevel.count(), 1);
    QCOMPARE(topLevel.at(0).at(0).toBool(), false);
    // Taken out of the manager, b is deleted by the test itself.
    if (how == "remove")
        delete b;
}

void TestRobustness::whatALayoutBecomesItSavesAndRestores_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a name too long is refused up front") << "long name";
    QTest::newRow("nesting too deep is refused up front") << "deep";
    QTest::newRow("a window far away is brought back") << "far";
}

// Brings a layout to a limit and then checks that what it became can be saved and loaded into a
// second fixture. A refused addition must therefore leave the manager in a state that can be
// restored.
void TestRobustness::whatALayoutBecomesItSavesAndRestores() {
    QFETCH(QString, what);
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    if (what == "long name") {
        // An expected message that does not arrive fails the test in QtTest, so this also checks
        // that the refusal is reported. The name of 5000 characters is over the limit of 4096.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("longer than 4096"));
        QVERIFY(!w.manager->addDockWidget(RightDockWidgetArea, w.panel(QString(5000, u'w'))));
    } else if (what == "deep") {
        CDockAreaWidget* last = w.dockWidget("b")->dockAreaWidget();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("deeper than 64"));
        // The sides alternate so that each panel splits the area before it in the other direction
        // and adds a level; with one side throughout, the panels would become siblings in one
        // splitter. The loop stops at the first null returned, and 70 tries are enough to pass the
        // limit of 64.
        for (int i = 0; i < 70 && last; ++i)
            last = w.manager->addDockWidget(i % 2 ? RightDockWidgetArea : BottomDockWidgetArea,
                                            w.panel(QStringLiteral("n%1").arg(i)), last);
        QVERIFY(!last);
    } else {
        w.dockWidget("b")->setFloating(true);
        // Lies far outside any real screen, so a restore that took the position literally would
        // leave the window out of reach.
        w.dockWidget("b")->floatingDockContainer()->move(3000000, 40);
    }
    const QByteArray state = w.manager->saveState();
    DockFixture other;
    other.place(QStringLiteral("a C; b R"));
    // Gives the second fixture a dock widget for each saved name, since a restore can only place
    // those it finds. Where they start is of no matter, as the restore rearranges them.
    for (const QString& name : w.manager->dockWidgetsMap().keys()) {
        if (!other.dockWidget(name))
            other.place(name + QStringLiteral(" R"));
    }
    QVERIFY(other.manager->restoreState(state));
    QCOMPARE(other.manager->dockWidgetsMap().keys(), w.manager->dockWidgetsMap().keys());
    if (what == "far") {
        const QRect screen = other.window.screen()->availableGeometry();
        // Touching the screen is enough; the exact place chosen for the window is left open.
        QVERIFY(screen.intersects(other.dockWidget("b")->floatingDockContainer()->geometry()));
    }
}

void TestRobustness::renamesFollowedOrUndone_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("followed");
    QTest::newRow("a new name") << "z" << true;
    QTest::newRow("a name in use") << "c" << false;
    QTest::newRow("an empty name") << "" << false;
}

// A dock widget is found by its name, so a rename must either be taken over by the manager or be
// undone on the object. In both cases name and lookup agree afterwards.
void TestRobustness::renamesFollowedOrUndone() {
    QFETCH(QString, to);
    QFETCH(bool, followed);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    CDockWidget* a = w.dockWidget("a");
    if (!followed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be renamed"));
    a->setObjectName(to);
    QCOMPARE(a->objectName(), followed ? to : QStringLiteral("a"));
    QCOMPARE(w.manager->findDockWidget(a->objectName()), a);
    // Still three entries: the old name is not left in the map beside the new one, and a clash
    // with c does not push c out.
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);
    // The layout saved afterwards restores, the renamed dock widget in place.
    const QByteArray state = w.manager->saveState();
    // Floating b changes the layout, so that the restore has something to undo and cannot pass by
    // doing nothing.
    w.dockWidget("b")->setFloating(true);
    QVERIFY(w.manager->restoreState(state));
    QCOMPARE(w.manager->saveState(), state);
    // Had the state been saved under a name the manager does not know, a would not return to the
    // first area.
    QCOMPARE(a->dockAreaWidget(), w.manager->dockArea(0));
}

void TestRobustness::closedAreaStaysHiddenAfterARestore() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->toggleView(false);
    QVERIFY(w.manager->restoreState(w.manager->saveState()));
    QTest::qWait(20); // the queued showing of children laid out anew
    // An area should be visible exactly when it has an open dock widget, so b's area, closed
    // before saving, must not reappear.
    for (CDockAreaWidget* area : w.manager->dockAreas())
        QCOMPARE(area->isVisible(), area->openDockWidgetsCount() > 0);
    // The same state goes into a manager that also has c, which the state does not mention, so
    // this restore has to deal with one dock widget too many.
    DockFixture other;
    other.place(QStringLiteral("a C; b R; c R"));
    QVERIFY(other.manager->restoreState(w.manager->saveState()));
    QTest::qWait(20);
    for (CDockAreaWidget* area : other.manager->dockAreas())
        QCOMPARE(area->isVisible(), area->openDockWidgetsCount() > 0);
}

void TestRobustness::saveRestoreSaveSettlesToTheSameBytes() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b; d R"));
    w.dockWidget("c")->toggleView(false);
    w.dockWidget("d")->setFloating(true);
    const QRect screen = w.window.screen()->availableGeometry();
    // With an available height of 1040 starting at 0, the window spans from 2 to 1042 and sticks
    // out by two pixels at the bottom. A restore that pushed windows fully onto the screen would
    // move it up and change the saved bytes.
    w.dockWidget("d")->floatingDockContainer()->setGeometry(screen.left() + 10, screen.top() + 2, 300, screen.height());
    // Right after a change, and once settled: both restore to themselves.
    for (int settled = 0; settled < 2; ++settled) {
        // The first pass saves straight after the geometry change, with events still queued. The
        // second comes after the wait below, so the state it saves is the settled one.
        const QByteArray first = w.manager->saveState();
        QVERIFY(w.manager->restoreState(first));
        QTest::qWait(20);
        QCOMPARE(w.manager->saveState(), first);
    }
    // As tall as the screen and two pixels down, it stays where it was.
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor places windows: an application cannot set their position");
    QCOMPARE(w.dockWidget("d")->floatingDockContainer()->geometry().top(), screen.top() + 2);
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
