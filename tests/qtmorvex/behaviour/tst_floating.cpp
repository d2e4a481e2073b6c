// Floating windows: undocking areas and tabs, docking back where they were,
// closing and reopening, titles, hiding with the manager and z-order,
// resizing from their edges, maximising, and floating again where they were.
#include "../../soak/LayoutInvariants.h"
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

using Flags = CDockManager::ConfigFlags;
// Takes dock widgets out into windows of their own and follows those windows through docking,
// closing, deletion, saving and resizing. Layouts are compared as strings: square brackets for the
// tabs of an area, H or V for a split, braces for a window, a minus for a closed dock widget. The
// geometry tests share floatAt() and dragWindowBy(), which put b's window at a known place and
// drag it with the mouse. Windows that may be deleted are watched through QPointer, and changes
// that need the event loop are awaited with the QTRY macros. Several tests are skipped where the
// compositor owns the windows.
Q_DECLARE_METATYPE(Flags)

namespace {

// Returns null both for no window and for more than one, so a QVERIFY on the result also checks
// that exactly one exists.
CFloatingDockContainer* onlyFloatingWidget(const CDockManager* manager) {
    return manager->floatingWidgets().size() == 1 ? manager->floatingWidgets().first() : nullptr;
}

// Stands in for a double click on a title bar drawn by the window system. The position (10, -10)
// lies above the widget's own area, and the event is sent straight to the window because QTest has
// no call for clicks outside the client area.
void sendNativeTitleDoubleClick(QWidget* window) {
    const QPointF onTitle(10, -10);
    QMouseEvent event(QEvent::NonClientAreaMouseButtonDblClick, onTitle, window->mapToGlobal(onTitle),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// A floating window of the dock widget b at a known place and size.
CFloatingDockContainer* floatAt(DockFixture& w, const QRect& geometry) {
    w.dockWidget("b")->setFloating(true);
    CFloatingDockContainer* floating = w.dockWidget("b")->floatingDockContainer();
    // Set after floating, because the window does not exist before, and it overrides whatever size
    // and place the window was given when it was created.
    floating->setGeometry(geometry);
    return floating;
}

// The mouse as the window system gives it (the widget under the point takes
// it), released where the move went though the window moved under it.
void dragWindowBy(QWidget* window, const QPoint& from, const QPoint& delta) {
    // pressOnWindow() is used rather than press(), so the caller names a point of the window and
    // not a child: whether a handle, the size grip or the content takes the mouse is part of what
    // is tested.
    MouseDrag drag;
    drag.pressOnWindow(window, from);
    drag.moveBy(delta);
    drag.release();
}

} // namespace

// Each slot starts from its own layout. The data functions hold the expected strings or
// rectangles, so a new case mostly means a new row.
class TestFloating : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undockButtonFloatsTheArea();
    void dockingBack_data();
    void dockingBack();
    void dockingBackWhenThePlaceHasGone();
    void doubleClickNeedsItsFlag();
    void closingTheWindowClosesItsDockWidgets();
    void windowTitle_data();
    void windowTitle();
    void hideManagerAndFloatingWidgets();
    void zOrderRisesOnActivation();
    void deletingAFloatingDockWidget();
    void floatingWindowHoldsSplits();
    void managerGoesWhileAWindowAwaitsDeletion();
    void windowDeletedFromOutside_data();
    void windowDeletedFromOutside();
    void loneTabInAWindow_data();
    void loneTabInAWindow();
    void savingAtQuitKeepsFloatingWindows();
    void resizingFromEdges_data();
    void resizingFromEdges();
    void shrinkingStopsAtTheContentsMinimum();
    void sizeGripTakesOnlyItsCorner();
    void floatingAgainWhereItWas_data();
    void floatingAgainWhereItWas();
    void maximizeButton();
    void windowsWaitForTheMainWindow();
};

// Floats an area of two tabs and checks the window, the signals and the manager's counts. The
// spies are made before the click, since the signals may be emitted while it is still being
// handled.
void TestFloating::undockButtonFloatsTheArea() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    CDockWidget* a = w.dockWidget("a");
    QSignalSpy topLevel(a, &CDockWidget::topLevelChanged);
    QSignalSpy created(w.manager, &CDockManager::floatingWidgetCreated);
    QTest::mouseClick(a->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);

