/*
 * Drives the toolbar docking window as a user would and checks what it shows. Before each case the
 * process-wide docking flags are reset and a new window is built and shown; afterwards it is
 * destroyed, so no toggle carries over. The cases reach the manager, dock widgets and bars through
 * small lookups by type or title, and cover the static layout, the docking flags and the shared
 * toggle actions. Clicks go through one helper that can use either the menu or the tool bar.
 */
#include "CMainWindow.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <memory>

using Manager = mvx::CDockManager;

namespace {

// What the window leaves of the set it starts from, once it has cleared the
// area close, undock and tabs-menu buttons.
const Manager::ConfigFlags WindowFlags(Manager::ActiveTabHasCloseButton | Manager::OpaqueSplitterResize |
                                       Manager::CompressedState | Manager::DragPreviewShowsContentPixmap |
                                       Manager::FloatingContainerHasWidgetTitle |
                                       Manager::DoubleClickUndocksWidget);

// Searches all levels below the parent. A child counts as visible only when its ancestors are
// shown too, so the window has to be on screen before this is called.
QList<QWidget*> visibleChildren(const QWidget* parent, const QString& objectName) {
    QList<QWidget*> visible;
    const QList<QWidget*> children = parent->findChildren<QWidget*>(objectName);
    for (QWidget* child : children) {
        if (child->isVisible())
            visible.append(child);
    }
    return visible;
}

} // namespace

class tst_ToolbarWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this pair around each case and, for cases with a data function, around each
    // row, so every row gets a window of its own.
    void init();
    void cleanup();

    void titleAndSize();
    void viewMenuListsBothDockWidgets();
    void toolBarsSitAtTheTopInOrder();
    void dockWidgetsFillTheCentralAreaSideBySide();
    void labelsWrapTextAlignedTopLeft_data();
    void labelsWrapTextAlignedTopLeft();
    void flagsAreSetBeforeTheManagerIsCreated();
    void savedLayoutIsCompressed();
    void titleBarShowsOnlyTheActiveTabsCloseButton_data();
    void titleBarShowsOnlyTheActiveTabsCloseButton();
    void menuAndToolBarToggleTheSameDockWidget_data();
    void menuAndToolBarToggleTheSameDockWidget();

private:
    // Looks the manager up afresh on each call, because the window is replaced between cases.
    Manager* dockManager() const { return window->findChild<Manager*>(); }
    mvx::CDockWidget* dock(const QString& title) const { return dockManager()->findDockWidget(title); }
    QToolBar* toolBar(const QString& title) const;
    void toggleFrom(const QString& place, QAction* toggle);

    // Set from init() to cleanup(). Pointers obtained through the helpers belong to this window's
    // widgets and must not be kept beyond the case.
    std::unique_ptr<CMainWindow> window;
};

// Matches the window title and not the object name, because the window creates its second bar with
// a title only. Returns null when no bar has the title.
QToolBar* tst_ToolbarWindow::toolBar(const QString& title) const {
    const QList<QToolBar*> toolBars = window->findChildren<QToolBar*>();
    for (QToolBar* bar : toolBars) {
        if (bar->windowTitle() == title)
            return bar;
    }
    return nullptr;
}

void tst_ToolbarWindow::init() {
    // The flags outlive every window of the process; start each case from the
    // library's defaults so that only the window's own calls can explain what we see.
    Manager::setConfigFlags(Manager::DefaultConfig);
    window = std::make_unique<CMainWindow>();
    window->show();
    // Later checks read positions and visibility and send clicks, all of which need a window that
    // is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The cases use these lookups without checking them again. When a check fails here, Qt Test
    // skips the case, so none of them runs into a null pointer.
    QVERIFY(dockManager());
    QVERIFY(dock("Dock 1"));
    QVERIFY(dock("Dock 2"));
}

void tst_ToolbarWindow::cleanup() {
    window.reset();
}

