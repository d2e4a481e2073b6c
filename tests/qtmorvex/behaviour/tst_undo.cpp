// Undo and redo of layout changes, and restores that reuse the widgets of
// what survives them.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtGui/QUndoStack>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QToolButton>

using namespace mvx;
using LayoutDescription::describeTree;

namespace {

// The dock widgets a saved state names, in any place.
QStringList namesIn(const QByteArray& state) {
    // decode gives an empty optional for data it rejects, and the list of names is then empty too.
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(state, 0);
    QStringList names;
    // A std::function rather than auto, because the lambda calls itself. A node's own tabs come
    // first, then its children, depth first; a node without tabs adds only what its children hold.
    const std::function<void(const LayoutNodeState&)> collect = [&](const LayoutNodeState& node) {
        for (const LayoutTabState& tab : node.area.tabs)
            names << tab.name;
        for (const LayoutNodeState& child : node.children)
            collect(child);
    };
    if (decoded && decoded->root)
        collect(*decoded->root);
    // The conditional yields a list by value, which the loop keeps alive while it runs, and an
    // empty one when nothing was decoded.
    for (const LayoutFloatingState& floating :
         decoded ? decoded->floatingWindows : QList<LayoutFloatingState>())
        collect(floating.root);
    return names;
}

// Does what a row names, as the user or the application would.
void perform(DockFixture& w, const QString& action) {
    // Everything after the first space: "undock a" gives "a" and "add c R" gives "c R", which is
    // already a step for place. For actions of two words it is not a name ("double click b" gives
    // "click b"), so their branches take the part after the second space themselves.
    const QString name = action.section(QLatin1Char(' '), 1);
    CDockWidget* dockWidget = w.dockWidget(name);
    // Worked out for every action, also for those like "resize window" that name no dock widget,
    // hence the null when the lookup finds none. Only branches whose action carries a name right
    // after its first word may use dockWidget and titleBar.
    CDockAreaTitleBar* titleBar = dockWidget ? dockWidget->dockAreaWidget()->titleBar() : nullptr;
    // The first matching prefix wins, so "resize window" and "resize panel" have to be tested
    // before the bare "resize", which drags the main splitter. The window actions take the first
    // floating window and need an earlier "float" step; "resize" needs a splitter at the root, as
    // "a C; b R" gives. An action that matches no prefix does nothing.
    if (action.startsWith("double click"))
        QTest::mouseDClick(w.dockWidget(action.section(' ', 2))->tabWidget(), Qt::LeftButton);
    else if (action.startsWith("undock"))
        QTest::mouseClick(titleBar->undockButton(), Qt::LeftButton);
    else if (action.startsWith("close area"))
        QTest::mouseClick(w.dockWidget(action.section(' ', 2))->dockAreaWidget()->titleBar()->closeButton(),
                          Qt::LeftButton);
    else if (action.startsWith("dock back"))
        w.dockWidget(action.section(' ', 2))->setFloating(false);
    else if (action.startsWith("reopen"))
        dockWidget->toggleViewAction()->trigger();
    else if (action.startsWith("click"))
        QTest::mouseClick(dockWidget->tabWidget(), Qt::LeftButton);
    else if (action.startsWith("menu")) {
        QMenu* menu = titleBar->tabsMenu();
        // The menu is never opened here, so the signal is sent by hand to run whatever prepares
        // its entries for showing.
        Q_EMIT menu->aboutToShow();
        for (QAction* entry : menu->actions()) {
            if (entry->text() == name)
                entry->trigger();
        }
    } else if (action.startsWith("resize window"))
        dragBy(w.manager->floatingWidgets().first()->findChild<QSizeGrip*>(), QPoint(40, 30));
    else if (action.startsWith("pin"))
        dockWidget->setAutoHide(true, SideBarLocation::Left);
    else if (action.startsWith("slide out"))
        QTest::mouseClick(w.manager->findChild<QWidget*>("sideBarTab"), Qt::LeftButton);
    else if (action.startsWith("resize panel"))
        dragBy(w.manager->findChild<QWidget*>("autoHideResizeHandle"), QPoint(40, 0));
    else if (action.startsWith("shrink window"))
        dragBy(w.manager->floatingWidgets().first()->findChild<QSizeGrip*>(), QPoint(-600, -600));
    else if (action.startsWith("move window"))
        dragBy(w.manager->floatingWidgets().first()->findChild<QWidget*>("floatingTitleBar"),
               QPoint(-50, -40));
    else if (action.startsWith("resize"))
        dragSplitterHandle(qobject_cast<CDockSplitter*>(w.manager->rootWidget()), 1, 60);
    else if (action.startsWith("add"))
        w.place(name);
}

} // namespace

