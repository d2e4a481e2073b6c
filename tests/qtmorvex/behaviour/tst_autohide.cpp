// Auto-hide: dock widgets kept as tabs on the side bars of their manager,
// sliding out over the layout when wanted.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtCore/QPropertyAnimation>
#include <QtGui/QUndoStack>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

using namespace mvx;
using LayoutDescription::describeTree;

namespace {

// The side bars that show, as "left: b c".
QString describeSideBars(const CDockManager* manager) {
    QStringList bars;
    for (const QWidget* bar : manager->findChildren<QWidget*>(QStringLiteral("sideBar"))) {
        if (!bar->isVisible())
            continue;
        QStringList tabs;
        for (const QWidget* tab : bar->findChildren<QWidget*>(QStringLiteral("sideBarTab"))) {
            if (tab->isVisible())
                tabs << tab->accessibleName();
        }
        bars << bar->property("sideBarLocation").toString() + QStringLiteral(": ") + tabs.join(QLatin1Char(' '));
    }
    bars.sort();
    return bars.join(QStringLiteral("; "));
}

QWidget* sideBarTab(const CDockManager* manager, const QString& title) {
    for (QWidget* tab : manager->findChildren<QWidget*>(QStringLiteral("sideBarTab"))) {
        if (tab->accessibleName() == title)
            return tab;
    }
    return nullptr;
}

QWidget* panel(const CDockManager* manager) {
    return manager->findChild<QWidget*>(QStringLiteral("autoHidePanel"));
}

bool panelIsOut(const CDockManager* manager) {
    return panel(manager) && panel(manager)->isVisible();
}

// Every warning Qt prints while one is alive, but the offscreen plugin's own.
class WarningRecorder {
public:
    WarningRecorder() { s_previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder() { qInstallMessageHandler(s_previous); }
    static QStringList& warnings() {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("This plugin does not support")))
            warnings().append(message);
        s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// Runs the panel's slide frame by frame, painting each as the screen would.
void paintEverySlideFrame(QWidget* panel) {
    auto* slide = panel->findChild<QPropertyAnimation*>();
    QVERIFY(slide);
    if (slide->state() != QAbstractAnimation::Running)
        return;
    slide->pause();
    for (int time = 0; time <= slide->duration(); ++time) {
        slide->setCurrentTime(time);
        panel->repaint();
    }
}

} // namespace

class TestAutoHide : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pinAndUnpin_data();
    void pinAndUnpin();
    void unpinsBesideTheNeighbourWhenItsAreaHasGone();
    void slidesOutAndBack_data();
    void slidesOutAndBack();
    void slidesOutAtItsBar_data();
    void slidesOutAtItsBar();
    void slidesWithoutWarnings_data();
    void slidesWithoutWarnings();
    void pinButtonOfTheTitleBar();
    void stateRoundTrip();
    void undoAndRedo();
    void dragFromASideBar();
    void dropOntoASideBar();
    void closeAndDelete();
};

void TestAutoHide::pinAndUnpin_data() {
    QTest::addColumn<SideBarLocation>("location");
    QTest::addColumn<QString>("bars");
    QTest::newRow("left") << SideBarLocation::Left << "left: b";
    QTest::newRow("right") << SideBarLocation::Right << "right: b";
    QTest::newRow("top") << SideBarLocation::Top << "top: b";
    QTest::newRow("bottom") << SideBarLocation::Bottom << "bottom: b";
}

void TestAutoHide::pinAndUnpin() {
    QFETCH(SideBarLocation, location);
    QFETCH(QString, bars);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@a"));
    const QString tree = describeTree(w.manager);
    CDockWidget* b = w.dockWidget("b");
    b->setAutoHide(true, location);
    QVERIFY(b->isAutoHide());
    QCOMPARE(b->autoHideLocation(), location);
    QCOMPARE(b->dockAreaWidget(), nullptr);
    QVERIFY(!b->isClosed());
    QVERIFY(!b->isVisible());
    QCOMPARE(describeTree(w.manager), QStringLiteral("V([a] [c])"));
    QCOMPARE(describeSideBars(w.manager), bars);
    // What stays docked shows as before, tabs included.
    QTest::qWait(1);
    for (const char* name : {"a", "c"}) {
        QVERIFY(w.dockWidget(name)->tabWidget()->isVisible());
        QVERIFY(w.dockWidget(name)->isVisible());
    }
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);

    b->setAutoHide(false);
    QVERIFY(!b->isAutoHide());
    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(describeSideBars(w.manager), QString());
    QVERIFY(b->isVisible());
}