// Clicks the given action in one of two places; any place other than "menu" means the tool bar.
// The checks inside return only from this helper, so the calling case continues after one fails.
void tst_ToolbarWindow::toggleFrom(const QString& place, QAction* toggle) {
    if (place == "menu") {
        QMenuBar* bar = window->menuBar();
        QMenu* view = window->findChild<QMenu*>("menuView");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
        // The entry can be clicked only once the popup is open, so this waits for it. The wait
        // after the click keeps a menu that is still open from catching the next one.
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(toggle).center());
        QTRY_VERIFY(!view->isVisible());
    } else {
        // A tool bar makes its own widget for each action, and this asks for that widget. The cast
        // gives null if it is not a tool button.
        auto* button = qobject_cast<QToolButton*>(toolBar("Top Toolbar")->widgetForAction(toggle));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void tst_ToolbarWindow::titleAndSize() {
    QCOMPARE(window->objectName(), "CMainWindow");
    QCOMPARE(window->windowTitle(), "MainWindow");
    // QWidget::size() leaves out the window frame, so the result does not depend on the platform's
    // decorations.
    QCOMPARE(window->size(), QSize(1284, 757));
}

void tst_ToolbarWindow::viewMenuListsBothDockWidgets() {
    QCOMPARE(window->menuBar()->objectName(), "menubar");
    const QList<QAction*> menus = window->menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    auto* view = window->findChild<QMenu*>("menuView");
    QVERIFY(view);
    QCOMPARE(view->parent(), window->menuBar());
    QCOMPARE(menus.first(), view->menuAction());
    QCOMPARE(menus.first()->text(), "View");

    const QList<QAction*> entries = view->actions();
    QCOMPARE(entries.size(), 2);
    // Compares pointers: the entry has to be the dock widget's own action, since a separate action
    // with the same text would not follow its state.
    QCOMPARE(entries.at(0), dock("Dock 1")->toggleViewAction());
    QCOMPARE(entries.at(0)->text(), "Dock 1");
    QCOMPARE(entries.at(1), dock("Dock 2")->toggleViewAction());
    QCOMPARE(entries.at(1)->text(), "Dock 2");
}

void tst_ToolbarWindow::toolBarsSitAtTheTopInOrder() {
    // The count covers bars at any depth in the window, so a stray third one fails here.
    QCOMPARE(window->findChildren<QToolBar*>().size(), 2);
    QToolBar* formBar = toolBar("toolBar");
    QToolBar* topBar = toolBar("Top Toolbar");
    QVERIFY(formBar);
    QVERIFY(topBar);
    QCOMPARE(formBar->objectName(), "toolBar");
    QCOMPARE(window->toolBarArea(formBar), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(topBar), Qt::TopToolBarArea);
    QVERIFY(formBar->isVisible());
    QVERIFY(topBar->isVisible());
    // One row, the form's bar first.
    QCOMPARE(formBar->y(), topBar->y());
    QVERIFY(formBar->x() < topBar->x());

    QVERIFY(formBar->actions().isEmpty());
    // Same actions in the same order as the menu. Which actions those are is checked in
    // viewMenuListsBothDockWidgets().
    QCOMPARE(topBar->actions(), window->findChild<QMenu*>("menuView")->actions());
}

void tst_ToolbarWindow::dockWidgetsFillTheCentralAreaSideBySide() {
    QCOMPARE(window->centralWidget(), dockManager());
    QCOMPARE(dockManager()->dockAreaCount(), 2);
    QCOMPARE(dockManager()->dockArea(0)->dockWidgets(), QList<mvx::CDockWidget*>{dock("Dock 1")});
    QCOMPARE(dockManager()->dockArea(1)->dockWidgets(), QList<mvx::CDockWidget*>{dock("Dock 2")});

    // The two dock widgets have different parents, so both positions are mapped to the window
    // before they are compared. QRect::right() is the last column inside the rectangle: one that
    // starts at 0 and is 100 wide ends at 99, so a neighbour starting at 100 passes and one
    // starting at 99 fails.
    const QRect left(dock("Dock 1")->mapTo(window.get(), QPoint()), dock("Dock 1")->size());
    const QRect right(dock("Dock 2")->mapTo(window.get(), QPoint()), dock("Dock 2")->size());
    QVERIFY(left.right() < right.left());
    QVERIFY(dock("Dock 1")->isVisible());
    QVERIFY(dock("Dock 2")->isVisible());
}

void tst_ToolbarWindow::labelsWrapTextAlignedTopLeft_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("Dock 1") << "Dock 1"
                            << "Docking widget 1";
    QTest::newRow("Dock 2") << "Dock 2"
                            << "Docking widget 2";
}

void tst_ToolbarWindow::labelsWrapTextAlignedTopLeft() {
    QFETCH(QString, title);
    QFETCH(QString, text);

    // The label is set with a scroll area option, yet widget() has to return the label itself and
    // not something wrapped around it.
    auto* label = qobject_cast<QLabel*>(dock(title)->widget());
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(label->text(), text);
}

void tst_ToolbarWindow::flagsAreSetBeforeTheManagerIsCreated() {
    // A manager keeps the flags it was created with; had the window set them
    // afterwards, its manager would still carry the defaults from init().
    QCOMPARE(dockManager()->managerConfigFlags(), WindowFlags);
    // The line above reads the manager's own copy; this one reads the process-wide set, which can
    // change without it.
    QCOMPARE(Manager::configFlags(), WindowFlags);

    // Nothing the user does changes them again.
    toggleFrom("toolbar", dock("Dock 1")->toggleViewAction());
    // The first click closes Dock 1 and this one opens it again, so both places and both
    // directions are tried before the flags are read once more.
    toggleFrom("menu", dock("Dock 1")->toggleViewAction());
    QCOMPARE(Manager::configFlags(), WindowFlags);
}

