/*
 * Puts the notes window through layout changes and checks that the title bars and tabs in it are
 * still of the example's own classes, that the button in a title bar adds a note to that very
 * area, and that a tab follows the unsaved state of its note. Each test builds and shows a
 * NotesWindow of its own, so no layout carries over. The first test is data driven: its rows are
 * functions that change the window, and libraryViews then names each view of another class.
 */
#include "NotesViews.h"
#include "NotesWindow.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockContainerWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtTest/QtTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace mvx;

namespace {

// Joins the areas in each floating window's container to those the manager lists itself, so that
// the title bar over a floated note is inspected too.
QList<CDockAreaWidget*> allAreas(const CDockManager* manager) {
    QList<CDockAreaWidget*> areas = manager->dockAreas();
    for (const CFloatingDockContainer* window : manager->floatingWidgets())
        areas += window->dockContainer()->dockAreas();
    return areas;
}

// What in the layout is not of the example's classes, by object name.
QStringList libraryViews(const CDockManager* manager) {
    QStringList found;
    for (const CDockAreaWidget* area : allAreas(manager)) {
        if (!qobject_cast<NotesTitleBar*>(area->titleBar()))
            found << QStringLiteral("title bar of %1").arg(area->currentDockWidget()->objectName());
    }
    // Tabs are reached through the map of dock widgets and not through the areas, so a note that
    // is not the current one of its area is covered as well.
    for (const CDockWidget* note : manager->dockWidgetsMap()) {
        if (!qobject_cast<NoteTab*>(note->tabWidget()))
            found << QStringLiteral("tab of %1").arg(note->objectName());
    }
    return found;
}

using Change = void (*)(NotesWindow*);

} // namespace

class TestNotesWindow : public QObject {
    Q_OBJECT
private slots:
    void viewsAreTheExamples_data();
    void viewsAreTheExamples();
    void newNoteButtonAddsToItsArea();
    void tabMarksUnsavedChanges();
};

void TestNotesWindow::viewsAreTheExamples_data() {
    QTest::addColumn<Change>("change");
    // The explicit Change turns each lambda into the plain function pointer that the column was
    // declared with; a bare lambda has a type of its own, which the table would not accept.
    QTest::newRow("as it starts") << Change([](NotesWindow*) {});
    QTest::newRow("a note floated") << Change([](NotesWindow* window) {
        window->dockManager()->findDockWidget(QStringLiteral("Note 1"))->setFloating(true);
    });
    QTest::newRow("a note split off")
        << Change([](NotesWindow* window) { window->addNote(nullptr, QString(), BottomDockWidgetArea); });
    QTest::newRow("a saved layout restored") << Change([](NotesWindow* window) {
        CDockManager* manager = window->dockManager();
        // The note floats while the state is saved and is docked again before the restore, so
        // restoreState has to float it anew instead of finding the layout as saved.
        manager->findDockWidget(QStringLiteral("Note 2"))->setFloating(true);
        const QByteArray saved = manager->saveState();
        manager->findDockWidget(QStringLiteral("Note 2"))->setFloating(false);
        QVERIFY(manager->restoreState(saved));
    });
}

void TestNotesWindow::viewsAreTheExamples() {
    QFETCH(Change, change);
    NotesWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    change(&window);
    QCoreApplication::processEvents();
    QCOMPARE(libraryViews(window.dockManager()), QStringList());
    // With no areas at all the comparison above would pass without having inspected a title bar.
    QVERIFY(!allAreas(window.dockManager()).isEmpty());
}

void TestNotesWindow::newNoteButtonAddsToItsArea() {
    NotesWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CDockAreaWidget* side = window.dockManager()->findDockWidget(QStringLiteral("Note 3"))->dockAreaWidget();
    auto* titleBar = qobject_cast<NotesTitleBar*>(side->titleBar());
    QVERIFY(titleBar);
    QVERIFY(titleBar->newNoteButton()->isVisible());
    // After the tabs, ahead of the library's buttons.
    QVERIFY(titleBar->newNoteButton()->x() < titleBar->tabsMenuButton()->x());
    // A tab's own x() counts from its parent widget, so its origin is mapped into the title bar
    // before the two are compared.
    QVERIFY(titleBar->newNoteButton()->x() > titleBar->tab(0)->mapTo(titleBar, QPoint(0, 0)).x());
    QTest::mouseClick(titleBar->newNoteButton(), Qt::LeftButton);
    // Note 3 was alone in its area, so the new note makes two and sits at index 1. The area count
    // of 2 at the end shows that it joined this area and split off none.
    QCOMPARE(side->dockWidgetsCount(), 2);
    CDockWidget* added = side->dockWidget(1);
    QCOMPARE(added->objectName(), QStringLiteral("Note 4"));
    QCOMPARE(side->currentDockWidget(), added);
    QCOMPARE(window.dockManager()->dockAreas().size(), 2);
}

void TestNotesWindow::tabMarksUnsavedChanges() {
    NotesWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CDockWidget* note = window.dockManager()->findDockWidget(QStringLiteral("Note 2"));
    auto* tab = qobject_cast<NoteTab*>(note->tabWidget());
    QVERIFY(tab);
    // Checked before typing, since a tab that showed the mark from the start would pass the check
    // after it.
    QVERIFY(!tab->showsModified());
    auto* editor = qobject_cast<QPlainTextEdit*>(note->widget());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("eggs"));
    QVERIFY(tab->showsModified());
    window.saveAll();
    QVERIFY(!tab->showsModified());
}

QTEST_MAIN(TestNotesWindow)
#include "tst_noteswindow.moc"