// Each test builds its own DockFixture, so no undo stack is shared. Tests that count or walk steps
// clear the stack after their setup, since placing and floating dock widgets are themselves
// changes that can leave steps.
class TestUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoAndRedoGiveTheStatesBack_data();
    void undoAndRedoGiveTheStatesBack();
    void restoreAndPerspectivesAreOneStepEach();
    void undoSkipsADeletedDockWidget();
    void tabMovesAlongTheBarAreOneStep_data();
    void tabMovesAlongTheBarAreOneStep();
    void undoAcrossARenameKeepsTheDockWidget();
    void aDockWidgetAddedAgainStaysInTheLayout();
    void changesNoOneSeesAreNoStep();
    void sizeOnlyRestoreReusesEveryWidget();
};

// Both columns are lists split at semicolons. steps holds placements for DockFixture::place and
// may also hold "close x", which is carried out after the placing. In action only the last entry
// is the change under test; those before it prepare the layout.
void TestUndo::undoAndRedoGiveTheStatesBack_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("action");

    // clang-format off
    QTest::newRow("float by double click") << "a C; b C@a; c R" << "double click b";
    QTest::newRow("undock button") << "a C; b C@a; c R" << "undock a";
    QTest::newRow("dock back") << "a C; b R; c B@b" << "float b; dock back b";
    QTest::newRow("close an area") << "a C; b C@a; c R" << "close area a";
    QTest::newRow("reopen") << "a C; b R; close b" << "reopen b";
    // Works only while a is not the current tab: b was placed after it, and the click has to
    // change the saved state.
    QTest::newRow("tab click") << "a C; b C@a" << "click a";
    QTest::newRow("tabs menu") << "a C; b C@a" << "menu a";
    QTest::newRow("splitter release") << "a C; b R" << "resize";
    QTest::newRow("add by code") << "a C; b B" << "add c R";
    // The window's size is the layout's, whatever its content asks for.
    QTest::newRow("add into a floating window") << "a C; b R" << "float b; add c C@b";
    QTest::newRow("add into a small floating window") << "a C; b R" << "float b; shrink window; add c B@b";
    QTest::newRow("resize a floating window") << "a C; b R" << "float b; resize window";
    QTest::newRow("move a floating window") << "a C; b R" << "float b; move window";
    // Three stages: b is pinned to the left side, the click on its side-bar tab slides the panel
    // out, and only then is there a handle to drag.
    QTest::newRow("resize an auto-hide panel") << "a C; b R" << "pin b; slide out; resize panel";
    // clang-format on
}

// Compares whole saved states around a single change: one step on the stack, undo back to the
// bytes from before, redo to the bytes from after, and undo once more.
void TestUndo::undoAndRedoGiveTheStatesBack() {
    QFETCH(QString, steps);
    QFETCH(QString, action);
    if (action.contains(QLatin1String("move window")) && compositorOwnsWindows())
        QSKIP("on Wayland the compositor places windows: an application cannot set their position");
    DockFixture w;
    QStringList placing;
    QStringList preparing;
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // place gets placements only, so closings are kept for later. "a C; b R; close b" places
        // "a C; b R" and then closes b.
        if (step.trimmed().startsWith("close"))
            preparing << step.trimmed();
        else
            placing << step;
    }
    w.place(placing.join(QLatin1Char(';')));
    for (const QString& step : std::as_const(preparing))
        w.dockWidget(step.section(' ', 1))->toggleView(false);
    // "float b; shrink window; add c B@b" floats b, shrinks its window and leaves "add c B@b" as
    // the one measured action. Splitting at "; " with the space matters, because perform compares
    // the start of each action.
    QStringList actions = action.split(QStringLiteral("; "));
    // "float b; dock back b": all but the last only prepare.
    for (const QString& preparing : actions.mid(0, actions.size() - 1)) {
        // Floating is done here because perform has no branch for it.
        if (preparing.startsWith("float"))
            w.dockWidget(preparing.section(' ', 1))->setFloating(true);
        else
            perform(w, preparing);
    }
    actions = actions.mid(actions.size() - 1);
    QUndoStack* stack = w.manager->undoStack();
    // Cleared after the preparations, so the count of 1 below belongs to the measured action
    // alone.
    stack->clear();

    const QByteArray before = w.manager->saveState();
    perform(w, actions.first());
    const QByteArray after = w.manager->saveState();
    // Without this, an action that did nothing would pass the comparisons of states that follow.
    QVERIFY(before != after);
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(w.manager->saveState(), before);
    stack->redo();
    QCOMPARE(w.manager->saveState(), after);
    // The second undo shows that a redo leaves the step able to go back again.
    stack->undo();
    QCOMPARE(w.manager->saveState(), before);
}