    CFloatingDockContainer* floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);
    QCOMPARE(created.count(), 1);
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[a b]}"));
    // With a and b gone only one area is left, so the split goes as well: "[c]" and not "H([c])".
    QCOMPARE(describeTree(w.manager), QStringLiteral("[c]"));
    QVERIFY(floating->isVisible());
    QVERIFY(floating->isWindow());
    QVERIFY(floating->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(floating->dockManager(), w.manager);
    QVERIFY(a->isFloating());
    QCOMPARE(a->floatingDockContainer(), floating);
    QCOMPARE(topLevel.count(), 1);
    QCOMPARE(topLevel.at(0).at(0).toBool(), true);
    // Floating windows belong to the manager, but their areas are not docked.
    QCOMPARE(w.manager->dockAreaCount(), 1);
    // The map still holds all three dock widgets, docked or floating, while dockAreaCount() above
    // counts just the one area left in the main window.
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);
    QCOMPARE(floating->dockWidgets(), QList<CDockWidget*>({a, w.dockWidget("b")}));
    // Nothing left to float out of a window that holds only this area.
    QVERIFY(!a->dockAreaWidget()->titleBar()->undockButton()->isEnabled());
}

// Each row gives the layout, what is floated, how it goes back, and the tree before and after. In
// the rows the last tree equals the one the steps built, so docking back has to restore the place
// and not merely dock somewhere.
void TestFloating::dockingBack_data() {
    QTest::addColumn<QString>("steps");
    // "tab x": double click on its tab; "area x": undock button; "bar x": double click on the title bar
    QTest::addColumn<QString>("floated");
    // back by "dock widget", "window", "title bar" or "native title" (the window manager's)
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("whileFloating");
    QTest::addColumn<QString>("floatingTree");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("tab back into its area") << "a C; b C@a; c C@a; d R" << "tab b" << "dock widget"
        << "H([a c] [d])" << "{[b]}" << "H([a b c] [d])";
    // a was the first tab, so it has to return to index 0: "[a b]", although an added tab would
    // normally go to the end.
    QTest::newRow("tab back by double click") << "a C; b C@a; d R" << "tab a" << "title bar" << "H([b] [d])"
        << "{[a]}" << "H([a b] [d])";
    QTest::newRow("lone area after its neighbour") << "a C; b R" << "tab b" << "window" << "[a]" << "{[b]}"
        << "H([a] [b])";
    // b lay above a, so it must come back before its neighbour, in a vertical split that had
    // vanished while a was alone.
    QTest::newRow("lone area before its neighbour") << "a C; b T" << "tab b" << "title bar" << "[a]" << "{[b]}"
        << "V([b] [a])";
    // Once a floats, the vertical split of b and c is all that is left. a has to return beside
    // that split as a whole, not beside b or c inside it.
    QTest::newRow("beside a split") << "a C; b R; c B@b" << "area a" << "window" << "V([b] [c])" << "{[a]}"
        << "H([a] V([b] [c]))";
    // Without c the inner split collapses and b sits directly next to a. Docking c back has to
    // make the vertical split again around b alone, giving "H([a] V([b] [c]))".
    QTest::newRow("inside a split") << "a C; b R; c B@b" << "area c" << "title bar" << "H([a] [b])" << "{[c]}"
        << "H([a] V([b] [c]))";
    QTest::newRow("whole tabbed area") << "a C; b C@a; c B" << "area a" << "title bar" << "[c]" << "{[a b]}"
        << "V([a b] [c])";
    // Here the area is floated by a double click on its title bar, where the row before used the
    // undock button; both have to take the two tabs together.
    QTest::newRow("area by double click") << "a C; b C@a; c L" << "bar b" << "window" << "[c]" << "{[a b]}"
        << "H([c] [a b])";
    QTest::newRow("by the window's own title") << "a C; b C@a; c B" << "area a" << "native title" << "[c]"
        << "{[a b]}" << "V([a b] [c])";
    // clang-format on
}