void TestAutoHide::unpinsBesideTheNeighbourWhenItsAreaHasGone() {
    // Problems pinned, then Output, which shared its area: Problems comes
    // back below the editor, not into the project's area.
    DockFixture w;
    w.place(QStringLiteral("editor C; project L; output B@editor; problems C@output"));
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([project] V([editor] [output problems]))"));
    w.dockWidget("problems")->setAutoHide(true, SideBarLocation::Bottom);
    w.dockWidget("output")->setAutoHide(true, SideBarLocation::Bottom);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([project] [editor])"));
    w.dockWidget("problems")->setAutoHide(false);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([project] V([editor] [problems]))"));
    QVERIFY(w.dockWidget("problems")->isVisible());
}

void TestAutoHide::slidesOutAndBack_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("second click on the tab") << "tab";
    QTest::newRow("click elsewhere") << "click";
    QTest::newRow("escape") << "escape";
    QTest::newRow("focus elsewhere") << "focus";
}

void TestAutoHide::slidesOutAndBack() {
    QFETCH(QString, how);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R"));
    w.dockWidget("a")->widget()->setFocusPolicy(Qt::StrongFocus);
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Right);
    w.dockWidget("c")->setAutoHide(true, SideBarLocation::Right);
    QWidget* tab = sideBarTab(w.manager, "b");
    QVERIFY(tab);
    QTest::mouseClick(tab, Qt::LeftButton);
    QTRY_VERIFY(panelIsOut(w.manager));
    QVERIFY(w.dockWidget("b")->isVisible());
    QVERIFY(tab->property("activeTab").toBool());
    QVERIFY(panel(w.manager)->geometry().right() >= w.manager->rootWidget()->geometry().right() - 1);
    // Only one panel out at a time: c's tab takes it over.
    QTest::mouseClick(sideBarTab(w.manager, "c"), Qt::LeftButton);
    QTRY_VERIFY(w.dockWidget("c")->isVisible());
    QVERIFY(!w.dockWidget("b")->isVisible());
    QTest::mouseClick(tab, Qt::LeftButton);
    QTRY_VERIFY(w.dockWidget("b")->isVisible());

    if (how == "tab")
        QTest::mouseClick(tab, Qt::LeftButton);
    else if (how == "click")
        QTest::mouseClick(w.dockWidget("a")->widget(), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(w.dockWidget("b")->widget(), Qt::Key_Escape);
    else {
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        if (compositorOwnsWindows() && !w.window.isActiveWindow())
            QSKIP("on Wayland the compositor decides which window is active: activateWindow() only asks");
        w.dockWidget("b")->widget()->setFocus(Qt::OtherFocusReason);
        w.dockWidget("a")->widget()->setFocus(Qt::OtherFocusReason);
    }
    QTRY_VERIFY(!panelIsOut(w.manager));
    QVERIFY(!tab->property("activeTab").toBool());
    QVERIFY(w.dockWidget("b")->isAutoHide());
}

void TestAutoHide::slidesOutAtItsBar_data() {
    QTest::addColumn<SideBarLocation>("location");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("atTheRight"); // where the bar and the panel show
    QTest::newRow("left") << SideBarLocation::Left << Qt::LeftToRight << false;
    QTest::newRow("right") << SideBarLocation::Right << Qt::LeftToRight << true;
    QTest::newRow("left, right to left") << SideBarLocation::Left << Qt::RightToLeft << true;
    QTest::newRow("right, right to left") << SideBarLocation::Right << Qt::RightToLeft << false;
}

