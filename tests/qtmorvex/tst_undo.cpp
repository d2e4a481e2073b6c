// Undo and redo of layout changes, and restores that reuse the widgets of
// what survives them.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QUndoStack>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace mvx;
using LayoutDescription::describeTree;

namespace {

// Does what a row names, as the user or the application would.
void perform(DockFixture& w, const QString& action) {
    // Takes all that follows the first space: "undock a" gives "a", but "double click b" gives
    // "click b", so the branches for two-word actions look their dock widget up again with section
    // 2.
    const QString name = action.section(QLatin1Char(' '), 1);
    CDockWidget* dockWidget = w.dockWidget(name);
    // Stays null when the lookup finds no dock widget, as for "add c", where c is yet to be
    // placed. One that is found must have an area, which is dereferenced unchecked.
    CDockAreaTitleBar* titleBar = dockWidget ? dockWidget->dockAreaWidget()->titleBar() : nullptr;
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
        // The menu is not popped up here, so the signal is emitted by hand to let connected slots
        // update the entries before they are read.
        Q_EMIT menu->aboutToShow();
        for (QAction* entry : menu->actions()) {
            // Entries are matched by their text, so it must equal the name in the row. Without a
            // match nothing is triggered and the caller's before != after check fails.
            if (entry->text() == name)
                entry->trigger();
        }
    } else if (action.startsWith("resize"))
        dragSplitterHandle(qobject_cast<CDockSplitter*>(w.manager->rootWidget()), 1, 60);
    else if (action.startsWith("add"))
        w.place(name + QStringLiteral(" R"));
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoAndRedoGiveTheStatesBack_data();
    void undoAndRedoGiveTheStatesBack();
    void restoreAndPerspectivesAreOneStepEach();
    void undoSkipsADeletedDockWidget();
    void sizeOnlyRestoreReusesEveryWidget();
};

// In steps, "b C@a" makes b a tab beside a, "c R" puts c at the right and "c B@b" puts it below b.
// Steps that start with "close" run after all placing, wherever they stand.
void TestUndo::undoAndRedoGiveTheStatesBack_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("action");

    // clang-format off
    QTest::newRow("float by double click") << "a C; b C@a; c R" << "double click b";
    QTest::newRow("undock button") << "a C; b C@a; c R" << "undock a";
    QTest::newRow("dock back") << "a C; b R; c B@b" << "float b; dock back b";
    QTest::newRow("close an area") << "a C; b C@a; c R" << "close area a";
    QTest::newRow("reopen") << "a C; b R; close b" << "reopen b";
    // The state must change for the row to pass, so b has to be the current tab once placed.
    QTest::newRow("tab click") << "a C; b C@a" << "click a";
    QTest::newRow("tabs menu") << "a C; b C@a" << "menu a";
    // The action casts the root widget to a splitter, so this row needs at least two areas side by
    // side or stacked.
    QTest::newRow("splitter release") << "a C; b R" << "resize";
    QTest::newRow("add by code") << "a C; b B" << "add c";
    // clang-format on
}

void TestUndo::undoAndRedoGiveTheStatesBack() {
    QFETCH(QString, steps);
    QFETCH(QString, action);
    DockFixture w;
    QStringList placing;
    QStringList preparing;
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (step.trimmed().startsWith("close"))
            preparing << step.trimmed();
        else
            placing << step;
    }
    w.place(placing.join(QLatin1Char(';')));
    for (const QString& step : std::as_const(preparing))
        w.dockWidget(step.section(' ', 1))->toggleView(false);
    QStringList actions = action.split(QStringLiteral("; "));
    if (actions.size() > 1) // "float b; dock back b": the first only prepares
        w.dockWidget(actions.takeFirst().section(' ', 1))->setFloating(true);
    QUndoStack* stack = w.manager->undoStack();
    // Drops the steps recorded by the set-up, so that the count below covers the tested action
    // alone.
    stack->clear();

    const QByteArray before = w.manager->saveState();
    perform(w, actions.first());
    const QByteArray after = w.manager->saveState();
    // Without this check an action that did nothing would pass the state comparisons that follow.
    QVERIFY(before != after);
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(w.manager->saveState(), before);
    stack->redo();
    QCOMPARE(w.manager->saveState(), after);
    // A second undo shows that redo left the step fit to be undone again.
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
    // From here the layout is the second state, and the stack holds nothing of the float and the
    // close that led to it.
    stack->clear();

    QVERIFY(w.manager->openPerspective(QStringLiteral("first")));
    QCOMPARE(w.manager->saveState(), first);
    QVERIFY(w.manager->restoreState(second));
    QCOMPARE(stack->count(), 2);
    // The stack unwinds in reverse: this takes back restoreState and gives the first state, the
    // next takes back openPerspective and gives the second.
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
    // Both recorded steps outlive b, so undo and redo now meet a step whose dock widget is gone.
    delete w.dockWidget("b");
    stack->undo();
    stack->undo();
    // The split that held b and c is not rebuilt for c alone, which stands directly beside a.
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    stack->redo();
    stack->redo();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a]"));
    QCOMPARE(LayoutDescription::describeFloating(w.manager), QStringLiteral("{[c]}"));
}

void TestUndo::sizeOnlyRestoreReusesEveryWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R; d B@c; e C@d"));
    w.dockWidget("e")->setFloating(true);
    const QByteArray state = w.manager->saveState();

    auto* root = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    QList<int> sizes = root->sizes();
    sizes[0] += 50;
    // Taking from one side what the other gains keeps the total, so the splitter has no need to
    // rescale the sizes.
    sizes[1] -= 50;
    root->setSizes(sizes);
    w.dockWidget("b")->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("a"));
    QVERIFY(w.manager->saveState() != state);

    // A QPointer turns null when its widget is destroyed, which is how the loop after the restore
    // notices a view that was replaced.
    QList<QPointer<QWidget>> views;
    for (CDockAreaWidget* area : w.manager->dockAreas())
        views << area;
    for (CDockSplitter* splitter : w.manager->findChildren<CDockSplitter*>())
        views << splitter;
    // The first area is enough, as e floats alone in its window.
    for (CFloatingDockContainer* floating : w.manager->floatingWidgets())
        views << floating << floating->dockContainer()->dockArea(0);
    // The pointers reveal only lost views; this count also reveals areas made in addition.
    const auto areaCount = w.manager->findChildren<CDockAreaWidget*>().size();

    QVERIFY(w.manager->restoreState(state));
    QCOMPARE(w.manager->saveState(), state);
    for (const QPointer<QWidget>& view : std::as_const(views))
        QVERIFY(view);
    QCOMPARE(w.manager->findChildren<CDockAreaWidget*>().size(), areaCount);
}

// The moc output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