// Floats by the first word of the floated column, docks back by the how column, and compares the
// layout at both stages. The window that was emptied has to disappear from the manager at once,
// but may be deleted a little later.
void TestFloating::dockingBack() {
    QFETCH(QString, steps);
    QFETCH(QString, floated);
    QFETCH(QString, how);
    QFETCH(QString, whileFloating);
    QFETCH(QString, floatingTree);
    QFETCH(QString, after);
    DockFixture w;
    w.place(steps);
    // Takes everything after the first space: "tab b" gives "b". The word before it chooses the
    // gesture.
    CDockWidget* dockWidget = w.dockWidget(floated.section(QLatin1Char(' '), 1));
    // A floated tab comes back in front; a floated area keeps its current tab.
    CDockWidget* current =
        floated.startsWith("tab") ? dockWidget : dockWidget->dockAreaWidget()->currentDockWidget();
    if (floated.startsWith("tab"))
        QTest::mouseDClick(dockWidget->tabWidget(), Qt::LeftButton);
    else if (floated.startsWith("bar"))
        QTest::mouseDClick(dockWidget->dockAreaWidget()->titleBar(), Qt::LeftButton);
    else
        QTest::mouseClick(dockWidget->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);
    QCOMPARE(describeTree(w.manager), whileFloating);
    QCOMPARE(describeFloating(w.manager), floatingTree);
    // A QPointer, because docking back ends the window's life and the last check waits for exactly
    // that.
    QPointer<CFloatingDockContainer> floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);

    if (how == "dock widget")
        dockWidget->setFloating(false);
    else if (how == "window")
        floating->dockBack();
    else if (how == "native title")
        sendNativeTitleDoubleClick(floating);
    else
        QTest::mouseDClick(dockWidget->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QCOMPARE(describeTree(w.manager), after);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QVERIFY(!dockWidget->isFloating());
    // Docking back must also restore which tab is in front, not just the order of the tabs.
    QCOMPARE(dockWidget->dockAreaWidget()->currentDockWidget(), current);
    QVERIFY(current->isVisible());
    QTRY_VERIFY(!floating); // the emptied window goes, once its event is over
}

// The steps give "H(V([a] [c]) [b])". c floats, then a, the neighbour that marked its place, is
// deleted, so b is the only area left. c then joins it as a tab, "[b c]", instead of staying
// afloat or making a new split.
void TestFloating::dockingBackWhenThePlaceHasGone() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@a"));
    CDockWidget* c = w.dockWidget("c");
    c->setFloating(true);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [b])"));
    delete w.dockWidget("a");
    c->setFloating(false);
    QCOMPARE(describeTree(w.manager), QStringLiteral("[b c]"));
}

// Clears one flag from the default and double clicks both the tab and the title bar, since either
// would float something with the flag set.
void TestFloating::doubleClickNeedsItsFlag() {
    DockFixture w(Flags(CDockManager::DefaultConfig & ~CDockManager::DoubleClickUndocksWidget));
    w.place(QStringLiteral("a C; b C@a"));
    QTest::mouseDClick(w.dockWidget("a")->tabWidget(), Qt::LeftButton);
    QTest::mouseDClick(w.dockWidget("a")->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a b]"));
}

// Closing a window closes the dock widgets in it but keeps window and layout, so that opening one
// of them later brings the window back.
void TestFloating::closingTheWindowClosesItsDockWidgets() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    w.dockWidget("b")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);
    // close() returns true because both dock widgets still have the closable feature they start
    // with.
    QVERIFY(floating->close());
    QVERIFY(!floating->isVisible());
    QVERIFY(w.dockWidget("b")->isClosed());
    QVERIFY(w.dockWidget("c")->isClosed());
    QVERIFY(!w.dockWidget("c")->toggleViewAction()->isChecked());
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);
    QCOMPARE(onlyFloatingWidget(w.manager), floating); // closed, not deleted

    // Toggling one reopens it in its window.
    w.dockWidget("c")->toggleViewAction()->trigger();
    QVERIFY(floating->isVisible());
    // Just c was toggled, so b stays closed in the same area; the window needs one open dock
    // widget to show again.
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b- c]}"));
    QVERIFY(w.dockWidget("c")->isVisible());
}

// The three rows cover the title with and without the icon, and the case in which the window takes
// neither and shows the application's name.
void TestFloating::windowTitle_data() {
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<bool>("takesTitle");
    QTest::addColumn<bool>("takesIcon");

    using M = CDockManager;
    // clang-format off
    QTest::newRow("title") << Flags(M::DefaultConfig) << true << false;
    QTest::newRow("title and icon") << Flags(M::DefaultConfig | M::FloatingContainerHasWidgetIcon) << true << true;
    QTest::newRow("application name") << Flags(M::DefaultConfig & ~M::FloatingContainerHasWidgetTitle) << false
        << false;
    // clang-format on
}

// Checks that the window follows its current dock widget: first y, which was added last, then x
// once it is made current, then x's new title. In the row without titles the application's name
// has to stay through all three.
void TestFloating::windowTitle() {
    QFETCH(Flags, flags);
    QFETCH(bool, takesTitle);
    QFETCH(bool, takesIcon);
    // Gives the row without titles a known text to compare with. The setting belongs to the
    // application and not to the fixture.
    QApplication::setApplicationDisplayName(QStringLiteral("Docking Test"));
    DockFixture w(flags);
    w.place(QStringLiteral("a C; x R; y C@x"));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    w.dockWidget("x")->setIcon(QIcon(pixmap));
    w.dockWidget("x")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);
    const QString name = QStringLiteral("Docking Test");
    QCOMPARE(floating->windowTitle(), takesTitle ? QStringLiteral("y") : name);
    w.dockWidget("x")->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("x"));
    QCOMPARE(floating->windowTitle(), takesTitle ? QStringLiteral("x") : name);
    // Checked after x became current, because x is the one that was given an icon; y has none.
    QCOMPARE(!floating->windowIcon().isNull(), takesIcon);
    w.dockWidget("x")->setWindowTitle(QStringLiteral("Renamed"));
    QCOMPARE(floating->windowTitle(), takesTitle ? QStringLiteral("Renamed") : name);
}

