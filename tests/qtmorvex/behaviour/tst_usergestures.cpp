// What the user cannot do while the layout is locked, nor with the central
// dock widget: every gesture that would drag, float, dock, pin or close
// leaves the layout as it was, while the application's own calls still work.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QUndoStack>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

namespace {

// Beyond the defaults, these flags give the gestures something to act on: a close button on each
// tab, closing by middle click and a pin button on the area. Without them several gestures would
// leave the layout alone for the wrong reason.
constexpr CDockManager::ConfigFlags GestureFlags =
    CDockManager::DefaultConfig | CDockManager::AllTabsHaveCloseButton | CDockManager::MiddleMouseButtonClosesTab |
    CDockManager::DockAreaHasAutoHideButton;

// a and b are tabs of one area, c is on the right, d floats.
struct GestureFixture : DockFixture {
    // a is made current again because b was added to its area later, and the gestures act on a.
    // The wait lets events posted by the setup be handled before a test records the arrangement.
    GestureFixture() : DockFixture(GestureFlags) {
        place("a C; b C@a; c R; d R");
        dockWidget("d")->setFloating(true);
        dockWidget("a")->dockAreaWidget()->setCurrentDockWidget(dockWidget("a"));
        QTest::qWait(0);
    }
    CDockAreaTitleBar* titleBarOf(const QString& name) const { return dockWidget(name)->dockAreaWidget()->titleBar(); }
    // value(0) gives null when no window floats, where first() would need one to exist.
    CFloatingDockContainer* floating() const { return manager->floatingWidgets().value(0); }
};

// Puts the layout into one line of text, so that a failed comparison can be read. The last list
// covers more than closed dock widgets: a closed c appears as "c", a pinned one as "c pinned".
QString arrangement(const CDockManager* manager) {
    QStringList closed;
    for (const CDockWidget* dockWidget : manager->dockWidgetsMap()) {
        if (dockWidget->isClosed())
            closed << dockWidget->objectName();
        if (dockWidget->isAutoHide())
            closed << dockWidget->objectName() + QStringLiteral(" pinned");
    }
    return describeTree(manager) + QStringLiteral(" floating: ") + describeFloating(manager) +
           QStringLiteral(" closed: ") + closed.join(QLatin1Char(','));
}

// A user cannot click a button that is hidden or disabled, so the gesture then does nothing and
// the layout stays. That the lock really disables the buttons is checked in
// lockedButtonsAndEntries.
void clickIfEnabled(QAbstractButton* button) {
    if (button->isVisible() && button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton);
}

// Unlike clickIfEnabled it does not look at the state of the button, so a disabled one has to
// ignore the key by itself.
void pressSpaceOn(QAbstractButton* button) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

// Drags the source by offset, then over an area, and lets go on the
// indicator of that side when one shows.
void dragOnto(QWidget* source, const QPoint& offset, const QWidget* over, const QString& side) {
    MouseDrag drag;
    drag.press(source);
    // The first move takes the pointer away from the source, as a press becomes a drag only after
    // some distance. When no indicator shows, as for a drag that never began, the release comes
    // without a further move.
    drag.moveTo(centerOf(source) + offset);
    if (QWidget* target = drag.hoverIndicator(over, "dockAreaOverlay", side))
        drag.moveTo(centerOf(target));
    drag.release();
}

using Gesture = std::function<void(GestureFixture&, const QString& name)>;

// The list is built on the first call and shared afterwards, so iterators from separate calls
// belong to the same list. Each gesture gets a fresh fixture and the name of the dock widget to
// act on. Those on the floating window ignore the name and use d's window, and "Close Others" is
// asked of b, because a is then among the others it would close.
const QList<QPair<QString, Gesture>>& gestures() {
    static const QList<QPair<QString, Gesture>> all{
        {"drag of a tab onto an indicator",
         [](GestureFixture& w, const QString& name) {
             dragOnto(w.dockWidget(name)->tabWidget(), QPoint(0, 60), w.dockWidget("c")->dockAreaWidget(),
                      "dropIndicatorBottom");
         }},
        {"drag of a tab along its bar",
         [](GestureFixture& w, const QString& name) {
             MouseDrag drag;
             drag.press(w.dockWidget(name)->tabWidget());
             // Ends 20 pixels to the right of the middle of b's tab, the neighbour that a would
             // change places with.
             drag.moveTo(centerOf(w.dockWidget("b")->tabWidget()) + QPoint(20, 0));
             drag.release();
         }},
        {"drag of a tab released outside",
         [](GestureFixture& w, const QString& name) {
             // The release point lies 150 pixels beyond the right edge of the window, over none of
             // its areas.
             dragTo(w.dockWidget(name)->tabWidget(), w.window.mapToGlobal(QPoint(w.window.width() + 150, 60)));
         }},
        {"drag of a title bar onto an indicator",
         [](GestureFixture& w, const QString& name) {
             dragOnto(w.titleBarOf(name), QPoint(0, 40), w.dockWidget("c")->dockAreaWidget(), "dropIndicatorTop");
         }},
        {"drag of a floating window onto an indicator",
         [](GestureFixture& w, const QString&) {
             dragOnto(w.floating()->findChild<QWidget*>("floatingTitleBar"), QPoint(30, 30),
                      w.dockWidget("a")->dockAreaWidget(), "dropIndicatorLeft");
         }},
        {"float button", [](GestureFixture& w, const QString& name) { clickIfEnabled(w.titleBarOf(name)->undockButton()); }},
        {"Space on the float button",
         [](GestureFixture& w, const QString& name) { pressSpaceOn(w.titleBarOf(name)->undockButton()); }},
        {"double click on a tab",
         [](GestureFixture& w, const QString& name) {
             QTest::mouseDClick(w.dockWidget(name)->tabWidget(), Qt::LeftButton);
         }},
        {"double click on a title bar",
         [](GestureFixture& w, const QString& name) {
             QWidget* bar = w.titleBarOf(name);
             // Counted from the right end of the bar, so the width of the tabs does not move the
             // point.
             QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 120, bar->height() / 2));
         }},
        {"double click on a floating window's title",
         [](GestureFixture& w, const QString&) {
             QTest::mouseDClick(w.floating()->findChild<QWidget*>("floatingTitleBar"), Qt::LeftButton);
         }},
        {"close button of the tab",
         [](GestureFixture& w, const QString& name) { clickIfEnabled(w.dockWidget(name)->tabWidget()->closeButton()); }},
        {"middle click on the tab",
         [](GestureFixture& w, const QString& name) {
             QTest::mouseClick(w.dockWidget(name)->tabWidget(), Qt::MiddleButton);
         }},
        {"close button of the area",
         [](GestureFixture& w, const QString& name) { clickIfEnabled(w.titleBarOf(name)->closeButton()); }},
        {"Space on the area's close button",
         [](GestureFixture& w, const QString& name) { pressSpaceOn(w.titleBarOf(name)->closeButton()); }},
        {"close button of a floating window",
         [](GestureFixture& w, const QString&) {
             clickIfEnabled(w.floating()->findChild<QToolButton*>("floatingTitleBarCloseButton"));
             // close() brings a close event, just as a request from the window system does. The
             // window has to refuse that too, not only disable its button.
             w.floating()->close();
         }},
        {"tab menu: Detach",
         [](GestureFixture& w, const QString& name) { chooseFromContextMenu(w.dockWidget(name)->tabWidget(), "Detach"); }},
        {"tab menu: Close",
         [](GestureFixture& w, const QString& name) { chooseFromContextMenu(w.dockWidget(name)->tabWidget(), "Close"); }},
        {"tab menu: Close Others",
         [](GestureFixture& w, const QString&) { chooseFromContextMenu(w.dockWidget("b")->tabWidget(), "Close Others"); }},
        {"pin button", [](GestureFixture& w, const QString& name) { clickIfEnabled(w.titleBarOf(name)->autoHideButton()); }},
        {"pin button with Ctrl",
         [](GestureFixture& w, const QString& name) {
             QToolButton* pin = w.titleBarOf(name)->autoHideButton();
             // Follows the state of the button, as the modifier has to go with the click and
             // clickIfEnabled passes none.
             if (pin->isEnabled())
                 QTest::mouseClick(pin, Qt::LeftButton, Qt::ControlModifier);
         }},
    };
    return all;
}

} // namespace