void tst_ToolbarWindow::savedLayoutIsCompressed() {
    const QByteArray state = dockManager()->saveState();
    const std::optional<mvx::LayoutState> layout = mvx::LayoutStateCodec::decode(state, 0);
    // The optional has to hold a layout before the lines below dereference it.
    QVERIFY(layout);
    // Encoding the decoded layout with compression must give back the very same bytes. The next
    // line shows that the comparison can tell the two forms apart; it would prove nothing if both
    // gave equal bytes.
    QCOMPARE(state, mvx::LayoutStateCodec::encode(*layout, 0, true));
    QVERIFY(state != mvx::LayoutStateCodec::encode(*layout, 0, false));
}

// The second column says whether each dock area should show one such button or none.
void tst_ToolbarWindow::titleBarShowsOnlyTheActiveTabsCloseButton_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("shownPerArea");

    QTest::newRow("area close button") << "dockAreaCloseButton" << false;
    QTest::newRow("area undock button") << "dockAreaUndockButton" << false;
    QTest::newRow("tabs menu button") << "tabsMenuButton" << false;
    QTest::newRow("active tab's close button") << "tabCloseButton" << true;
}

void tst_ToolbarWindow::titleBarShowsOnlyTheActiveTabsCloseButton() {
    QFETCH(QString, objectName);
    QFETCH(bool, shownPerArea);

    // A manager made under the defaults shows every one of these buttons, so
    // the names really are the library's and their absence below means something.
    Manager::setConfigFlags(Manager::DefaultConfig);
    // The host is a local and the manager its child, so both are gone when the case ends. The
    // window under test keeps its flags, as its manager was created earlier.
    QWidget defaultHost;
    auto* defaultManager = new Manager(&defaultHost);
    defaultManager->addDockWidget(mvx::LeftDockWidgetArea, defaultManager->createDockWidget("probe"));
    defaultHost.resize(300, 200);
    defaultHost.show();
    QVERIFY(QTest::qWaitForWindowExposed(&defaultHost));
    QCOMPARE(visibleChildren(defaultManager, objectName).size(), 1);

    // Each area holds a single dock widget, so its active tab accounts for exactly one close
    // button.
    for (int i = 0; i < dockManager()->dockAreaCount(); ++i) {
        mvx::CDockAreaWidget* area = dockManager()->dockArea(i);
        QCOMPARE(visibleChildren(area, objectName).size(), shownPerArea ? 1 : 0);
    }
}

void tst_ToolbarWindow::menuAndToolBarToggleTheSameDockWidget_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("offFrom");
    QTest::addColumn<QString>("onFrom");

    // Two titles in two orders give four rows, such as "Dock 1: off by menu, on by tool bar".
    for (const char* title : {"Dock 1", "Dock 2"}) {
        QTest::addRow("%s: off by menu, on by tool bar", title) << title << "menu"
                                                                << "toolbar";
        QTest::addRow("%s: off by tool bar, on by menu", title) << title << "toolbar"
                                                                << "menu";
    }
}

void tst_ToolbarWindow::menuAndToolBarToggleTheSameDockWidget() {
    QFETCH(QString, title);
    QFETCH(QString, offFrom);
    QFETCH(QString, onFrom);
    mvx::CDockWidget* target = dock(title);
    // The dock widget that is not toggled serves as a control: it has to stay visible through both
    // clicks.
    mvx::CDockWidget* other = dock(title == "Dock 1" ? "Dock 2" : "Dock 1");
    auto* button =
        qobject_cast<QToolButton*>(toolBar("Top Toolbar")->widgetForAction(target->toggleViewAction()));
    QVERIFY(button);
    QVERIFY(button->isChecked());

    toggleFrom(offFrom, target->toggleViewAction());
    // Checks the dock widget's state, its visibility and both views of the action, since any one
    // of them could lag behind the others.
    QVERIFY(target->isClosed());
    QVERIFY(!target->isVisible());
    QVERIFY(!button->isChecked());
    QVERIFY(!target->toggleViewAction()->isChecked());
    QVERIFY(other->isVisible());

    // Reopening from the other place works only if the first click also changed the state that
    // this place acts on.
    toggleFrom(onFrom, target->toggleViewAction());
    QVERIFY(!target->isClosed());
    QVERIFY(target->isVisible());
    QVERIFY(button->isChecked());
    QVERIFY(other->isVisible());
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(tst_ToolbarWindow)
#include "tst_toolbarwindow.moc"
