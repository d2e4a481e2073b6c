/*
 * Checks a main window that switches between a welcome page and a docking area, from its form
 * objects to a full cycle of opening, closing and reopening the project. Qt Test calls init() and
 * cleanup() around each test and each data row, so no window state passes from one to the next.
 * The tests look up widgets afresh through small finders, act through the menu helpers, then
 * compare the whole window with one of two expected states. A failed check inside a helper leaves
 * only that helper, so the calling test carries on unless it asks whether the test has failed.
 */
#include "MainWindow.h"

#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStatusBar>

#include <memory>

// The window is driven the way a user drives it: the welcome page's button,
// and the File and View menus opened from the menu bar and clicked.
class tst_ProjectWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void formObjectsHaveTheirNamesAndParents_data();
    void formObjectsHaveTheirNamesAndParents();
    void startsOnTheWelcomePage();
    void menuBarShowsFileThenView();
    void labelWrapsTextAlignedTopLeft();
    void openCloseOpenSwitchesStates_data();
    void openCloseOpenSwitchesStates();
    void disabledEntriesDoNothing();
    void viewMenuTogglesTheDockWidget();
    void floatingDockWidgetHiddenOnCloseAndBackOnOpen();

private:
    // Gives null when no descendant of the window has both this object name and type T.
    template <typename T> T* child(const QString& name) const;
    QPushButton* openButton() const;
    // Found through the button, so it depends on init() having checked that openButton() is not
    // null.
    QWidget* welcomePage() const { return openButton()->parentWidget(); }
    mvx::CDockManager* dockManager() const;
    mvx::CDockWidget* labelDockWidget() const;
    QStackedLayout* pages() const;

    void openMenu(QMenu* menu);
    void clickMenuEntry(QMenu* menu, const QString& objectName);
    void openProjectBy(const QString& route);
    void verifyWelcomeState();
    void verifyProjectOpenState();

    // Built by init() and destroyed by cleanup(); the finders dereference it unchecked, so they
    // work only between those two.
    std::unique_ptr<MainWindow> window;
};

template <typename T> T* tst_ProjectWindow::child(const QString& name) const {
    return window->findChild<T*>(name);
}

// Found by its visible text. The search also covers hidden widgets, so the button is still found
// while the project page is showing.
QPushButton* tst_ProjectWindow::openButton() const {
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == "Open project")
            return button;
    }
    return nullptr;
}

mvx::CDockManager* tst_ProjectWindow::dockManager() const {
    return window->findChild<mvx::CDockManager*>();
}

mvx::CDockWidget* tst_ProjectWindow::labelDockWidget() const {
    return dockManager()->findDockWidget("Label 1");
}

// The cast gives null if the central widget has some other kind of layout, which init() turns into
// a failure.
QStackedLayout* tst_ProjectWindow::pages() const {
    return qobject_cast<QStackedLayout*>(window->centralWidget()->layout());
}

// When a check fails here, Qt Test skips the test function, so the tests can use the finders
// without null checks of their own.
void tst_ProjectWindow::init() {
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(openButton());
    QVERIFY(dockManager());
    QVERIFY(labelDockWidget());
    QVERIFY(pages());
}

// Destroys the window before the next init() runs; otherwise the assignment there would build the
// new window while the old one still existed.
void tst_ProjectWindow::cleanup() {
    window.reset();
}

// Needs an enabled menu: a disabled one never shows, and the wait would run out and fail the test.
// The click lands in the middle of the menu's title, in the menu bar's coordinates.
void tst_ProjectWindow::openMenu(QMenu* menu) {
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
}

void tst_ProjectWindow::clickMenuEntry(QMenu* menu, const QString& objectName) {
    openMenu(menu);
    // A failed wait in openMenu() returns only from openMenu(), so without this the click would go
    // to a menu that is not showing.
    if (QTest::currentTestFailed())
        return;
    auto* entry = child<QAction>(objectName);
    QVERIFY(entry);
    // An action from elsewhere has no rectangle in this menu, so the click would miss and a "does
    // nothing" test could pass for the wrong reason.
    QVERIFY(menu->actions().contains(entry));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // A click on a disabled entry leaves the menu open; the user would press Escape.
    menu->close();
}

// Any route other than "button" goes through the File menu. The result is not checked here, so
// callers follow up with verifyProjectOpenState().
void tst_ProjectWindow::openProjectBy(const QString& route) {
    if (route == "button")
        QTest::mouseClick(openButton(), Qt::LeftButton);
    else
        clickMenuEntry(child<QMenu>("menuFile"), "actionOpen");
}