class TestUserGestures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gesturesChangeNothing_data();
    void gesturesChangeNothing();
    void lockedButtonsAndEntries();
    void applicationCallsWorkWhileLocked();
    void sideBarWhileLocked();
    void lockIsAProperty();
};

// Every gesture gives a row with the layout locked, and those not named after the floating window
// also one with a as the central dock widget: 20 gestures, 3 of them floating ones, make 37 rows.
// "float button" does not contain "floating" and so gets both.
void TestUserGestures::gesturesChangeNothing_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("locked");
    for (const auto& [name, gesture] : gestures()) {
        QTest::newRow(qPrintable(QStringLiteral("locked: ") + name)) << name << true;
        // The floating window holds no central dock widget.
        if (!name.contains(QStringLiteral("floating")))
            QTest::newRow(qPrintable(QStringLiteral("central: ") + name)) << name << false;
    }
}

// Runs one gesture on a under one of two rules. Locked, neither the arrangement nor the number of
// undo steps may change. With a as the central dock widget only a itself is held in place, so the
// arrangement as a whole is not compared.
void TestUserGestures::gesturesChangeNothing() {
    QFETCH(QString, gesture);
    QFETCH(bool, locked);
    GestureFixture w;
    // The gestures need a window on screen: clickIfEnabled skips buttons that are not visible.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (locked)
        w.manager->setLayoutLocked(true);
    else
        w.manager->setCentralWidget(w.dockWidget("a"));
    // Locked, even the tab next to the target may not go; as the central
    // one, a stays while the other tabs of its area remain the user's.
    const QString before = arrangement(w.manager);
    const int steps = w.manager->undoStack()->count();
    // The names of the rows come from this same list, so the search finds an entry.
    const auto it = std::find_if(gestures().cbegin(), gestures().cend(),
                                 [&](const auto& entry) { return entry.first == gesture; });
    it->second(w, "a");
    // Lets anything the gesture posted take effect, so that a late change is seen by the checks
    // below.
    QTest::qWait(0);
    if (locked) {
        QCOMPARE(arrangement(w.manager), before);
        QCOMPARE(w.manager->undoStack()->count(), steps);
    } else {
        CDockWidget* central = w.dockWidget("a");
        QVERIFY(!central->isClosed());
        QVERIFY(!central->isFloating());
        QVERIFY(!central->isAutoHide());
        // Staying docked is not enough: a must still share the area of the manager's central
        // widget.
        QCOMPARE(central->dockAreaWidget(), w.manager->centralWidget()->dockAreaWidget());
    }
    // Whatever became of the drag, its drop preview may not stay behind in the window.
    QCOMPARE(w.window.findChildren<QWidget*>("dockDropPreview").size(), 0);
}

