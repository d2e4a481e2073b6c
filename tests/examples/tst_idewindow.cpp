/*
 * Runs the example IDE window through the library: its first arrangement, menus, undo,
 * perspectives, documents, layout lock and what survives a restart. Before each case init() clears
 * the settings and start() shows a new window; restart() closes and rebuilds it while the settings
 * stay, so what the new window shows comes from what the old one stored. Arrangements are compared
 * as text, the docked tree followed by the floating windows. Cases reach the dock manager and its
 * panels through the current window, because pointers into the old one do not outlive a restart.
 */
#include "IdeWindow.h"

#include "../nested_docking_demo/DialogScript.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QUndoStack>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace {

// The document area: the start page and the files opened at first.
const QString Documents = QStringLiteral("start document:Parser.cpp document:Parser.h document:main.cpp");
// H and V are horizontal and vertical splits and brackets hold the tabs of one area. A closed
// panel is marked with a trailing "-", as in [outline-]. Documents must be defined above this,
// since constants of one source file are initialised in order.
const QString DefaultTree = QStringLiteral("H(V([project] [outline]) V([%1] [output problems]))").arg(Documents);
// Empty, as the description of the floating windows is when there are none.
const QString NoFloating;

// The whole arrangement a user sees: the window's tree and every floating window.
QString arrangement(const mvx::CDockManager* manager) {
    // Both parts are needed: a panel that floats leaves the tree and would otherwise just seem to
    // be gone.
    return LayoutDescription::describeTree(manager) + QStringLiteral(" floating: ") +
           LayoutDescription::describeFloating(manager);
}

// Finds an entry by its exact text, "&" included, and gives null when there is none. Callers that
// trigger the result at once rely on the entry being there.
QAction* entry(QMenu* menu, const QString& text) {
    // Menus that are rebuilt before each showing are filled by aboutToShow.
    Q_EMIT menu->aboutToShow();
    // Taken after the signal, so that it holds the entries as just rebuilt.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Texts in menu order with "--" for a separator, so one comparison covers entries, order and
// grouping.
QStringList entryTexts(QMenu* menu) {
    Q_EMIT menu->aboutToShow();
    QStringList texts;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

using Change = void (*)(mvx::CDockManager*);

// The closed panel keeps its place in the tree and is described as "outline-".
void closeOutline(mvx::CDockManager* manager) {
    manager->findDockWidget("outline")->toggleView(false);
}

// Moves a panel by taking it out of the manager and adding it again. The centre of an existing
// area means one more tab there, so [project] becomes [project problems].
void tabProblemsWithProject(mvx::CDockManager* manager) {
    mvx::CDockWidget* problems = manager->findDockWidget("problems");
    mvx::CDockAreaWidget* projectArea = manager->findDockWidget("project")->dockAreaWidget();
    manager->removeDockWidget(problems);
    manager->addDockWidget(mvx::CenterDockWidgetArea, problems, projectArea);
}

// Leaves [problems] alone in its docked area and adds {[output]} to the floating windows.
void floatOutput(mvx::CDockManager* manager) {
    manager->findDockWidget("output")->setFloating();
}

// Ways a stored layout becomes unreadable, applied to a changed arrangement
// so that a layout restored by mistake would show.
using Damage = QByteArray (*)(const mvx::CDockManager*);

QByteArray replaceByGarbage(const mvx::CDockManager*) {
    // Takes no part of the real state, so already the start of the data is wrong.
    return QByteArrayLiteral("not a layout at all");
}

// A real state cut in half: its beginning is right, and the damage shows when the rest is missing.
QByteArray cutShort(const mvx::CDockManager* manager) {
    const QByteArray state = manager->saveState(IdeWindow::LayoutVersion);
    return state.left(state.size() / 2);
}

// Complete and well formed, so the version number is the one thing that can make the window reject
// it.
QByteArray saveAsOlderVersion(const mvx::CDockManager* manager) {
    return manager->saveState(IdeWindow::LayoutVersion - 1);
}

} // namespace

// Lets the function pointers be stored in columns of test data and fetched again by type.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Damage)

class tst_IdeWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase once, and init and cleanup around each case and each row of its
    // data.
    void initTestCase();
    void init();
    void cleanup();

    void startsWithEditorAndPanelsAroundIt();
    void viewMenuTogglesEachPanel_data();
    void viewMenuTogglesEachPanel();
    void layoutIsRestoredOnTheNextStart_data();
    void layoutIsRestoredOnTheNextStart();
    void unreadableStoredLayoutLeavesTheDefault_data();
    void unreadableStoredLayoutLeavesTheDefault();
    void perspectiveNameComesFromADialog_data();
    void perspectiveNameComesFromADialog();
    void perspectiveOpensFromTheMenuAfterARestart();
    void editMenuUndoesAndRedoesLayoutChanges();
    void layoutUndoKeysLeaveTheEditorItsOwn();
    void documentsComeBackAfterARestart();
    void closeAllDocuments();
    void lockLayoutFromTheViewMenu();

private:
    void start();
    void restart();
    // Asks the window each time, so the result is right after a restart too. A manager or panel
    // kept in a variable across restart() would dangle.
    mvx::CDockManager* manager() const { return window->dockManager(); }
    mvx::CDockWidget* panel(const QString& name) const { return manager()->findDockWidget(name); }

    // Declared before the window and so destroyed after it: the folder still exists while the
    // window goes.
    QTemporaryDir settingsFolder;
    std::unique_ptr<IdeWindow> window;
};