// Hiding the manager hides its windows without closing their dock widgets, and showing it brings
// back those that were visible. c's window is closed beforehand to show that a window the user
// closed is not opened by this.
void TestFloating::hideManagerAndFloatingWidgets() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R; d R"));
    w.dockWidget("b")->setFloating(true);
    w.dockWidget("c")->setFloating(true);
    w.dockWidget("d")->setFloating(true);
    QCOMPARE(w.manager->floatingWidgets().size(), 3);
    CFloatingDockContainer* shownWindow = w.dockWidget("b")->floatingDockContainer();
    CFloatingDockContainer* closedWindow = w.dockWidget("c")->floatingDockContainer();
    CFloatingDockContainer* secondShown = w.dockWidget("d")->floatingDockContainer();
    closedWindow->close();

    w.manager->hideManagerAndFloatingWidgets();
    QVERIFY(!w.manager->isVisible());
    for (CFloatingDockContainer* floating : w.manager->floatingWidgets())
        QVERIFY(!floating->isVisible());
    QVERIFY(w.window.isVisible());
    // Hidden, not closed: the dock widgets keep their state.
    QVERIFY(!w.dockWidget("b")->isClosed());

    w.manager->show();
    QVERIFY(w.manager->isVisible());
    QVERIFY(shownWindow->isVisible());
    QVERIFY(secondShown->isVisible());
    QVERIFY(!closedWindow->isVisible()); // the user closed it before
    QVERIFY(w.dockWidget("c")->isClosed());

    // Hiding twice and showing once brings back the same set.
    w.manager->hideManagerAndFloatingWidgets();
    // On this second call the windows are already hidden. If the manager simply noted afresh which
    // ones are visible, it would find none and show() would bring nothing back.
    w.manager->hideManagerAndFloatingWidgets();
    w.manager->show();
    QVERIFY(shownWindow->isVisible());
    QVERIFY(!closedWindow->isVisible());
}

// Two managers take turns. The higher index belongs to the one whose window was activated last,
// and a floating window counts for the manager that owns it.
void TestFloating::zOrderRisesOnActivation() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor decides which window is active: activateWindow() only asks");
    DockFixture first;
    DockFixture second;
    first.place(QStringLiteral("a C; b R"));
    second.place(QStringLiteral("x C"));
    first.dockWidget("b")->setFloating(true);
    CFloatingDockContainer* floating = first.dockWidget("b")->floatingDockContainer();

    second.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second.window));
    QTRY_VERIFY(second.manager->zOrderIndex() > first.manager->zOrderIndex());

    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    // What was activated is first's floating window, not its main window, yet the index of first
    // has to rise above that of second.
    QTRY_VERIFY(first.manager->zOrderIndex() > second.manager->zOrderIndex());

    second.window.activateWindow();
    QTRY_VERIFY(second.manager->zOrderIndex() > first.manager->zOrderIndex());
}

// b is the only dock widget in its window, so deleting it must take the window along.
void TestFloating::deletingAFloatingDockWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setFloating(true);
    QPointer<CFloatingDockContainer> floating = w.dockWidget("b")->floatingDockContainer();
    delete w.dockWidget("b");
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    // Checked without letting events run: the window is deleted together with its last dock widget
    // and not by deleteLater().
    QVERIFY(!floating);
    QCOMPARE(w.manager->dockWidgetsMap().keys(), QStringList({"a"}));
}

// An area inside a floating window can be given as the target for addDockWidget(), which then
// splits or tabs within that window instead of the main one.
void TestFloating::floatingWindowHoldsSplits() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setFloating(true);
    CDockAreaWidget* floatingArea = w.dockWidget("b")->dockAreaWidget();
    CDockWidget* c = w.panel(QStringLiteral("c"));
    CDockWidget* d = w.panel(QStringLiteral("d"));
    QCOMPARE(w.manager->addDockWidget(BottomDockWidgetArea, c, floatingArea)->dockContainer(),
             floatingArea->dockContainer());
    QVERIFY(w.manager->addDockWidget(CenterDockWidgetArea, d, floatingArea));
    // c went below b and d into b's area as a tab, so the window holds two areas, "V([b d] [c])".
    // The main window still has just the area of a.
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{V([b d] [c])}"));
    QCOMPARE(w.manager->dockAreaCount(), 1);
    // Floating means being in a floating window, not being alone in one: c counts although it
    // shares the window.
    QVERIFY(c->isFloating());
    // With two areas the window can give one of them a window of its own.
    QVERIFY(floatingArea->titleBar()->undockButton()->isEnabled());
    QTest::mouseDClick(c->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b d]} {[c]}"));
}