// Looks at the controls themselves, where gesturesChangeNothing looks at the outcome. The buttons
// of the title bars stay in place but are disabled, the close button of a tab is hidden, and the
// tab menu offers no entries.
void TestUserGestures::lockedButtonsAndEntries() {
    GestureFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    CDockAreaTitleBar* bar = w.titleBarOf("a");
    QVERIFY(bar->undockButton()->isEnabled() && bar->closeButton()->isEnabled() && bar->autoHideButton()->isEnabled());
    w.manager->setLayoutLocked(true);
    QVERIFY(!bar->undockButton()->isEnabled());
    QVERIFY(!bar->closeButton()->isEnabled());
    QVERIFY(!bar->autoHideButton()->isEnabled());
    // isHidden asks about the button's own state; isVisible would also be false because of a
    // hidden parent.
    QVERIFY(w.dockWidget("a")->tabWidget()->closeButton()->isHidden());
    QVERIFY(!w.floating()->findChild<QToolButton*>("floatingTitleBarCloseButton")->isEnabled());
    QCOMPARE(chooseFromContextMenu(w.dockWidget("a")->tabWidget(), QString()), QStringList());
    // Unlocked, all of it is back.
    w.manager->setLayoutLocked(false);
    QVERIFY(bar->undockButton()->isEnabled() && bar->closeButton()->isEnabled() && bar->autoHideButton()->isEnabled());
    QVERIFY(!w.dockWidget("a")->tabWidget()->closeButton()->isHidden());
    QCOMPARE(chooseFromContextMenu(w.dockWidget("a")->tabWidget(), QString()),
             QStringList({"Float", "Auto-Hide", "Close", "Close Others"}));
}