void tst_ProjectWindow::verifyWelcomeState() {
    QCOMPARE(pages()->currentWidget(), welcomePage());
    QVERIFY(openButton()->isVisible());
    QVERIFY(!dockManager()->isVisible());
    QVERIFY(child<QAction>("actionOpen")->isEnabled());
    QVERIFY(!child<QAction>("actionClose")->isEnabled());
    QVERIFY(!child<QMenu>("menuView")->isEnabled());
}

// The mirror image of the welcome state: exactly one of the open and close actions is enabled in
// either state.
void tst_ProjectWindow::verifyProjectOpenState() {
    QCOMPARE(pages()->currentWidget(), dockManager());
    QVERIFY(dockManager()->isVisible());
    QVERIFY(!openButton()->isVisible());
    QVERIFY(!child<QAction>("actionOpen")->isEnabled());
    QVERIFY(child<QAction>("actionClose")->isEnabled());
    QVERIFY(child<QMenu>("menuView")->isEnabled());
}

void tst_ProjectWindow::formObjectsHaveTheirNamesAndParents_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    QTest::newRow("actionOpen") << "actionOpen"
                                << "QAction"
                                << "MainWindow";
    QTest::newRow("actionClose") << "actionClose"
                                 << "QAction"
                                 << "MainWindow";
    QTest::newRow("centralWidget") << "centralWidget"
                                   << "QWidget"
                                   << "MainWindow";
    QTest::newRow("menuBar") << "menuBar"
                             << "QMenuBar"
                             << "MainWindow";
    QTest::newRow("menuView") << "menuView"
                              << "QMenu"
                              << "menuBar";
    QTest::newRow("menuFile") << "menuFile"
                              << "QMenu"
                              << "menuBar";
    QTest::newRow("statusBar") << "statusBar"
                               << "QStatusBar"
                               << "MainWindow";
}

// Runs once for each row, each time on a new window.
void tst_ProjectWindow::formObjectsHaveTheirNamesAndParents() {
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    // Searches by name across all object types, so a second object of another class with the same
    // name also fails the count.
    const QList<QObject*> matches = window->findChildren<QObject*>(objectName);
    QCOMPARE(matches.size(), 1);
    // Compares the exact run-time class, so an object of a subclass with its own meta-object would
    // not match.
    QCOMPARE(matches.first()->metaObject()->className(), className);
    QCOMPARE(matches.first()->parent()->objectName(), parentName);
}

void tst_ProjectWindow::startsOnTheWelcomePage() {
    QCOMPARE(window->objectName(), "MainWindow");
    QCOMPARE(window->windowTitle(), "MainWindow");
    QCOMPARE(window->size(), QSize(400, 300));
    QCOMPARE(window->centralWidget(), child<QWidget>("centralWidget"));
    QCOMPARE(window->menuBar(), child<QMenuBar>("menuBar"));
    QCOMPARE(window->statusBar(), child<QStatusBar>("statusBar"));

    // Page 0 is the welcome page, page 1 the manager, which lives in the central widget.
    QCOMPARE(pages()->count(), 2);
    QCOMPARE(pages()->widget(0), welcomePage());
    QCOMPARE(pages()->widget(1), dockManager());
    QCOMPARE(dockManager()->parentWidget(), window->centralWidget());
    verifyWelcomeState();

    // The button spans the page and sits in its vertical middle.
    const QRect button = openButton()->geometry();
    const QRect page = welcomePage()->rect();
    QVERIFY(button.width() > page.width() / 2);
    // One pixel is allowed for integer rounding. In a page 255 high, a button 24 high placed at y
    // 115 has its centre at 126 and the page at 127.
    QVERIFY(qAbs(button.center().y() - page.center().y()) <= 1);
}

void tst_ProjectWindow::menuBarShowsFileThenView() {
    const QList<QAction*> menus = window->menuBar()->actions();
    // The counts come first because at() must not be given an index outside the list.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(0), child<QMenu>("menuFile")->menuAction());
    QCOMPARE(menus.at(0)->text(), "File");
    QCOMPARE(menus.at(1), child<QMenu>("menuView")->menuAction());
    QCOMPARE(menus.at(1)->text(), "View");

    const QList<QAction*> fileEntries = child<QMenu>("menuFile")->actions();
    QCOMPARE(fileEntries.size(), 2);
    QCOMPARE(fileEntries.at(0)->text(), "Open project");
    QCOMPARE(fileEntries.at(1)->text(), "Close project");

    const QList<QAction*> viewEntries = child<QMenu>("menuView")->actions();
    QCOMPARE(viewEntries.size(), 1);
    // The entry must be the dock widget's own toggle action, not merely one with the same text.
    QCOMPARE(viewEntries.first(), labelDockWidget()->toggleViewAction());
    QCOMPARE(viewEntries.first()->text(), "Label 1");
}