void tst_IdeWindow::initTestCase() {
    QVERIFY(settingsFolder.isValid());
    // Keeps the user's own settings out of reach of every case.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    // A QSettings made without arguments finds its store by these two names, so they must be set
    // before the first one is made.
    QCoreApplication::setOrganizationName(QStringLiteral("MorvexTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_idewindow"));
}

void tst_IdeWindow::init() {
    // Cleared before the window is made, because the window reads its stored layout as it starts.
    // What the case before stored would otherwise change this one's arrangement.
    QSettings().clear();
    start();
}

// Destroys the window without closing it first; what is left in the settings is cleared by the
// next init().
void tst_IdeWindow::cleanup() {
    window.reset();
}

void tst_IdeWindow::start() {
    window = std::make_unique<IdeWindow>();
    window->show();
    // Waits until the window is on the screen, because cases click at positions that need a
    // finished layout.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Closing is what stores the layout, so it must succeed before the window is destroyed. The old
// window is gone before the new one is made, and init() does not run in between, so the settings
// carry over.
void tst_IdeWindow::restart() {
    QVERIFY(window->close());
    window.reset();
    start();
}

// The start page is the central dock widget, yet the current tab of its area is the first
// document: the two are separate things.
void tst_IdeWindow::startsWithEditorAndPanelsAroundIt() {
    QCOMPARE(window->centralWidget(), manager());
    QCOMPARE(arrangement(manager()), DefaultTree + " floating: " + NoFloating);
    QCOMPARE(manager()->centralWidget(), panel("start"));
    QCOMPARE(window->documentNames(), (QStringList{"Parser.cpp", "Parser.h", "main.cpp"}));
    QVERIFY(qobject_cast<QPlainTextEdit*>(panel("document:Parser.cpp")->widget()));
    QCOMPARE(panel("start")->dockAreaWidget()->currentDockWidget(), panel("document:Parser.cpp"));
    QCOMPARE(panel("output")->dockAreaWidget()->currentDockWidget(), panel("output"));
    // Other cases find a menu by its place in this order.
    const QStringList menus{"&File", "&Edit", "&View", "&Perspectives"};
    QStringList shown;
    const QList<QAction*> actions = window->menuBar()->actions();
    for (const QAction* action : actions)
        shown << action->text();
    QCOMPARE(shown, menus);
}

void tst_IdeWindow::editMenuUndoesAndRedoesLayoutChanges() {
    // The second menu is &Edit, and its first two entries are undo and redo.
    QMenu* editMenu = window->menuBar()->actions().at(1)->menu();
    QAction* undo = editMenu->actions().at(0);
    QAction* redo = editMenu->actions().at(1);
    // The first arrangement is no step to undo.
    QVERIFY(!undo->isEnabled());
    const QString initial = arrangement(manager());
    floatOutput(manager());
    QVERIFY(panel("output")->isFloating());
    QVERIFY(undo->isEnabled());
    // The entry names the step it would undo, so the text changes with each layout change.
    QCOMPARE(undo->text(), QStringLiteral("&Undo Float Output"));
    undo->trigger();
    QCOMPARE(arrangement(manager()), initial);
    QVERIFY(redo->isEnabled());
    // Redo has to float the panel again, not just become available.
    redo->trigger();
    QVERIFY(panel("output")->isFloating());
}

void tst_IdeWindow::layoutUndoKeysLeaveTheEditorItsOwn() {
    auto* editor = qobject_cast<QPlainTextEdit*>(panel("document:Parser.cpp")->widget());
    // Shortcuts and keyboard focus need an active window, so the case waits for it before it
    // types.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus(Qt::OtherFocusReason);
    const QString text = editor->toPlainText();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    const QString typed = editor->toPlainText();
    // Makes sure that the typing arrived; without it the later comparisons would prove nothing.
    QVERIFY(typed != text);
    const QString initial = arrangement(manager());
    // Gives the layout a step to undo as well. Now both the editor and the layout could answer an
    // undo key, and the arrangement and the text show which one did.
    closeOutline(manager());
    const QString closed = arrangement(manager());
    // Keys as the window gets them, shortcuts included.
    const auto press = [this](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Z, modifiers);
    };

    // The editor's own Ctrl+Z undoes the typing, not the layout.
    press(Qt::ControlModifier);
    QCOMPARE(arrangement(manager()), closed);
    // Asks just that the text changed, since how many keystrokes one undo takes back is up to the
    // editor.
    QVERIFY(editor->toPlainText() != typed);
    // The editor's redo brings the typed text back, so that the layout keys below start from a
    // known text.
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->toPlainText(), typed);
    // The layout's keys work with the focus in the editor, and leave its text.
    press(Qt::ControlModifier | Qt::AltModifier);
    // Back to the arrangement before the outline was closed; adding Shift then closes it again.
    QCOMPARE(arrangement(manager()), initial);
    press(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(arrangement(manager()), closed);
    QCOMPARE(editor->toPlainText(), typed);
    QVERIFY(editor->hasFocus());
}

