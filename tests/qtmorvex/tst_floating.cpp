// Floating windows: undocking areas and tabs, docking back where they were,
// closing and reopening, titles, hiding with the manager and z-order.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

using Flags = CDockManager::ConfigFlags;
// Registers the flags type with QVariant, since windowTitle_data() puts flags into a test column
// and QFETCH takes them out again by this type.
Q_DECLARE_METATYPE(Flags)

namespace {

// Null stands for no window as well as for several, so callers check the pointer before they use
// it. Closed windows count too: closingTheWindowClosesItsDockWidgets() still finds its window
// after close().
CFloatingDockContainer* onlyFloatingWidget(const CDockManager* manager) {
    return manager->floatingWidgets().size() == 1 ? manager->floatingWidgets().first() : nullptr;
}

// Plays the window manager reporting a double click on the native title bar. The client area
// starts at y = 0, so (10, -10) lies above it, in the frame. sendEvent() returns after the window
// has handled the event, so the caller can check the layout at once.
void sendNativeTitleDoubleClick(QWidget* window) {
    const QPointF onTitle(10, -10);
    QMouseEvent event(QEvent::NonClientAreaMouseButtonDblClick, onTitle, window->mapToGlobal(onTitle),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

} // namespace

// Each test builds its own DockFixture, so no layout carries over to the next one. In the
// placement strings "c B@b" puts c below b's area, "c B" puts it below the whole layout, and "c
// C@b" makes it a tab beside b. In the descriptions H and V are splits, square brackets an area
// with its tabs, braces a floating window, and a trailing minus a closed dock widget. So "a C; b
// R; c B@b" gives "H([a] V([b] [c]))".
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
    void loneTabInAWindow_data();
    void loneTabInAWindow();
    void savingAtQuitKeepsFloatingWindows();
};

// The button acts on the whole area, so a takes its tab neighbour b along, and c stays docked
// alone.
void TestFloating::undockButtonFloatsTheArea() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    CDockWidget* a = w.dockWidget("a");
    // Both spies have to exist before the click, as the signals come while it is being handled.
    QSignalSpy topLevel(a, &CDockWidget::topLevelChanged);
    QSignalSpy created(w.manager, &CDockManager::floatingWidgetCreated);
    QTest::mouseClick(a->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);

    CFloatingDockContainer* floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);
    QCOMPARE(created.count(), 1);
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[a b]}"));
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
    // The map covers floating dock widgets as well, so all three names are still in it.
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);
    QCOMPARE(floating->dockWidgets(), QList<CDockWidget*>({a, w.dockWidget("b")}));
    // Nothing left to float out of a window that holds only this area.
    QVERIFY(!a->dockAreaWidget()->titleBar()->undockButton()->isEnabled());
}

// Each row floats something, checks what is left docked and what floats, docks it back and expects
// the layout that the steps had built in the first place.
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
    QTest::newRow("tab back by double click") << "a C; b C@a; d R" << "tab a" << "title bar" << "H([b] [d])"
        << "{[a]}" << "H([a b] [d])";
    // With b gone the split collapses to plain [a], so docking back has to build it again, with
    // the right orientation and on the right side. The next row checks the other side: b was above
    // a and must not return below it.
    QTest::newRow("lone area after its neighbour") << "a C; b R" << "tab b" << "window" << "[a]" << "{[b]}"
        << "H([a] [b])";
    QTest::newRow("lone area before its neighbour") << "a C; b T" << "tab b" << "title bar" << "[a]" << "{[b]}"
        << "V([b] [a])";
    // While a floats, the inner split is the whole tree. a must come back beside that split as a
    // whole, not beside b alone, which would give V(H([a] [b]) [c]).
    QTest::newRow("beside a split") << "a C; b R; c B@b" << "area a" << "window" << "V([b] [c])" << "{[a]}"
        << "H([a] V([b] [c]))";
    // Here the inner split collapses instead, so c must go back below b inside the outer split and
    // not to the edge of the whole layout.
    QTest::newRow("inside a split") << "a C; b R; c B@b" << "area c" << "title bar" << "H([a] [b])" << "{[c]}"
        << "H([a] V([b] [c]))";
    QTest::newRow("whole tabbed area") << "a C; b C@a; c B" << "area a" << "title bar" << "[c]" << "{[a b]}"
        << "V([a b] [c])";
    QTest::newRow("area by double click") << "a C; b C@a; c L" << "bar b" << "window" << "[c]" << "{[a b]}"
        << "H([c] [a b])";
    // Same layout as "whole tabbed area", but docked back through the non-client event that
    // sendNativeTitleDoubleClick() sends.
    QTest::newRow("by the window's own title") << "a C; b C@a; c B" << "area a" << "native title" << "[c]"
        << "{[a b]}" << "V([a b] [c])";
    // clang-format on
}