// The lock holds back the user only. Floating, docking, closing, pinning, adding, restoring and
// undoing by code all take effect while it is on.
void TestUserGestures::applicationCallsWorkWhileLocked() {
    GestureFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Saved before the lock and the calls below, so the restore has to undo all of them at once.
    const QByteArray start = w.manager->saveState();
    w.manager->setLayoutLocked(true);
    w.dockWidget("b")->setFloating(true);
    QVERIFY(w.dockWidget("b")->isFloating());
    w.dockWidget("b")->setFloating(false);
    QVERIFY(!w.dockWidget("b")->isFloating());
    w.dockWidget("c")->toggleView(false);
    QVERIFY(w.dockWidget("c")->isClosed());
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Left);
    QVERIFY(w.dockWidget("b")->isAutoHide());
    // e is made after start was saved, so that state has no entry for it.
    w.manager->addDockWidget(BottomDockWidgetArea, w.panel("e"));
    QVERIFY(!w.dockWidget("e")->isClosed());
    w.dockWidget("a")->dockAreaWidget()->closeArea();
    QVERIFY(w.dockWidget("a")->isClosed());
    QVERIFY(w.manager->restoreState(start));
    // The dock widget the state does not name stays, closed; without it the
    // layout is the one saved.
    CDockWidget* added = w.dockWidget("e");
    QVERIFY(added->isClosed());
    w.manager->removeDockWidget(added);
    delete added;
    QCOMPARE(w.manager->saveState(), start);
    // Takes back the restore, which returns to the layout in which closeArea had closed a. Neither
    // the restore nor this undo lifts the lock.
    w.manager->undoStack()->undo();
    QVERIFY(w.dockWidget("a")->isClosed());
    QVERIFY(w.manager->isLayoutLocked());
}

void TestUserGestures::sideBarWhileLocked() {
    GestureFixture w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Pinned before the lock is set, so the side bar already has a tab for the gestures to try.
    w.dockWidget("c")->setAutoHide(true, SideBarLocation::Right);
    w.manager->setLayoutLocked(true);
    QWidget* tab = w.manager->findChild<QWidget*>("sideBarTab");
    QVERIFY(tab);
    // A side-bar tab still slides its panel out, but is not dragged away,
    // and the panel neither docks back nor closes.
    dragTo(tab, centerOf(w.dockWidget("a")->dockAreaWidget()));
    QVERIFY(w.dockWidget("c")->isAutoHide());
    QTest::mouseClick(tab, Qt::LeftButton);
    QWidget* panel = w.manager->findChild<QWidget*>("autoHidePanel");
    // The panel is looked up once, right after the click, so it has to exist by then. Only its
    // becoming visible is waited for.
    QTRY_VERIFY(panel && panel->isVisible());
    auto* pin = panel->findChild<QToolButton*>("autoHidePinButton");
    auto* close = panel->findChild<QToolButton*>("autoHideCloseButton");
    QVERIFY(!pin->isEnabled() && !close->isEnabled());
    // click() does nothing on a disabled button. The checks after it confirm that c was neither
    // docked back nor closed.
    pin->click();
    close->click();
    QVERIFY(w.dockWidget("c")->isAutoHide());
    QVERIFY(!w.dockWidget("c")->isClosed());
}

void TestUserGestures::lockIsAProperty() {
    GestureFixture w;
    QSignalSpy changes(w.manager, &CDockManager::layoutLockedChanged);
    // setProperty returns true only for a property the class declares; for any other name it would
    // add a dynamic one and return false.
    QVERIFY(w.manager->setProperty("layoutLocked", true));
    QVERIFY(w.manager->isLayoutLocked());
    // The same value again sends no signal, so the count stays at 1 until the unlock makes it 2.
    w.manager->setLayoutLocked(true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    w.manager->setLayoutLocked(false);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(w.manager->property("layoutLocked").toBool(), false);
}

QTEST_MAIN(TestUserGestures)
#include "tst_usergestures.moc"