void TestUndo::restoreAndPerspectivesAreOneStepEach() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    const QByteArray first = w.manager->saveState();
    w.manager->addPerspective(QStringLiteral("first"));
    w.dockWidget("c")->setFloating(true);
    w.dockWidget("a")->toggleView(false);
    const QByteArray second = w.manager->saveState();
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();

    // The manager is in the second state now. Opening the perspective is one step to the first,
    // and restoring is another step back to the second, so the two undos pass through first and
    // end at second.
    QVERIFY(w.manager->openPerspective(QStringLiteral("first")));
    QCOMPARE(w.manager->saveState(), first);
    QVERIFY(w.manager->restoreState(second));
    QCOMPARE(stack->count(), 2);
    stack->undo();
    QCOMPARE(w.manager->saveState(), first);
    stack->undo();
    QCOMPARE(w.manager->saveState(), second);
}

void TestUndo::undoSkipsADeletedDockWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();
    w.dockWidget("b")->setFloating(true);
    w.dockWidget("c")->setFloating(true);
    // Both steps were recorded while b existed and stay on the stack. Undo and redo have to put
    // back the rest of the layout without it.
    delete w.dockWidget("b");
    stack->undo();
    stack->undo();
    // With b alive this would be a beside a column of b and c; the column shrinks to c alone.
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    stack->redo();
    stack->redo();
    // c floats again, and b is neither docked nor in a window of its own.
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a]"));
    QCOMPARE(LayoutDescription::describeFloating(w.manager), QStringLiteral("{[c]}"));
}

void TestUndo::tabMovesAlongTheBarAreOneStep_data() {
    QTest::addColumn<QString>("steps");
    // The first area of a manager has the first node id of its layout.
    QTest::newRow("the first area") << "a C; b C@a; c C@a";
    // x takes the first area, so a, b and c share one that is made later.
    QTest::newRow("another area") << "x C; a R; b C@a; c C@a";
}

void TestUndo::tabMovesAlongTheBarAreOneStep() {
    QFETCH(QString, steps);
    DockFixture w;
    w.place(steps);
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();
    MouseDrag drag;
    drag.press(w.dockWidget("a")->tabWidget());
    for (const char* past : {"b", "c"}) {
        // Looked up and mapped anew for each tab, because the move past b shifts the tabs. The
        // target is 3 pixels inside the right edge, so a goes b, a, c and then b, c, a.
        const QWidget* other = w.dockWidget(past)->tabWidget();
        drag.moveTo(other->mapToGlobal(QPoint(other->width() - 3, other->height() / 2)));
    }
    drag.release();
    QCOMPARE(w.dockWidget("a")->dockAreaWidget()->dockWidgets(),
             (QList<CDockWidget*>{w.dockWidget("b"), w.dockWidget("c"), w.dockWidget("a")}));
    QStringList texts;
    for (int i = 0; i < stack->count(); ++i)
        texts << stack->text(i);
    // Bringing a to the front is a step of its own, while the two moves, past b and past c, count
    // as one.
    QCOMPARE(texts, QStringList({"Show a", "Move a"}));
}

void TestUndo::undoAcrossARenameKeepsTheDockWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();
    // Both pointers are taken before the rename, so the later checks do not depend on finding a by
    // its old name.
    CDockWidget* a = w.dockWidget("a");
    CDockWidget* b = w.dockWidget("b");
    b->toggleView(false);
    a->setObjectName(QStringLiteral("z"));
    // The rename is the application's: no step of its own.
    QCOMPARE(stack->count(), 1);
    // The step was recorded while the dock widget was still called a. It has to reach the same
    // object under its new name, neither closing it nor bringing the old name back.
    stack->undo();
    QVERIFY(!b->isClosed());
    QVERIFY(!a->isClosed());
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([z] [b])"));
    stack->redo();
    QVERIFY(b->isClosed());
    QVERIFY(!a->isClosed());
    QCOMPARE(w.manager->findDockWidget("z"), a);
}