// Destroys the manager between the moment a window is emptied and the moment its delayed deletion
// would run. The window has to go with the manager, or it would outlive the objects it refers to.
void TestFloating::managerGoesWhileAWindowAwaitsDeletion() {
    auto w = std::make_unique<DockFixture>();
    w->place(QStringLiteral("a C; b R"));
    CDockWidget* b = w->dockWidget("b");
    b->setFloating(true);
    QPointer<CFloatingDockContainer> floating = b->floatingDockContainer();
    // Docked back from inside its own window, the window cannot go at once.
    QTest::mouseDClick(b->dockAreaWidget()->titleBar(), Qt::LeftButton);
    // Still alive because the double click was handled by a title bar inside this very window;
    // deleting it there would destroy the widget whose event is being handled. No events run until
    // the reset below.
    QVERIFY(floating);
    QVERIFY(!floating->isVisible());
    w.reset();
    QVERIFY(!floating);
}

// Both layouts are tried with either kind of deletion. Only b floats in the test, so in the longer
// layout c is left behind in the place they shared and the docked split has to change as well.
void TestFloating::windowDeletedFromOutside_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("later");
    QTest::newRow("one area, deleteLater") << QStringLiteral("a C; b R") << true;
    QTest::newRow("one area, delete") << QStringLiteral("a C; b R") << false;
    QTest::newRow("two areas, deleteLater") << QStringLiteral("a C; b R; c B@b") << true;
    QTest::newRow("two areas, delete") << QStringLiteral("a C; b R; c B@b") << false;
}

// Deletes the window directly, as application code might, and checks that the manager's records
// still hold together: no dock widget is lost, b is closed, and it can be opened, saved and
// restored afterwards.
void TestFloating::windowDeletedFromOutside() {
    QFETCH(QString, steps);
    QFETCH(bool, later);
    auto w = std::make_unique<DockFixture>();
    w->place(steps);
    CDockWidget* b = w->dockWidget("b");
    b->setFloating(true);
    const QStringList names = w->manager->dockWidgetsMap().keys();
    QPointer<CFloatingDockContainer> floating = b->floatingDockContainer();
    QVERIFY(floating);

    if (later)
        floating->deleteLater();
    else
        delete floating.data();
    // In the deleteLater() rows the window is not gone until deferred deletions have run, and the
    // checks below need it gone.
    LayoutInvariants::settle();

    // The application took the window, not the panels: they stay, closed.
    QVERIFY(!floating);
    QCOMPARE(w->manager->dockWidgetsMap().keys(), names);
    const LayoutInvariants::Report report = LayoutInvariants::check(*w->manager);
    QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(u'\n')));
    QVERIFY(b->isClosed());
    QVERIFY(!w->dockWidget("a")->isClosed());
    b->toggleViewAction()->trigger();
    QVERIFY(!b->isClosed());
    // The old window no longer exists, so b must have been given another one to float in.
    QVERIFY(b->isFloating());
    QTRY_VERIFY(b->isVisible());

    const QByteArray state = w->manager->saveState();
    // Changes the layout after saving, so that restoring has something to undo. The state saved
    // again must then be byte for byte the same.
    w->dockWidget("a")->setFloating(true);
    QVERIFY(w->manager->restoreState(state));
    QCOMPARE(w->manager->saveState(), state);
    QVERIFY(LayoutInvariants::check(*w->manager).faults.isEmpty());
    w.reset();
}

void TestFloating::loneTabInAWindow_data() {
    QTest::addColumn<bool>("alwaysShowTabs");
    QTest::newRow("named by the window title") << false;
    QTest::newRow("always show tabs") << true;
}

