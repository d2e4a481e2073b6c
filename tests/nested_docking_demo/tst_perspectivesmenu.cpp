/*
 * Drives the Perspectives submenu of the demo's View menu and checks what its entries create,
 * list, open and remove. Each test starts from a new demo window, lets the View menu announce its
 * showing so that the submenu can be looked up, and triggers an entry found by its path of texts.
 * A DialogScript built before the trigger supplies the answers to the dialogs and afterwards gives
 * the transcript to compare. The outcome is read from the PerspectivesManager, or from which group
 * holds Top label 0 after a perspective is opened.
 */
#include "DemoWindowFixture.h"
#include "DialogScript.h"
#include "GroupTree.h"
#include "MenuOutline.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "PerspectivesManager.h"

#include <qtmorvex/DockWidget.h>

#include <QtTest/QTest>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;
using QtMvxUtl::PerspectivesManager;

namespace {

// The transcript entry of the name dialog. What follows the last bar is the text the field shows
// when the dialog opens, so a prefilled "P" is expected as prompt + "P".
const QString prompt = "input|Create perspective|Enter perspective name|";

} // namespace

class TestPerspectivesMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void perspectivesSubmenu_data();
    void perspectivesSubmenu();
    void createPerspectiveDialog_data();
    void createPerspectiveDialog();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void defaultName_data();
    void defaultName();
    void loadEntryOpensPerspective();
    void removeEntryForgetsPerspective();

private:
    DockInDockWidget& root() { return m_demo->rootGroup(); }
    PerspectivesManager& perspectives() { return *root().perspectivesManager(); }
    // Showing the View menu again rebuilds it, so menus and actions obtained from an earlier call
    // must not be used after this one.
    QMenu* shownPerspectivesMenu() {
        aboutToShow(m_demo->viewMenu());
        return subMenu(m_demo->viewMenu(), {"Perspectives"});
    }
    // Stores the present layout under each name without going through the dialog, so tests can
    // start with perspectives already there.
    void createPerspectives(const QStringList& names) {
        for (const QString& name : names)
            perspectives().addPerspective(name, root());
    }
    // groupName must be a group of the tree, since the result of findGroup() is used at once.
    void moveTopLabel0To(const QString& groupName) {
        DockInDockManager::moveDockWidget(locate(root(), "Top label 0").second,
                                          findGroup(root(), groupName)->groupManager());
    }
    QAction* perspectivesEntry(const QStringList& path) { return menuAction(shownPerspectivesMenu(), path); }

    std::unique_ptr<DemoWindowFixture> m_demo;
};

// QtTest runs this before every data row as well as every plain test, so no row sees the window of
// another.
void TestPerspectivesMenu::init() {
    m_demo = std::make_unique<DemoWindowFixture>();
}

void TestPerspectivesMenu::cleanup() {
    m_demo.reset();
}

void TestPerspectivesMenu::perspectivesSubmenu_data() {
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none") << QStringList() << QStringList{"Create perspective..."} << QStringList();
    // Created as a, B but listed as B, a: the order is case-sensitive, with upper case before
    // lower case, and not that of creation.
    QTest::newRow("upper case first") << QStringList{"a", "B"}
                                      << QStringList{"Create perspective...", "Load perspective >",
                                                     "Remove perspective >"}
                                      << QStringList{"B", "a"};
}

void TestPerspectivesMenu::perspectivesSubmenu() {
    QFETCH(QStringList, created);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, entries);
    createPerspectives(created);

    QMenu* menu = shownPerspectivesMenu();
    QCOMPARE(menuTexts(menu), texts);
    // Without perspectives the Load and Remove submenus are missing altogether, so there is
    // nothing to look up.
    if (entries.isEmpty())
        return;
    QCOMPARE(menuTexts(subMenu(menu, {"Load perspective"})), entries);
    QCOMPARE(menuTexts(subMenu(menu, {"Remove perspective"})), entries);
}

void TestPerspectivesMenu::createPerspectiveDialog_data() {
    QTest::addColumn<QList<DialogScript::Answer>>("answers");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("cancelled") << QList{DialogScript::cancel()} << QStringList{prompt} << QStringList();
    // Refusing the empty name leads back to the prompt, so a third answer is needed to end the
    // exchange.
    QTest::newRow("empty name, asked again")
        << QList{DialogScript::enter(""), DialogScript::press(QMessageBox::Ok), DialogScript::cancel()}
        << QStringList{prompt, "critical|Error|Perspective name cannot be empty|Ok*", prompt} << QStringList();
    QTest::newRow("new name") << QList{DialogScript::enter("P")} << QStringList{prompt} << QStringList{"P"};
}