// The name finds the panel in the manager, and the title is the text of its menu entry.
void tst_IdeWindow::viewMenuTogglesEachPanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");

    QTest::newRow("project") << "project"
                             << "Project";
    QTest::newRow("outline") << "outline"
                             << "Outline";
    QTest::newRow("output") << "output"
                            << "Output";
    QTest::newRow("problems") << "problems"
                              << "Problems";
}

void tst_IdeWindow::viewMenuTogglesEachPanel() {
    QFETCH(QString, name);
    QFETCH(QString, title);

    // Documents and the start page are not listed, although they are dock widgets too.
    QCOMPARE(entryTexts(window->viewMenu()),
             (QStringList{"&Lock Layout", "--", "Project", "Outline", "Output", "Problems"}));
    QAction* toggle = entry(window->viewMenu(), title);
    // The menu shows the panel's own action and not a copy, so its check mark follows the panel
    // however it is closed.
    QCOMPARE(toggle, panel(name)->toggleViewAction());
    QVERIFY(toggle->isChecked());

    QMenuBar* bar = window->menuBar();
    // The panel starts open, so the first round closes it and the second opens it again.
    for (bool open : {false, true}) {
        // Real clicks at the entry's position take the way a user takes. The menu opens and closes
        // with some delay, so both are awaited: clicking an entry before its menu is visible would
        // miss it.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(window->viewMenu()->menuAction()).center());
        QTRY_VERIFY(window->viewMenu()->isVisible());
        QTest::mouseClick(window->viewMenu(), Qt::LeftButton, {},
                          window->viewMenu()->actionGeometry(toggle).center());
        QTRY_VERIFY(!window->viewMenu()->isVisible());
        QCOMPARE(panel(name)->isClosed(), !open);
        QCOMPARE(toggle->isChecked(), open);
    }
}