// A single tab that floats is hidden when the window's title already names it, unless
// AlwaysShowTabs is set or the compositor moves the window by its title. Docked, or with a second
// tab beside it, it shows in both rows.
void TestFloating::loneTabInAWindow() {
    QFETCH(bool, alwaysShowTabs);
    Flags flags = CDockManager::DefaultConfig;
    flags.setFlag(CDockManager::AlwaysShowTabs, alwaysShowTabs);
    DockFixture w(flags);
    w.place(QStringLiteral("a C; b R"));
    CDockWidget* b = w.dockWidget("b");
    // Docked, a lone tab always shows.
    QVERIFY(b->tabWidget()->isVisible());
    b->setFloating(true);
    // Where the compositor moves the window by its title, the tab docks it.
    QCOMPARE(b->tabWidget()->isVisible(), alwaysShowTabs || compositorOwnsWindows());
    // With a second tab in the window both show.
    CDockWidget* c = w.panel(QStringLiteral("c"));
    w.manager->addDockWidget(CenterDockWidgetArea, c, b->dockAreaWidget());
    QVERIFY(b->tabWidget()->isVisible());
    QVERIFY(c->tabWidget()->isVisible());
}

// Saves after quitting has hidden the windows and restores into a second fixture. A window hidden
// by the quit has to be saved as open, or each restart would lose the floating dock widgets.
void TestFloating::savingAtQuitKeepsFloatingWindows() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    w.dockWidget("b")->setFloating(true);
    // Quitting closes every window; an application saving in aboutToQuit
    // saves after that.
    QEvent quit(QEvent::Quit);
    // Sent rather than posted, so the windows have been closed when the call returns, and no event
    // loop is needed.
    QCoreApplication::sendEvent(qApp, &quit);
    QVERIFY(!w.dockWidget("b")->floatingDockContainer()->isVisible());
    const QByteArray savedAtQuit = w.manager->saveState();

    DockFixture next;
    // Deliberately a different layout, with b and c docked side by side: b can only float after
    // the restore if the saved state says so.
    next.place(QStringLiteral("a C; b R; c R"));
    QVERIFY(next.manager->restoreState(savedAtQuit));
    QVERIFY(!next.dockWidget("b")->isClosed());
    QVERIFY(next.dockWidget("b")->isFloating());
    QCOMPARE(describeTree(next.manager), QStringLiteral("H([a] [c])"));
    // Once the application goes on, closing a window by hand closes its
    // dock widgets again.
    QCoreApplication::processEvents();
    QVERIFY(next.dockWidget("b")->floatingDockContainer()->close());
    QVERIFY(next.dockWidget("b")->isClosed());
}

// The last column but one is what is added to the window's x, y, width and height. Dragging a left
// or top edge moves the position and changes the size the other way, so the opposite edge stays
// where it was.
void TestFloating::resizingFromEdges_data() {
    QTest::addColumn<QPoint>("at"); // in a 400x300 window
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("change"); // of x, y, width and height
    QTest::addColumn<int>("cursor");

    // The 9 pixels along the edge must be ignored: a delta of (-30, 9) moves x by -30 and widens
    // by 30, while y and the height stay as they are.
    QTest::newRow("left") << QPoint(1, 150) << QPoint(-30, 9) << QRect(-30, 0, 30, 0)
                          << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(398, 150) << QPoint(40, 9) << QRect(0, 0, 40, 0)
                           << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(200, 1) << QPoint(9, -25) << QRect(0, -25, 0, 25)
                         << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(200, 298) << QPoint(9, 35) << QRect(0, 0, 0, 35)
                            << int(Qt::SizeVerCursor);
    // Dragged inwards by (20, 30), the window shrinks: x and y grow by that much, width and height
    // lose it.
    QTest::newRow("top left") << QPoint(1, 1) << QPoint(20, 30) << QRect(20, 30, -20, -30)
                              << int(Qt::SizeFDiagCursor);
    // At 12 pixels from the corner, on the top edge, the point still counts as the corner: the
    // cursor is diagonal and both directions change.
    QTest::newRow("top left, along the top")
        << QPoint(12, 1) << QPoint(-20, -30) << QRect(-20, -30, 20, 30) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top right") << QPoint(398, 1) << QPoint(25, -15) << QRect(0, -15, 25, 15)
                               << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom left") << QPoint(1, 298) << QPoint(-25, 15) << QRect(-25, 0, 25, 15)
                                 << int(Qt::SizeBDiagCursor);
    // The same reach at the opposite corner: the right edge, 12 pixels above the bottom of a
    // window 300 high, resizes both ways.
    QTest::newRow("bottom right, along the right")
        << QPoint(398, 288) << QPoint(25, 15) << QRect(0, 0, 25, 15) << int(Qt::SizeFDiagCursor);
}