void tst_ProjectWindow::labelWrapsTextAlignedTopLeft() {
    auto* label = qobject_cast<QLabel*>(labelDockWidget()->widget());
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The comparison is exact, so the trailing space belongs to the expected text.
    QCOMPARE(label->text(), "Lorem ipsum dolor sit amet, consectetuer adipiscing elit. ");
}

// Across the rows, both routes serve as the first and as the second way to open.
void tst_ProjectWindow::openCloseOpenSwitchesStates_data() {
    QTest::addColumn<QString>("firstOpen");
    QTest::addColumn<QString>("secondOpen");

    QTest::newRow("button, then button") << "button"
                                         << "button";
    QTest::newRow("menu, then menu") << "menu"
                                     << "menu";
    QTest::newRow("button, then menu") << "button"
                                       << "menu";
}

void tst_ProjectWindow::openCloseOpenSwitchesStates() {
    QFETCH(QString, firstOpen);
    QFETCH(QString, secondOpen);
    // Both pointers are taken before the first opening, so the later comparisons span the whole
    // cycle.
    mvx::CDockManager* const manager = dockManager();
    mvx::CDockWidget* const dock = labelDockWidget();

    openProjectBy(firstOpen);
    verifyProjectOpenState();
    QVERIFY(dock->isVisible());

    clickMenuEntry(child<QMenu>("menuFile"), "actionClose");
    verifyWelcomeState();

    // Reopening brings back the very same manager and dock widget, not new ones.
    openProjectBy(secondOpen);
    verifyProjectOpenState();
    QCOMPARE(dockManager(), manager);
    QCOMPARE(labelDockWidget(), dock);
    QCOMPARE(manager->dockWidgetsMap().size(), 1);
    QVERIFY(dock->isVisible());
}

void tst_ProjectWindow::disabledEntriesDoNothing() {
    // Welcome: "Close project" is greyed out and View does not open.
    clickMenuEntry(child<QMenu>("menuFile"), "actionClose");
    verifyWelcomeState();
    QMenuBar* bar = window->menuBar();
    QMenu* view = child<QMenu>("menuView");
    // Clicked directly, since openMenu() would wait for the menu to appear and fail.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
    QVERIFY(!view->isVisible());

    // Open: "Open project" is greyed out, so the project cannot be opened twice.
    QTest::mouseClick(openButton(), Qt::LeftButton);
    verifyProjectOpenState();
    clickMenuEntry(child<QMenu>("menuFile"), "actionOpen");
    verifyProjectOpenState();
}

void tst_ProjectWindow::viewMenuTogglesTheDockWidget() {
    QTest::mouseClick(openButton(), Qt::LeftButton);
    QMenu* view = child<QMenu>("menuView");
    QAction* toggle = labelDockWidget()->toggleViewAction();

    // The dock widget starts open, so the first click closes it (false) and the second brings it
    // back (true).
    for (bool open : {false, true}) {
        openMenu(view);
        QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(toggle).center());
        // Waits for the menu to go away, so that the next round opens it afresh.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(labelDockWidget()->isClosed(), !open);
        QCOMPARE(labelDockWidget()->isVisible(), open);
        QCOMPARE(toggle->isChecked(), open);
    }
}

void tst_ProjectWindow::floatingDockWidgetHiddenOnCloseAndBackOnOpen() {
    QTest::mouseClick(openButton(), Qt::LeftButton);
    mvx::CDockWidget* dock = labelDockWidget();
    dock->setFloating();
    QVERIFY(dock->isFloating());
    // Kept across closing and reopening: the container has to be hidden and shown again, not
    // replaced.
    mvx::CFloatingDockContainer* floating = dock->floatingDockContainer();
    QVERIFY(floating);
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    QVERIFY(dock->isVisible());

    clickMenuEntry(child<QMenu>("menuFile"), "actionClose");
    verifyWelcomeState();
    QVERIFY(!floating->isVisible());
    QVERIFY(!dock->isVisible());

    // The library, not the window, brings the floating window back with its manager.
    QTest::mouseClick(openButton(), Qt::LeftButton);
    verifyProjectOpenState();
    QCOMPARE(dock->floatingDockContainer(), floating);
    QTRY_VERIFY(floating->isVisible());
    QVERIFY(dock->isVisible());
    // Hiding along with the project must not count as the user closing the dock widget.
    QVERIFY(!dock->isClosed());
}

// Supplies main(), which creates the application object and runs the private slots. The moc output
// is included after it because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_ProjectWindow)
#include "tst_projectwindow.moc"