void TestAutoHide::slidesOutAtItsBar() {
    QFETCH(SideBarLocation, location);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, atTheRight);
    DockFixture w;
    w.window.setLayoutDirection(direction);
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setAutoHide(true, location);
    QWidget* tab = sideBarTab(w.manager, "b");
    QWidget* bar = tab->parentWidget();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(bar->geometry().center().x() > w.manager->width() / 2, atTheRight);
    QTest::mouseClick(tab, Qt::LeftButton);
    const QRect room = w.manager->rootWidget()->geometry();
    QTRY_COMPARE(panel(w.manager)->findChild<QPropertyAnimation*>()->state(), QAbstractAnimation::Stopped);
    // Out from the bar's edge, its resize handle on the far side.
    const QRect out = panel(w.manager)->geometry();
    QCOMPARE(atTheRight ? out.right() : out.left(), atTheRight ? room.right() : room.left());
    const QWidget* handle = panel(w.manager)->findChild<QWidget*>(QStringLiteral("autoHideResizeHandle"));
    QCOMPARE(handle->geometry().center().x() < out.width() / 2, atTheRight);

    // The pin button sends an area to the bar of the edge it shows nearest to.
    DockFixture pins(CDockManager::DefaultConfig | CDockManager::DockAreaHasAutoHideButton);
    pins.window.setLayoutDirection(direction);
    pins.place(QStringLiteral("a C; c L"));
    QVERIFY(QTest::qWaitForWindowExposed(&pins.window));
    QTest::mouseClick(pins.dockWidget("c")->dockAreaWidget()->titleBar()->autoHideButton(), Qt::LeftButton);
    QWidget* pinnedBar = sideBarTab(pins.manager, "c")->parentWidget();
    QVERIFY(QTest::qWaitForWindowExposed(&pins.window));
    QTRY_COMPARE(pinnedBar->geometry().center().x() > pins.manager->width() / 2, direction == Qt::RightToLeft);
}

void TestAutoHide::slidesWithoutWarnings_data() {
    QTest::addColumn<SideBarLocation>("location");
    // A panel narrow, then low, on its way squeezes its buttons both ways.
    QTest::newRow("left") << SideBarLocation::Left;
    QTest::newRow("bottom") << SideBarLocation::Bottom;
}

void TestAutoHide::slidesWithoutWarnings() {
    QFETCH(SideBarLocation, location);
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setAutoHide(true, location);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    WarningRecorder recorder;
    WarningRecorder::warnings().clear();
    QTest::mouseClick(sideBarTab(w.manager, "b"), Qt::LeftButton);
    paintEverySlideFrame(panel(w.manager));
    QTest::mouseClick(w.dockWidget("a")->widget(), Qt::LeftButton);
    paintEverySlideFrame(panel(w.manager));
    QTRY_VERIFY(!panelIsOut(w.manager));
    QCOMPARE(WarningRecorder::warnings(), QStringList());
}

void TestAutoHide::pinButtonOfTheTitleBar() {
    DockFixture plain;
    plain.place(QStringLiteral("a C"));
    QVERIFY(!plain.dockWidget("a")->dockAreaWidget()->titleBar()->autoHideButton()->isVisible());

    DockFixture w(CDockManager::DefaultConfig | CDockManager::DockAreaHasAutoHideButton);
    w.place(QStringLiteral("a C; b L; c C@b"));
    QToolButton* pin = w.dockWidget("b")->dockAreaWidget()->titleBar()->autoHideButton();
    QVERIFY(pin->isVisible());
    QVERIFY(!pin->toolTip().isEmpty());
    // The current tab, to the nearest edge; with Ctrl the whole area.
    QTest::mouseClick(pin, Qt::LeftButton);
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("left: c"));
    QTest::mouseClick(w.dockWidget("b")->dockAreaWidget()->titleBar()->autoHideButton(), Qt::LeftButton,
                      Qt::ControlModifier);
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("left: c b"));
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a]"));

    // The panel's own pin button docks it back.
    QTest::mouseClick(sideBarTab(w.manager, "c"), Qt::LeftButton);
    QTRY_VERIFY(panelIsOut(w.manager));
    QToolButton* dock = panel(w.manager)->findChild<QToolButton*>("autoHidePinButton");
    QTRY_VERIFY(dock->width() > 0); // slid out far enough to be clicked
    QTest::mouseClick(dock, Qt::LeftButton);
    QVERIFY(!w.dockWidget("c")->isAutoHide());
    QVERIFY(w.dockWidget("c")->isVisible());
    QVERIFY(!panelIsOut(w.manager));
}