// Each row pairs a change with the arrangement it must lead to, both at once and after a restart.
void tst_IdeWindow::layoutIsRestoredOnTheNextStart_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("expected");

    QTest::newRow("closed panel") << &closeOutline
                                  << QStringLiteral("H(V([project] [outline-]) V([%1] [output problems])) floating: ")
                                         .arg(Documents);
    QTest::newRow("panels tabbed together")
        << &tabProblemsWithProject
        << QStringLiteral("H(V([project problems] [outline]) V([%1] [output])) floating: ").arg(Documents);
    // The floating window must come back as well, not just the docked tree without the panel.
    QTest::newRow("floating panel")
        << &floatOutput
        << QStringLiteral("H(V([project] [outline]) V([%1] [problems])) floating: {[output]}").arg(Documents);
}

void tst_IdeWindow::layoutIsRestoredOnTheNextStart() {
    QFETCH(Change, change);
    QFETCH(QString, expected);

    // Compared before the restart as well, so that a change that went wrong is not taken for a
    // layout restored wrongly.
    change(manager());
    QCOMPARE(arrangement(manager()), expected);
    restart();
    QCOMPARE(arrangement(manager()), expected);
}

void tst_IdeWindow::unreadableStoredLayoutLeavesTheDefault_data() {
    QTest::addColumn<Damage>("damage");

    QTest::newRow("garbage") << &replaceByGarbage;
    QTest::newRow("cut short") << &cutShort;
    QTest::newRow("older version") << &saveAsOlderVersion;
}

void tst_IdeWindow::unreadableStoredLayoutLeavesTheDefault() {
    QFETCH(Damage, damage);

    // A perspective is stored beside the layout, and must survive when the layout is refused.
    window->savePerspective("Kept");
    closeOutline(manager());
    // Made while the window still lives, because two of the damages start from its current state.
    const QByteArray stored = damage(manager());
    QVERIFY(window->close());
    // Must come after close(), which stores the good layout and would overwrite the damaged one.
    // For the same reason the steps of restart() are written out here: it leaves no place between
    // closing and starting.
    QSettings().setValue(IdeWindow::LayoutKey, stored);
    window.reset();
    start();

    // The outline is open again, so neither the changed layout nor a part of it was taken over.
    QCOMPARE(arrangement(manager()), DefaultTree + " floating: " + NoFloating);
    QCOMPARE(manager()->perspectiveNames(), QStringList{"Kept"});
}

void tst_IdeWindow::perspectiveNameComesFromADialog_data() {
    QTest::addColumn<DialogScript::Answer>("answer");
    QTest::addColumn<QStringList>("perspectives");

    // The rows show that the name is trimmed: "  Review " is saved as "Review", while three spaces
    // leave no name and save nothing, just as cancelling does.
    QTest::newRow("name entered") << DialogScript::enter("Review") << QStringList{"Review"};
    QTest::newRow("spaces around the name") << DialogScript::enter("  Review ") << QStringList{"Review"};
    QTest::newRow("no name") << DialogScript::enter("   ") << QStringList();
    QTest::newRow("cancelled") << DialogScript::cancel() << QStringList();
}

void tst_IdeWindow::perspectiveNameComesFromADialog() {
    QFETCH(DialogScript::Answer, answer);
    QFETCH(QStringList, perspectives);

    // The answer must be ready before the entry is triggered, since the dialog has come and gone
    // by the time trigger() returns.
    DialogScript script({answer});
    entry(window->perspectivesMenu(), "&Save current as...")->trigger();
    // The same for each row: one question with an empty field, and no second question after a
    // blank name.
    QCOMPARE(script.transcript(), QStringList{"input|Save perspective|Name of the perspective:|"});
    QCOMPARE(manager()->perspectiveNames(), perspectives);
}