void TestFloating::dockingBack() {
    QFETCH(QString, steps);
    QFETCH(QString, floated);
    QFETCH(QString, how);
    QFETCH(QString, whileFloating);
    QFETCH(QString, floatingTree);
    QFETCH(QString, after);
    DockFixture w;
    w.place(steps);
    // The part after the space is the name: "area c" gives "c".
    CDockWidget* dockWidget = w.dockWidget(floated.section(QLatin1Char(' '), 1));
    // A floated tab comes back in front; a floated area keeps its current tab.
    CDockWidget* current =
        floated.startsWith("tab") ? dockWidget : dockWidget->dockAreaWidget()->currentDockWidget();
    // The expected current tab had to be read before this point, while the layout is still the one
    // that must come back.
    if (floated.startsWith("tab"))
        QTest::mouseDClick(dockWidget->tabWidget(), Qt::LeftButton);
    else if (floated.startsWith("bar"))
        QTest::mouseDClick(dockWidget->dockAreaWidget()->titleBar(), Qt::LeftButton);
    else
        QTest::mouseClick(dockWidget->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);
    QCOMPARE(describeTree(w.manager), whileFloating);
    QCOMPARE(describeFloating(w.manager), floatingTree);
    // A QPointer, because docking back ends in the window's deletion and the last check waits for
    // the pointer to turn null.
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
    // Nothing waits between docking back and these checks: the layout must have changed by the
    // time the call or the click returns. Only the window's deletion may come later.
    QCOMPARE(describeTree(w.manager), after);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QVERIFY(!dockWidget->isFloating());
    QCOMPARE(dockWidget->dockAreaWidget()->currentDockWidget(), current);
    QVERIFY(current->isVisible());
    QTRY_VERIFY(!floating); // the emptied window goes, once its event is over
}

// c was split off below a, and then a is deleted, and its area with it. c still has to land in the
// docked tree: it joins the remaining area as a tab, which gives [b c].
void TestFloating::dockingBackWhenThePlaceHasGone() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@a"));
    CDockWidget* c = w.dockWidget("c");
    c->setFloating(true);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [b])"));
    // Deleted directly and not through deleteLater(), so a is gone before c looks for its place.
    delete w.dockWidget("a");
    c->setFloating(false);
    QCOMPARE(describeTree(w.manager), QStringLiteral("[b c]"));
}

// With the flag taken out of the defaults, a double click must leave the layout alone, on a tab as
// well as on the title bar.
void TestFloating::doubleClickNeedsItsFlag() {
    DockFixture w(Flags(CDockManager::DefaultConfig & ~CDockManager::DoubleClickUndocksWidget));
    w.place(QStringLiteral("a C; b C@a"));
    QTest::mouseDClick(w.dockWidget("a")->tabWidget(), Qt::LeftButton);
    QTest::mouseDClick(w.dockWidget("a")->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a b]"));
}

// Closing a floating window closes the dock widgets in it, which shows in isClosed() and in the
// unchecked toggle action. The window object is kept, so that a dock widget reopened later finds
// its old place.
void TestFloating::closingTheWindowClosesItsDockWidgets() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    w.dockWidget("b")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* floating = onlyFloatingWidget(w.manager);
    QVERIFY(floating);
    // close() returns false when the close event is refused, so this also checks that the window
    // lets itself be closed.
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
    // Only c comes back. b keeps its tab position in the area but stays closed, hence the minus.
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b- c]}"));
    QVERIFY(w.dockWidget("c")->isVisible());
}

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

// The title has to follow the current tab: first y, which was added last, then x once it is made
// current, then the new title of x. With the title flag cleared, the application's display name
// stays through all three steps.
void TestFloating::windowTitle() {
    QFETCH(Flags, flags);
    QFETCH(bool, takesTitle);
    QFETCH(bool, takesIcon);
    // The display name belongs to the application and not to the fixture, so it stays set for the
    // tests that run after this one.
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
    // Checked once x is in front, because x is the dock widget that was given the icon above.
    QCOMPARE(!floating->windowIcon().isNull(), takesIcon);
    w.dockWidget("x")->setWindowTitle(QStringLiteral("Renamed"));
    QCOMPARE(floating->windowTitle(), takesTitle ? QStringLiteral("Renamed") : name);
}

// Three windows are needed because hiding has to remember a set: those of b and d are open, that
// of c is closed beforehand. Showing every floating window again would bring back c's, and
// remembering a single one would lose b's or d's.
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
    // The window that holds the manager is not part of what gets hidden.
    QVERIFY(w.window.isVisible());
    // Hidden, not closed: the dock widgets keep their state.
    QVERIFY(!w.dockWidget("b")->isClosed());

    // A plain show() on the manager is enough to bring its floating windows back.
    w.manager->show();
    QVERIFY(w.manager->isVisible());
    QVERIFY(shownWindow->isVisible());
    QVERIFY(secondShown->isVisible());
    QVERIFY(!closedWindow->isVisible()); // the user closed it before
    QVERIFY(w.dockWidget("c")->isClosed());

    // Hiding twice and showing once brings back the same set.
    w.manager->hideManagerAndFloatingWidgets();
    // At this second call the windows are hidden already. If the set of visible windows were
    // simply taken afresh, it would be empty, and show() would bring none of them back.
    w.manager->hideManagerAndFloatingWidgets();
    w.manager->show();
    QVERIFY(shownWindow->isVisible());
    QVERIFY(!closedWindow->isVisible());
}