// Checks the cursor at the point, drags from there and compares the geometry. The last check looks
// 30 pixels inside, where no handle lies: the shape tested as zero there is Qt::ArrowCursor, the
// plain arrow.
void TestFloating::resizingFromEdges() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    QFETCH(QPoint, at);
    QFETCH(QPoint, delta);
    QFETCH(QRect, change);
    QFETCH(int, cursor);
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    const QRect start(300, 200, 400, 300);
    CFloatingDockContainer* floating = floatAt(w, start);
    // The handles have to be laid out before childAt() can find them at the point.
    QVERIFY(QTest::qWaitForWindowExposed(floating));

    const QWidget* under = floating->childAt(at);
    QVERIFY(under);
    QCOMPARE(int(under->cursor().shape()), cursor);
    dragWindowBy(floating, at, delta);
    // For the "left" row the change (-30, 0, 30, 0) on the start (300, 200, 400, 300) gives (270,
    // 200, 430, 300).
    QCOMPARE(floating->geometry(), QRect(start.x() + change.x(), start.y() + change.y(),
                                         start.width() + change.width(), start.height() + change.height()));
    // Inside the margin the content keeps its own cursor and its mouse.
    QVERIFY(!floating->childAt(QPoint(30, 150))->cursor().shape());
}

// Drags the top left corner 1000 pixels inwards in a window of 500 by 400, which would make both
// sizes negative if nothing stopped it. The window has to stop at its minimum without being pushed
// along by the mouse.
void TestFloating::shrinkingStopsAtTheContentsMinimum() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockWidget* b = w.manager->createDockWidget(QStringLiteral("b"));
    auto* content = new QLabel(QStringLiteral("b"));
    content->setMinimumSize(260, 180);
    b->setWidget(content);
    w.manager->addDockWidget(RightDockWidgetArea, b);
    const QRect start(300, 200, 500, 400);
    CFloatingDockContainer* floating = floatAt(w, start);
    QVERIFY(QTest::qWaitForWindowExposed(floating));

    // Dragged far past the opposite corner, the window stops at what its
    // content needs, its other corner staying put.
    dragWindowBy(floating, QPoint(1, 1), QPoint(1000, 1000));
    // QRect counts the last pixel inside, so the corner is (799, 599) for a start of (300, 200,
    // 500, 400). Had the position gone on moving after the size stopped, this corner would have
    // moved.
    QCOMPARE(floating->geometry().bottomRight(), start.bottomRight());
    // Guards the checks below, which would tell little if the drag had not resized the window at
    // all.
    QVERIFY(floating->width() < start.width());
    QVERIFY(content->width() >= 260);
    QVERIFY(content->height() >= 180);
    QCOMPARE(floating->size(), floating->minimumSize());
}

// The grip lies over the bottom right corner of the content, next to the scroll bar. It must cover
// no more than its own size, or clicks on the scroll bar's lower arrow would start a resize.
void TestFloating::sizeGripTakesOnlyItsCorner() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockWidget* b = w.manager->createDockWidget(QStringLiteral("b"));
    // 200 lines are far more than a window 300 high can show, so the vertical scroll bar appears
    // and has room to scroll down.
    auto* editor = new QPlainTextEdit(QStringLiteral("line\n").repeated(200));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    b->setWidget(editor);
    w.manager->addDockWidget(RightDockWidgetArea, b);
    const QRect start(300, 200, 400, 300);
    CFloatingDockContainer* floating = floatAt(w, start);
    QVERIFY(QTest::qWaitForWindowExposed(floating));

    const auto* grip = floating->findChild<QSizeGrip*>(QStringLiteral("floatingSizeGrip"));
    QVERIFY(grip);
    QCOMPARE(grip->size(), grip->sizeHint());
    QCOMPARE(grip->geometry().bottomRight(), floating->rect().bottomRight());

    // The scroll bar's arrow beside the corner scrolls, it does not resize.
    QScrollBar* bar = editor->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QStyleOptionSlider option;
    // initFrom() copies just the general state such as rectangle and palette. The slider's own
    // values have to be filled in by hand, as the style uses them to place the parts of the scroll
    // bar.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.pageStep = bar->pageStep();
    const QRect arrow =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    // A style may draw scroll bars without arrows and return an empty rectangle, and then the
    // point below would mean nothing.
    QVERIFY(!arrow.isEmpty());
    const QPoint onArrow = bar->mapTo(floating, arrow.center());
    // Asks the window which widget takes a click there: it has to be the scroll bar, not the grip
    // or a resize handle above it.
    QCOMPARE(floating->childAt(onArrow), bar);
    const int value = bar->value();
    MouseDrag click;
    click.pressOnWindow(floating, onArrow);
    click.release();
    QVERIFY(bar->value() > value);
    QCOMPARE(floating->geometry(), start);
}