void TestPerspectivesMenu::createPerspectiveDialog() {
    QFETCH(QList<DialogScript::Answer>, answers);
    QFETCH(QStringList, transcript);
    QFETCH(QStringList, names);
    QAction* create = perspectivesEntry({"Create perspective..."});
    QVERIFY(create);

    // Must exist before trigger(), because the dialogs are opened and answered while that call
    // runs.
    DialogScript script(answers);
    create->trigger();

    QCOMPARE(script.transcript(), transcript);
    QCOMPARE(perspectives().perspectiveNames(), names);
}

// Whether the perspective was replaced shows when it is opened: the old one
// puts Top label 0 back into the top level, the new one into Group 1.
void TestPerspectivesMenu::overwriteQuestion_data() {
    QTest::addColumn<QList<DialogScript::Answer>>("answers");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QString>("holderAfterOpening");
    const QString question = "critical|Error|Perspective 'P' already exists, overwrite it?|Yes,No*";
    QTest::newRow("No asks again with the name")
        << QList{DialogScript::enter("P"), DialogScript::press(QMessageBox::No), DialogScript::cancel()}
        << QStringList{prompt, question, prompt + "P"} << "Top";
    QTest::newRow("Yes replaces") << QList{DialogScript::enter("P"), DialogScript::press(QMessageBox::Yes)}
                                  << QStringList{prompt, question} << "Child-Group 1";
}

void TestPerspectivesMenu::overwriteQuestion() {
    QFETCH(QList<DialogScript::Answer>, answers);
    QFETCH(QStringList, transcript);
    QFETCH(QString, holderAfterOpening);
    createPerspectives({"P"});
    // Moved after P was stored, so that the stored layout and the present one differ and
    // overwriting has a visible effect.
    moveTopLabel0To("Group 1");

    DialogScript script(answers);
    perspectivesEntry({"Create perspective..."})->trigger();

    QCOMPARE(script.transcript(), transcript);
    QCOMPARE(perspectives().perspectiveNames(), QStringList("P"));
    // A third place, neither Top nor Group 1, so that the holder found below can only come from
    // opening P.
    moveTopLabel0To("SubGroup 0");
    perspectives().openPerspective("P", root());
    QCOMPARE(holderOf(root(), "Top label 0"), holderAfterOpening);
}

void TestPerspectivesMenu::defaultName_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("free") << QStringList() << "D";
    // With D taken, numbering starts at 2; D (2) is taken too, so D (3) is proposed. A numbered
    // name alone does not block plain D.
    QTest::newRow("first free number") << QStringList{"D", "D (2)"} << "D (3)";
    QTest::newRow("taken number alone") << QStringList{"D (2)"} << "D";
}

void TestPerspectivesMenu::defaultName() {
    QFETCH(QStringList, existing);
    QFETCH(QString, proposal);
    createPerspectives(existing);
    root().setDefaultPerspectiveName("D");

    DialogScript script({DialogScript::acceptShown()});
    perspectivesEntry({"Create perspective..."})->trigger();

    QCOMPARE(script.transcript(), QStringList(prompt + proposal));
    QVERIFY(perspectives().perspectiveNames().contains(proposal));
    // One more name than before shows that the proposal was added and replaced none of the
    // existing ones.
    QCOMPARE(perspectives().perspectiveNames().size(), existing.size() + 1);
}

void TestPerspectivesMenu::loadEntryOpensPerspective() {
    createPerspectives({"P"});
    // Without this move Top label 0 would already be in Top, and the test would pass even if
    // loading did nothing.
    moveTopLabel0To("Group 1");
    QAction* load = perspectivesEntry({"Load perspective", "P"});
    QVERIFY(load);

    DialogScript noDialogExpected;
    load->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    QCOMPARE(holderOf(root(), "Top label 0"), QString("Top"));
}

void TestPerspectivesMenu::removeEntryForgetsPerspective() {
    createPerspectives({"B", "a"});
    QAction* remove = perspectivesEntry({"Remove perspective", "B"});
    QVERIFY(remove);

    DialogScript noDialogExpected;
    remove->trigger();

    QCOMPARE(noDialogExpected.transcript(), QStringList());
    QCOMPARE(perspectives().perspectiveNames(), QStringList("a"));
    // The menu is shown anew here, so this checks that the rebuilt list has dropped B as well.
    QCOMPARE(menuTexts(subMenu(shownPerspectivesMenu(), {"Load perspective"})), QStringList("a"));
}

// The Q_OBJECT class is defined in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestPerspectivesMenu)
#include "tst_perspectivesmenu.moc"