// A manager's index rises when a window of its own is activated, so comparing two managers tells
// which was used last. Activating a floating window has to count for its manager, even while that
// manager's main window stays in the background.
void TestFloating::zOrderRisesOnActivation() {
    DockFixture first;
    DockFixture second;
    first.place(QStringLiteral("a C; b R"));
    second.place(QStringLiteral("x C"));
    first.dockWidget("b")->setFloating(true);
    CFloatingDockContainer* floating = first.dockWidget("b")->floatingDockContainer();

    second.window.activateWindow();
    // Activation is up to the window system and arrives later as an event, so the test waits for
    // it and then polls the indexes.
    QVERIFY(QTest::qWaitForWindowActive(&second.window));
    QTRY_VERIFY(second.manager->zOrderIndex() > first.manager->zOrderIndex());

    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    QTRY_VERIFY(first.manager->zOrderIndex() > second.manager->zOrderIndex());

    second.window.activateWindow();
    QTRY_VERIFY(second.manager->zOrderIndex() > first.manager->zOrderIndex());
}

// With its only dock widget deleted, the window goes at once: the pointer is null without any
// wait, unlike in dockingBack(), where the window may outlive its own event.
void TestFloating::deletingAFloatingDockWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setFloating(true);
    QPointer<CFloatingDockContainer> floating = w.dockWidget("b")->floatingDockContainer();
    delete w.dockWidget("b");
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QVERIFY(!floating);
    QCOMPARE(w.manager->dockWidgetsMap().keys(), QStringList({"a"}));
}

// With an area of a floating window as its target, addDockWidget() docks into that window and not
// into the manager's own layout: c goes below b, and d becomes a tab beside b.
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
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{V([b d] [c])}"));
    QCOMPARE(w.manager->dockAreaCount(), 1);
    QVERIFY(c->isFloating());
    // With two areas the window can give one of them a window of its own.
    QVERIFY(floatingArea->titleBar()->undockButton()->isEnabled());
    // The double click that docks back the only area of a window does something else when there
    // are two: c moves to a window of its own.
    QTest::mouseDClick(c->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b d]} {[c]}"));
}

void TestFloating::managerGoesWhileAWindowAwaitsDeletion() {
    // Held by a pointer, so that the fixture can be destroyed in the middle of the test.
    auto w = std::make_unique<DockFixture>();
    w->place(QStringLiteral("a C; b R"));
    CDockWidget* b = w->dockWidget("b");
    b->setFloating(true);
    QPointer<CFloatingDockContainer> floating = b->floatingDockContainer();
    // Docked back from inside its own window, the window cannot go at once.
    QTest::mouseDClick(b->dockAreaWidget()->titleBar(), Qt::LeftButton);
    QVERIFY(floating);
    QVERIFY(!floating->isVisible());
    // The event loop has not run since the double click, so the window is hidden but still alive.
    // Destroying the fixture has to take it along, or the window would outlast its manager.
    w.reset();
    QVERIFY(!floating);
}

void TestFloating::loneTabInAWindow_data() {
    QTest::addColumn<bool>("alwaysShowTabs");
    QTest::newRow("named by the window title") << false;
    QTest::newRow("always show tabs") << true;
}

// A floating window with one dock widget already shows its name in the title, so the tab is hidden
// unless AlwaysShowTabs is set. The column is therefore both the flag and the expected visibility.
void TestFloating::loneTabInAWindow() {
    QFETCH(bool, alwaysShowTabs);
    Flags flags = CDockManager::DefaultConfig;
    // setFlag() with false clears the flag, so the row decides whatever the defaults hold.
    flags.setFlag(CDockManager::AlwaysShowTabs, alwaysShowTabs);
    DockFixture w(flags);
    w.place(QStringLiteral("a C; b R"));
    CDockWidget* b = w.dockWidget("b");
    // Docked, a lone tab always shows.
    QVERIFY(b->tabWidget()->isVisible());
    b->setFloating(true);
    QCOMPARE(b->tabWidget()->isVisible(), alwaysShowTabs);
    // With a second tab in the window both show.
    CDockWidget* c = w.panel(QStringLiteral("c"));
    w.manager->addDockWidget(CenterDockWidgetArea, c, b->dockAreaWidget());
    QVERIFY(b->tabWidget()->isVisible());
    QVERIFY(c->tabWidget()->isVisible());
}

// The state is saved when the windows are already closed, and still has to record b as open and
// floating. Restoring it into a second manager shows what was really saved.
void TestFloating::savingAtQuitKeepsFloatingWindows() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    w.dockWidget("b")->setFloating(true);
    // Quitting closes every window; an application saving in aboutToQuit
    // saves after that.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    QVERIFY(!w.dockWidget("b")->floatingDockContainer()->isVisible());
    const QByteArray savedAtQuit = w.manager->saveState();

    DockFixture next;
    // The names match but the layout differs: all three stand side by side here, so a floating b
    // with only a and c docked can come from nothing but the restored state.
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

// The tests need real widgets, so this main function creates a QApplication. The moc output is
// included below it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFloating)
#include "tst_floating.moc"