// The outline is closed in the perspective but opened again before the restart. The stored layout
// and the perspective thus differ, and the panel can close at the end just because the perspective
// was opened.
void tst_IdeWindow::perspectiveOpensFromTheMenuAfterARestart() {
    closeOutline(manager());
    window->savePerspective("Writing");
    panel("outline")->toggleView(true);
    restart();

    // The saved perspective is listed below the separator in the new window too, so the menu is
    // filled from the settings.
    QCOMPARE(entryTexts(window->perspectivesMenu()), (QStringList{"&Save current as...", "--", "Writing"}));
    QVERIFY(!panel("outline")->isClosed());
    entry(window->perspectivesMenu(), "Writing")->trigger();
    QVERIFY(panel("outline")->isClosed());
}

void tst_IdeWindow::documentsComeBackAfterARestart() {
    // Closed by its tab, another opened from the project: the files the
    // user left are made again when the layout is restored.
    QTest::mouseClick(panel("document:Parser.h")->tabWidget(), Qt::LeftButton);
    // The first click made this tab the current one; this one closes it.
    QTest::mouseClick(panel("document:Parser.h")->tabWidget()->closeButton(), Qt::LeftButton);
    auto* project = qobject_cast<QTreeWidget*>(panel("project")->widget());
    // The search is recursive because files need not be at the top of the tree. Exactly one hit is
    // required before first() is used.
    const QList<QTreeWidgetItem*> found = project->findItems("CMakeLists.txt", Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    // Stands for the user activating the item, without depending on the mouse or on the platform's
    // activation click.
    Q_EMIT project->itemActivated(found.first(), 0);
    // In tab order: Parser.h is gone and the newly opened file stands last.
    const QStringList open{"Parser.cpp", "main.cpp", "CMakeLists.txt"};
    QCOMPARE(window->documentNames(), open);
    restart();
    QCOMPARE(window->documentNames(), open);
    // The file opened last was the current tab, and is so again after the restart.
    QCOMPARE(panel("start")->dockAreaWidget()->currentDockWidget(), panel("document:CMakeLists.txt"));
    // The manager still knows the closed document after the restart; it is closed, not forgotten.
    QVERIFY(panel("document:Parser.h")->isClosed());
    QCOMPARE(manager()->centralWidget(), panel("start"));
}

void tst_IdeWindow::closeAllDocuments() {
    QCOMPARE(window->closeAllDocumentsAction()->text(), QStringLiteral("Close &All Documents"));
    window->closeAllDocumentsAction()->trigger();
    // Just the documents go: the start page, which shares their area, and the panels stay open.
    QCOMPARE(window->documentNames(), QStringList());
    QVERIFY(!panel("start")->isClosed());
    QVERIFY(!panel("output")->isClosed());
    // One step brings them all back.
    manager()->undoStack()->undo();
    // The order is compared too, so the documents must return to their former places.
    QCOMPARE(window->documentNames(), (QStringList{"Parser.cpp", "Parser.h", "main.cpp"}));
}

void tst_IdeWindow::lockLayoutFromTheViewMenu() {
    QAction* lock = entry(window->viewMenu(), "&Lock Layout");
    // The menu entry and the window's accessor must be the same action, as the case uses both.
    QCOMPARE(lock, window->lockLayoutAction());
    lock->trigger();
    QVERIFY(manager()->isLayoutLocked());
    // IsHidden() tells whether the button itself was hidden, whatever the visibility of its
    // parents.
    QVERIFY(panel("document:Parser.cpp")->tabWidget()->closeButton()->isHidden());
    restart();
    // The lock is stored like the layout, and the menu's check mark must agree with it.
    QVERIFY(manager()->isLayoutLocked());
    QVERIFY(window->lockLayoutAction()->isChecked());
    // Fetched from the new window: the action in "lock" belonged to the old one and was destroyed
    // with it.
    window->lockLayoutAction()->trigger();
    QVERIFY(!manager()->isLayoutLocked());
    QVERIFY(!panel("document:Parser.cpp")->tabWidget()->closeButton()->isHidden());
}

// Makes the application object and runs the cases. The class is declared in a source file, so the
// moc output has to be included below it.
QTEST_MAIN(tst_IdeWindow)
#include "tst_idewindow.moc"