void TestUndo::aDockWidgetAddedAgainStaysInTheLayout() {
    DockFixture w;
    w.place(QStringLiteral("a C; again R"));
    CDockWidget* again = w.dockWidget("again");
    // Takes it out of the manager without deleting it; the same object is added again below.
    w.manager->removeDockWidget(again);
    const QByteArray withoutIt = w.manager->saveState();
    QUndoStack* stack = w.manager->undoStack();
    // Three steps gather from here: the add, the restore of withoutIt and the toggleView that
    // opens it again. The undos take them back in reverse order.
    stack->clear();
    w.manager->addDockWidget(RightDockWidgetArea, again);
    const QByteArray withIt = w.manager->saveState();

    // A restore of a state that lacks it keeps it, closed, and saved.
    QVERIFY(w.manager->restoreState(withoutIt));
    QCOMPARE(w.manager->findDockWidget("again"), again);
    QVERIFY(again->isClosed());
    // Looks into the saved bytes, because a dock widget the manager still knows could be missing
    // from what it saves.
    QVERIFY(namesIn(w.manager->saveState()).contains("again"));
    again->toggleView(true);
    QVERIFY(again->isVisible());
    QVERIFY(namesIn(w.manager->saveState()).contains("again"));

    // Undoing its add takes it out of the manager with the layout, as it
    // was before; the redo brings both back.
    QCOMPARE(stack->count(), 3);
    stack->undo();
    stack->undo();
    stack->undo();
    QCOMPARE(w.manager->findDockWidget("again"), nullptr);
    QCOMPARE(w.manager->saveState(), withoutIt);
    QVERIFY(!again->isVisible());
    // Only the first of the three steps is done again, so the state is the one right after the
    // add.
    stack->redo();
    QCOMPARE(w.manager->findDockWidget("again"), again);
    QCOMPARE(w.manager->saveState(), withIt);
    QVERIFY(again->isVisible());
}

void TestUndo::changesNoOneSeesAreNoStep() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b; d C@a; e R"));
    // Floating, closed, tabbed and docked dock widgets are all present, so the restore of an
    // unchanged state meets each of these cases.
    w.dockWidget("c")->setFloating(true);
    w.dockWidget("e")->toggleView(false);
    w.manager->addPerspective(QStringLiteral("now"));
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();
    const QByteArray state = w.manager->saveState();

    QVERIFY(w.manager->restoreState(state));
    QVERIFY(w.manager->openPerspective(QStringLiteral("now")));
    // An application adding its dock widgets again where they are: the
    // tabs move and come back, one step of adds that in the end is none.
    for (const char* name : {"a", "d", "b"})
        w.manager->addDockWidget(CenterDockWidgetArea, w.dockWidget(name),
                                 w.dockWidget(name)->dockAreaWidget());
    QCOMPARE(stack->count(), 0);
    QCOMPARE(w.manager->saveState(), state);
}

// Changes only a splitter position and a current tab, then expects the restore to set these on the
// existing widgets instead of building the layout anew.
void TestUndo::sizeOnlyRestoreReusesEveryWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R; d B@c; e C@d"));
    w.dockWidget("e")->setFloating(true);
    const QByteArray state = w.manager->saveState();

    dragSplitterHandle(qobject_cast<CDockSplitter*>(w.manager->rootWidget()), 1, 50);
    w.dockWidget("b")->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("a"));
    QVERIFY(w.manager->saveState() != state);

    // A QPointer turns null when its widget is destroyed, so the list shows after the restore
    // whether the same objects are still alive.
    QList<QPointer<QWidget>> views;
    for (CDockAreaWidget* area : w.manager->dockAreas())
        views << area;
    for (CDockSplitter* splitter : w.manager->findChildren<CDockSplitter*>())
        views << splitter;
    for (CFloatingDockContainer* floating : w.manager->floatingWidgets())
        views << floating << floating->dockContainer()->dockArea(0);
    // The pointers alone would miss an area that was replaced but still waits for deleteLater. A
    // new area beside it would raise this count.
    const auto areaCount = w.manager->findChildren<CDockAreaWidget*>().size();

    QVERIFY(w.manager->restoreState(state));
    QCOMPARE(w.manager->saveState(), state);
    for (const QPointer<QWidget>& view : std::as_const(views))
        QVERIFY(view);
    QCOMPARE(w.manager->findChildren<CDockAreaWidget*>().size(), areaCount);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