// Two ways of floating are combined with two ways of docking, since the place must be remembered
// whichever way the dock widget leaves its window.
void TestFloating::floatingAgainWhereItWas_data() {
    QTest::addColumn<bool>("wholeArea"); // by the area's undock button, else the dock widget alone
    QTest::addColumn<QString>("back");   // "dock back", or each dock widget "added" to the manager

    QTest::newRow("dock widget, docked back") << false << "dock back";
    QTest::newRow("dock widget, added to the manager") << false << "added";
    QTest::newRow("area, docked back") << true << "dock back";
    QTest::newRow("area, its dock widgets added to the manager") << true << "added";
}

// Floats b, moves and resizes the window, docks it and floats it again, expecting the same
// rectangle. Both times the same lambda floats it, so the second window comes about in the same
// way as the first.
void TestFloating::floatingAgainWhereItWas() {
    QFETCH(bool, wholeArea);
    QFETCH(QString, back);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    CDockWidget* b = w.dockWidget("b");
    const auto floatOut = [&] {
        if (wholeArea)
            QTest::mouseClick(b->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);
        else
            b->setFloating(true);
        return b->floatingDockContainer();
    };
    CFloatingDockContainer* floating = floatOut();
    QVERIFY(floating);
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    // Moved and resized by the user, from its top left corner.
    floating->setGeometry(QRect(300, 200, 400, 300));
    // The corner goes from (300, 200) to (250, 160), and the window grows by the same amounts,
    // from 400 by 300 to 450 by 340.
    dragWindowBy(floating, QPoint(1, 1), QPoint(-50, -40));
    const QRect moved(250, 160, 450, 340);
    QCOMPARE(floating->geometry(), moved);

    if (back == "dock back") {
        floating->dockBack();
    } else {
        for (CDockWidget* dockWidget : floating->dockWidgets())
            w.manager->addDockWidget(LeftDockWidgetArea, dockWidget);
    }
    QVERIFY(!b->isFloating());
    QVERIFY(!w.dockWidget("c")->isFloating());

    // The pointer is fetched anew, because the emptied window of the first round need not be the
    // one used now.
    floating = floatOut();
    QVERIFY(floating);
    QCOMPARE(floating->geometry(), moved);
}

// Maximises and restores with the same button and checks what must follow the state: tool tip,
// accessible name, resize handles and the geometry from before.
void TestFloating::maximizeButton() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor places windows: an application cannot set their position");
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    const QRect start(300, 200, 400, 300);
    CFloatingDockContainer* floating = floatAt(w, start);
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    auto* button = floating->findChild<QToolButton*>(QStringLiteral("floatingTitleBarMaximizeButton"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Maximize Window"));
    const QList<QWidget*> handles = floating->findChildren<QWidget*>(QStringLiteral("floatingResizeHandle"));
    // One handle for each edge and each corner. The exact number also makes sure that the loops
    // below do not pass on an empty list.
    QCOMPARE(handles.size(), 8);

    QTest::mouseClick(button, Qt::LeftButton);
    // The window system may change the state some time after the request, so it is awaited; the
    // button's texts are read after that.
    QTRY_VERIFY(floating->isMaximized());
    QCOMPARE(button->toolTip(), QStringLiteral("Restore Window"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Restore Window"));
    // Maximised, a window has no edges to drag.
    for (const QWidget* handle : handles)
        QVERIFY(!handle->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!floating->isMaximized());
    // Waited for separately, since the old geometry can arrive later than the change of state.
    QTRY_COMPARE(floating->geometry(), start);
    QCOMPARE(button->toolTip(), QStringLiteral("Maximize Window"));
    for (const QWidget* handle : handles)
        QVERIFY(handle->isVisible());
}

// Uses a plain QMainWindow rather than the fixture, so that the test decides when the window
// shows. b's window is created while the main window is hidden, and it has to stay hidden with it.
void TestFloating::windowsWaitForTheMainWindow() {
    // A layout restored before the application's window shows: its floating
    // windows appear after that window, so that they lie above it.
    QMainWindow window;
    auto* manager = new CDockManager(&window);
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        CDockWidget* dockWidget = manager->createDockWidget(name);
        dockWidget->setWidget(new QLabel(name));
        manager->addDockWidget(RightDockWidgetArea, dockWidget);
    }
    manager->findDockWidget("b")->setFloating(true);
    CFloatingDockContainer* floating = manager->findDockWidget("b")->floatingDockContainer();
    QVERIFY(floating);
    QVERIFY(!floating->isVisible());
    window.show();
    // Still hidden directly after show(): the floating window is held back until events run, so it
    // comes up after the main window and not during its show.
    QVERIFY(!floating->isVisible());
    QTRY_VERIFY(floating->isVisible());
}

// Supplies the main function with a QApplication. The moc output of the class above is included
// after it because the class has no header of its own.
QTEST_MAIN(TestFloating)
#include "tst_floating.moc"