void TestAutoHide::stateRoundTrip() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@a; d C@a"));
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Right);
    w.dockWidget("d")->setAutoHide(true, SideBarLocation::Bottom);
    w.dockWidget("d")->toggleView(false);
    const QByteArray state = w.manager->saveState();

    DockFixture other;
    other.place(QStringLiteral("a C; b R; c R; d R"));
    QVERIFY(other.manager->restoreState(state));
    QCOMPARE(describeTree(other.manager), describeTree(w.manager));
    QCOMPARE(describeSideBars(other.manager), QStringLiteral("right: b"));
    QVERIFY(other.dockWidget("d")->isAutoHide());
    QVERIFY(other.dockWidget("d")->isClosed());
    QCOMPARE(other.dockWidget("d")->autoHideLocation(), SideBarLocation::Bottom);
    QCOMPARE(other.manager->saveState(), state);
    // Reopened, it is back on its side bar.
    other.dockWidget("d")->toggleView(true);
    QCOMPARE(describeSideBars(other.manager), QStringLiteral("bottom: d; right: b"));

    // A layout without side bars restores over one with them.
    DockFixture plain;
    plain.place(QStringLiteral("a C; b R; c B@a; d C@a"));
    QVERIFY(other.manager->restoreState(plain.manager->saveState()));
    QCOMPARE(describeSideBars(other.manager), QString());
    QVERIFY(!other.dockWidget("b")->isAutoHide());
}

void TestAutoHide::undoAndRedo() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    QUndoStack* stack = w.manager->undoStack();
    stack->clear();
    const QByteArray before = w.manager->saveState();
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Top);
    const QByteArray pinned = w.manager->saveState();
    w.dockWidget("b")->setAutoHide(false);
    QCOMPARE(stack->count(), 2);
    stack->undo();
    QCOMPARE(w.manager->saveState(), pinned);
    stack->undo();
    QCOMPARE(w.manager->saveState(), before);
    stack->redo();
    QVERIFY(w.dockWidget("b")->isAutoHide());
}

void TestAutoHide::dragFromASideBar() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Left);
    MouseDrag drag;
    drag.press(sideBarTab(w.manager, "b"));
    drag.moveBy(QPoint(40, 40));
    QWidget* center = drag.hoverIndicator(w.dockWidget("a")->dockAreaWidget(), "dockAreaOverlay",
                                          "dropIndicatorCenter");
    QVERIFY(center);
    drag.moveTo(centerOf(center));
    drag.release();
    QVERIFY(!w.dockWidget("b")->isAutoHide());
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a b]"));
    QCOMPARE(describeSideBars(w.manager), QString());
}

void TestAutoHide::dropOntoASideBar() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@a"));
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Right);
    QWidget* bar = nullptr;
    for (QWidget* candidate : w.manager->findChildren<QWidget*>(QStringLiteral("sideBar"))) {
        if (candidate->isVisible())
            bar = candidate;
    }
    QVERIFY(bar);
    MouseDrag drag;
    drag.press(w.dockWidget("c")->tabWidget());
    drag.moveBy(QPoint(0, 60));
    // Below the tab already there, on the free part of the bar.
    drag.moveTo(bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() - 20)));
    drag.release();
    QVERIFY(w.dockWidget("c")->isAutoHide());
    QCOMPARE(w.dockWidget("c")->autoHideLocation(), SideBarLocation::Right);
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("right: b c"));
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a]"));
}

void TestAutoHide::closeAndDelete() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R"));
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Right);
    w.dockWidget("c")->setAutoHide(true, SideBarLocation::Right);
    QTest::mouseClick(sideBarTab(w.manager, "b"), Qt::LeftButton);
    QTRY_VERIFY(panelIsOut(w.manager));
    // Closing it closes it; toggling brings it back to its side bar.
    w.dockWidget("b")->toggleViewAction()->trigger();
    QVERIFY(w.dockWidget("b")->isClosed());
    QVERIFY(!panelIsOut(w.manager));
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("right: c"));
    QCOMPARE(w.manager->dockWidgetsMap().size(), 3);
    w.dockWidget("b")->toggleViewAction()->trigger();
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("right: b c"));
    // Deleting one takes its tab away.
    delete w.dockWidget("c");
    QCOMPARE(describeSideBars(w.manager), QStringLiteral("right: b"));
    delete w.dockWidget("b");
    QCOMPARE(describeSideBars(w.manager), QString());
}

QTEST_MAIN(TestAutoHide)
#include "tst_autohide.moc"
