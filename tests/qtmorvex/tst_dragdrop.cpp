// Arranging panels by mouse: tabs and title bars dragged onto the drop
// indicators, reordered along their bar, floated, and moved between managers.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtGui/QScreen>
#include <QtGui/QUndoStack>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace mvx;
using LayoutDescription::describeAreaOrder;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

namespace {

// Object names, looked up with findChild(), which also finds hidden widgets. An empty
// dragLeftovers() therefore means that they are gone, not merely hidden.
const QStringList OverlayNames{"dockAreaOverlay", "dockContainerOverlay", "dockDropPreview"};

// What of a drag is left in a window: overlays, indicators, previews.
QStringList dragLeftovers(const QWidget* window) {
    QStringList found;
    for (const QString& name : OverlayNames) {
        if (window->findChild<QWidget*>(name))
            found << name;
    }
    return found;
}

} // namespace

// Each test builds its own DockFixture, arranges panels with place(), drags with MouseDrag and
// compares the layout as text, so no test depends on what another left behind. A slot ending in
// _data fills the table for the slot of the same name, which QtTest runs once for each row.
class TestDragDrop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropOnIndicators_data();
    void dropOnIndicators();
    void dropOntoATabPosition();
    void tabsReorderAlongTheirBar();
    void escapeCancels();
    void releaseElsewhereFloats();
    void floatingWindowDocksByItsTitleBar();
    void undockAndDockBackKeepPlaceAndSize();
    void nestedManagers_data();
    void nestedManagers();
    void deletedOrClosedMidDrag();
    void topmostWindowWins();
};

// Each row names the layout to start from, the dock widget whose tab is dragged, the area to
// hover, the overlay and indicator to drop on, and the expected result both as splitter tree and
// as area order. Both are compared because the container keeps its list of areas apart from the
// nesting of the splitters.
void TestDragDrop::dropOnIndicators_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("over"); // the dock widget whose area the cursor goes to
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("order");

    const QString area = QStringLiteral("dockAreaOverlay");
    const QString container = QStringLiteral("dockContainerOverlay");
    // clang-format off
    QTest::newRow("two: left") << "a C; b R" << "b" << "a" << area << "dropIndicatorLeft" << "H([b] [a])" << "[b] [a]";
    // With two areas, taking one out leaves a single area, so the drop alone decides the direction
    // and no horizontal splitter may remain.
    QTest::newRow("two: top") << "a C; b R" << "a" << "b" << area << "dropIndicatorTop" << "V([a] [b])" << "[a] [b]";
    QTest::newRow("two: bottom") << "a C; b R" << "a" << "b" << area << "dropIndicatorBottom" << "V([b] [a])" << "[b] [a]";
    QTest::newRow("two: right") << "a C; b R" << "a" << "b" << area << "dropIndicatorRight" << "H([b] [a])" << "[b] [a]";
    // A center drop adds a tab behind the ones there, so a follows b.
    QTest::newRow("two: center") << "a C; b R" << "a" << "b" << area << "dropIndicatorCenter" << "[b a]" << "[b a]";
    QTest::newRow("three: left of a") << "a C; b R; c B@b" << "c" << "a" << area << "dropIndicatorLeft"
        << "H([c] [a] [b])" << "[c] [a] [b]";
    // The start is H([a] V([b] [c])). Once a leaves, only the vertical pair remains, and a goes
    // between b and c in that same splitter instead of into a nested one.
    QTest::newRow("three: below b") << "a C; b R; c B@b" << "a" << "b" << area << "dropIndicatorBottom"
        << "V([b] [a] [c])" << "[b] [a] [c]";
    // Only b leaves the shared area, which stays with a. The area of c is then split, so the
    // vertical pair takes the place c had.
    QTest::newRow("three: tab off a shared area") << "a C; b C@a; c R" << "b" << "c" << area << "dropIndicatorTop"
        << "H([a] V([b] [c]))" << "[a] [b] [c]";
    // The cursor goes to c, but the container's indicator is used: a lands beside the whole
    // vertical pair, which is the arrangement it started from.
    QTest::newRow("three: container left") << "a C; b R; c B@b" << "a" << "c" << container << "dropIndicatorLeft"
        << "H([a] V([b] [c]))" << "[a] [b] [c]";
    // The remaining root is vertical already, so a joins it as the last child.
    QTest::newRow("three: container bottom") << "a C; b R; c B@b" << "a" << "b" << container
        << "dropIndicatorBottom" << "V([b] [c] [a])" << "[b] [c] [a]";
    // Here the direction differs from the horizontal root, so a new vertical splitter holds c and
    // the old root.
    QTest::newRow("three: container top") << "a C; b R; c R" << "c" << "a" << container << "dropIndicatorTop"
        << "V([c] H([a] [b]))" << "[c] [a] [b]";
    // clang-format on
}

void TestDragDrop::dropOnIndicators() {
    QFETCH(QString, steps);
    QFETCH(QString, dragged);
    QFETCH(QString, over);
    QFETCH(QString, overlay);
    QFETCH(QString, side);
    QFETCH(QString, tree);
    QFETCH(QString, order);
    DockFixture w;
    w.place(steps);
    CDockWidget* item = w.dockWidget(dragged);
    MouseDrag drag;
    // The order matters: the drag has to have begun before hovering, and the indicators are looked
    // up only once the cursor is over the area.
    drag.press(item->tabWidget());
    drag.tearOff();
    drag.moveTo(centerOf(w.dockWidget(over)->dockAreaWidget()));
    QWidget* target = indicator(&w.window, overlay, side);
    QVERIFY(target);
    drag.moveTo(centerOf(target));
    // Checked before the release, so a failure to aim is told apart from a failure to drop.
    QVERIFY(target->property("hovered").toBool());
    // The highlight is the region the drop gives the dock widget.
    const QRect highlight = w.window.findChild<QWidget*>("dockDropPreview")->property("highlight").toRect();
    // Read while the button is still down, since the preview has to be gone after the release.
    QVERIFY(!highlight.isNull());
    drag.release();

    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(describeAreaOrder(w.manager), order);
    // A drop that missed could leave the dock widget in a floating window instead.
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    // The area's rectangle is brought into the main window's coordinates to compare it with the
    // highlight.
    const QRect taken(w.window.mapFromGlobal(item->dockAreaWidget()->mapToGlobal(QPoint(0, 0))),
                      item->dockAreaWidget()->size());
    // Each edge may be off by up to 6 pixels. Comparing right and bottom as well catches a wrong
    // size: with equal corners at the top left, a width 10 too large still fails.
    QVERIFY2(qAbs(taken.left() - highlight.left()) <= 6 && qAbs(taken.top() - highlight.top()) <= 6 &&
                 qAbs(taken.right() - highlight.right()) <= 6 && qAbs(taken.bottom() - highlight.bottom()) <= 6,
             qPrintable(QStringLiteral("highlight %1,%2 %3x%4, taken %5,%6 %7x%8")
                            .arg(highlight.x()).arg(highlight.y()).arg(highlight.width()).arg(highlight.height())
                            .arg(taken.x()).arg(taken.y()).arg(taken.width()).arg(taken.height())));
    QVERIFY(item->isVisible());
}

void TestDragDrop::dropOntoATabPosition() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    MouseDrag drag;
    drag.press(w.dockWidget("c")->tabWidget());
    drag.tearOff();
    CDockWidgetTab* first = w.dockWidget("a")->tabWidget();
    // A point 3 pixels into the first tab stands for the place before it, so c must become the
    // first tab and not the last.
    drag.moveTo(first->mapToGlobal(QPoint(3, first->height() / 2)));
    drag.release();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[c a b]"));
    // The dropped dock widget also becomes the current tab of the area it joined.
    QCOMPARE(w.dockWidget("c")->dockAreaWidget()->currentDockWidget(), w.dockWidget("c"));
}

void TestDragDrop::tabsReorderAlongTheirBar() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c C@a"));
    w.manager->undoStack()->clear();
    CDockAreaWidget* area = w.dockWidget("a")->dockAreaWidget();
    area->setCurrentDockWidget(w.dockWidget("a"));
    // Cleared again after choosing the tab, so that the count checked below comes from the drag
    // alone.
    w.manager->undoStack()->clear();
    MouseDrag drag;
    drag.press(w.dockWidget("a")->tabWidget());
    const QWidget* last = w.dockWidget("c")->tabWidget();
    // There is no tearOff() here: the cursor stays within the bar, just inside the right edge of
    // the last tab, so the tab is reordered and not pulled out.
    drag.moveTo(last->mapToGlobal(QPoint(last->width() - 3, last->height() / 2)));
    // Checked before the release, because the tabs have to change places while the mouse is still
    // moving.
    QCOMPARE(area->dockWidgets(), (QList<CDockWidget*>{w.dockWidget("b"), w.dockWidget("c"), w.dockWidget("a")}));
    drag.release();
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    // The whole reordering has to be one undo step, so a single undo() brings back [a b c].
    QCOMPARE(w.manager->undoStack()->count(), 1);
    w.manager->undoStack()->undo();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a b c]"));
}

void TestDragDrop::escapeCancels() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    // The saved bytes stand for the complete layout; after the cancelled drag they must be the
    // same to the last byte.
    const QByteArray before = w.manager->saveState();
    MouseDrag drag;
    // Pressing the title bar drags the whole area rather than one tab.
    drag.press(w.dockWidget("a")->dockAreaWidget()->titleBar());
    drag.moveTo(centerOf(w.dockWidget("c")->dockAreaWidget()));
    QWidget* left = indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft");
    QVERIFY(left);
    // The cursor rests on an indicator when Escape comes, so without the cancel the release would
    // dock the area.
    drag.moveTo(centerOf(left));
    // The key goes to the main window, not to the title bar that was pressed.
    QTest::keyClick(&w.window, Qt::Key_Escape);
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    // The button is still down after Escape; letting go must not drop anything any more.
    drag.release();
    QCOMPARE(w.manager->saveState(), before);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
}

void TestDragDrop::releaseElsewhereFloats() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    MouseDrag drag;
    drag.press(w.dockWidget("b")->tabWidget());
    drag.tearOff();
    // 200 pixels to the right of the main window and 80 below its top, so no area of it lies under
    // the cursor.
    const QPoint outside = globalRect(&w.window).topRight() + QPoint(200, 80);
    drag.moveTo(outside);
    drag.release();
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b]}"));
    const CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    QVERIFY(floating->isVisible());
    // Under the cursor, as far as the screen lets it be.
    const QRect screen = floating->screen()->availableGeometry();
    // The whole frame has to fit into the available area, with the right edge at most 8 pixels
    // short of the screen's. The second check therefore counts on a release point near or beyond
    // the right edge of the screen.
    QVERIFY(screen.contains(floating->frameGeometry()));
    QVERIFY(floating->geometry().right() >= screen.right() - 8);
    QCOMPARE(dragLeftovers(&w.window), QStringList());

    // A whole area by its title bar, too.
    drag.press(w.dockWidget("c")->dockAreaWidget()->titleBar());
    // The same MouseDrag serves again, since a press sets its state anew. 300 pixels lower keeps
    // this release away from the first one.
    drag.moveTo(outside + QPoint(0, 300));
    drag.release();
    // The window of b was created first and so comes first in the text.
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b]} {[c]}"));
}

void TestDragDrop::floatingWindowDocksByItsTitleBar() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    w.dockWidget("b")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // Adding a dock widget that is already placed moves it: c leaves the main window and splits
    // the floating area of b.
    w.manager->addDockWidget(RightDockWidgetArea, w.dockWidget("c"), w.dockWidget("b")->dockAreaWidget());
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{H([b] [c])}"));
    // Kept for the end of the test, when the floating window has been docked and has to come back
    // from this state.
    const QByteArray floatingState = w.manager->saveState();

    MouseDrag drag;
    drag.press(floating->findChild<QWidget*>("floatingTitleBar"));
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QWidget* right = indicator(&w.window, "dockAreaOverlay", "dropIndicatorRight");
    QVERIFY(right);
    drag.moveTo(centerOf(right));
    drag.release();
    // Both areas of the window move over together. Their horizontal splitter has the direction of
    // the target's, so the result is one flat row and not H([a] H([b] [c])).
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [b] [c])"));
    // The emptied window may go away only after a turn of the event loop, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(w.manager->floatingWidgets().isEmpty());

    // And back from the saved state: a window of two areas again.
    QVERIFY(w.manager->restoreState(floatingState));
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{H([b] [c])}"));
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a]"));
}

void TestDragDrop::undockAndDockBackKeepPlaceAndSize() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R"));
    auto* root = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    root->setSizes({500, 150, 250});
    // Read back rather than taken from the call above, because QSplitter fits the requested sizes
    // to the room it has.
    const QList<int> before = root->sizes();
    CDockAreaWidget* area = w.dockWidget("b")->dockAreaWidget();
    const QPoint wasAt = area->mapToGlobal(QPoint(0, 0));
    QTest::mouseClick(area->titleBar()->undockButton(), Qt::LeftButton);
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // Near where it was, and offset so that what lay beneath shows.
    const QPoint offset = floating->geometry().topLeft() - wasAt;
    // Both parts must be positive, and their sum stays below 120: an offset of 30,30 passes with
    // 60, while 70,60 fails with 130.
    QVERIFY2(offset.x() > 0 && offset.y() > 0 && offset.manhattanLength() < 120,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    floating->dockBack();
    // Fetched again, since the root splitter may be another object after undocking and docking
    // back.
    root = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    const QList<int> after = root->sizes();
    // Compared first, because the loop below uses the same index in both lists.
    QCOMPARE(after.size(), before.size());
    // Up to 8 pixels of difference are allowed for each child, enough for rounding but not for an
    // even new split.
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(qAbs(after[i] - before[i]) <= 8, qPrintable(QStringLiteral("%1 vs %2").arg(after[i]).arg(before[i])));
}

// The same drags run with docking between managers off and on; the flag also says which result to
// expect.
void TestDragDrop::nestedManagers_data() {
    QTest::addColumn<bool>("crossManager");
    QTest::newRow("each manager its own") << false;
    QTest::newRow("open to each other") << true;
}

// Builds a manager inside a dock widget of another, then tries two drags: an inner dock widget out
// to the outer manager, which depends on the flag, and the host into the manager it contains,
// which must fail in both rows.
void TestDragDrop::nestedManagers() {
    QFETCH(bool, crossManager);
    DockFixture w;
    w.place(QStringLiteral("a C"));
    // A dock widget of the outer manager holds an inner one.
    CDockWidget* host = w.panel(QStringLiteral("host"));
    auto* holder = new QWidget;
    auto* inner = new CDockManager(holder);
    new QVBoxLayout(holder);
    holder->layout()->addWidget(inner);
    // Without a scroll area the inner manager is laid out directly in the space of the dock
    // widget.
    host->setWidget(holder, CDockWidget::ForceNoScrollArea);
    w.manager->addDockWidget(RightDockWidgetArea, host);
    CDockWidget* x = inner->createDockWidget(QStringLiteral("x"));
    x->setWidget(new QLabel(QStringLiteral("x")));
    inner->addDockWidget(CenterDockWidgetArea, x);
    CDockWidget* y = inner->createDockWidget(QStringLiteral("y"));
    y->setWidget(new QLabel(QStringLiteral("y")));
    inner->addDockWidget(BottomDockWidgetArea, y);
    // Both sides get the same setting, so the rows do not cover a pair where only one is open.
    w.manager->setCrossManagerDocking(crossManager);
    inner->setCrossManagerDocking(crossManager);
    // One turn of the event loop lets pending layout work finish before global positions are
    // taken.
    QTest::qWait(1);

    // An inner dock widget over the outer manager's area.
    MouseDrag drag;
    drag.press(x->tabWidget());
    drag.tearOff();
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QWidget* left = indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft");
    // With the flag off, the outer area must not even offer an indicator.
    QCOMPARE(left != nullptr, crossManager);
    if (left)
        drag.moveTo(centerOf(left));
    drag.release();
    // Owner and both name lookups have to agree, so that x is known to exactly one manager.
    QCOMPARE(x->dockManager(), crossManager ? w.manager : inner);
    QCOMPARE(w.manager->findDockWidget("x") == x, crossManager);
    QCOMPARE(inner->findDockWidget("x") == x, !crossManager);
    if (crossManager)
        QCOMPARE(describeTree(w.manager), QStringLiteral("H([x] [a] [host])"));
    QCOMPARE(dragLeftovers(&w.window), QStringList());

    // Never a manager into itself: the host over its own inner manager.
    MouseDrag hostDrag;
    hostDrag.press(host->tabWidget());
    hostDrag.tearOff();
    // Found through y, because x may have left the inner manager by now.
    CDockAreaWidget* innerArea = y->dockAreaWidget();
    hostDrag.moveTo(centerOf(innerArea));
    const QWidget* overlay = w.window.findChild<QWidget*>("dockAreaOverlay");
    // An overlay may still be there for some other area, such as the host's own; it just must not
    // cover exactly the inner one.
    QVERIFY(!overlay || !overlay->isVisible() || globalRect(overlay) != globalRect(innerArea));
    hostDrag.release();
    QCOMPARE(host->dockManager(), w.manager);
    QCOMPARE(inner->findDockWidget("host"), nullptr);
}

void TestDragDrop::deletedOrClosedMidDrag() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    // The pointer turns null if the content of c is destroyed, which the end of the test checks.
    QPointer<QWidget> content = w.dockWidget("c")->widget();
    MouseDrag drag;
    drag.press(w.dockWidget("b")->tabWidget());
    drag.tearOff();
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    // Makes sure that there is something to clean up, or the check after the delete would prove
    // nothing.
    QVERIFY(!dragLeftovers(&w.window).isEmpty());
    // No further event goes through this drag: deleting the dock widget alone has to clear the
    // overlays.
    delete w.dockWidget("b");
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));

    // The window of the dragged tab closes: the drag ends, nothing is lost.
    w.dockWidget("c")->setFloating(true);
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // The new panel d becomes a second tab next to c, so the window that closes holds more than
    // the dragged dock widget.
    w.manager->addDockWidget(CenterDockWidgetArea, w.panel(QStringLiteral("d")), w.dockWidget("c")->dockAreaWidget());
    MouseDrag fromWindow;
    fromWindow.press(w.dockWidget("c")->tabWidget());
    fromWindow.tearOff();
    fromWindow.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QVERIFY(!dragLeftovers(&w.window).isEmpty());
    // Closes the window the drag started from while the button is still down.
    floating->close();
    // Late mouse events must neither bring the overlays back nor drop anything. The shift of 5,5
    // makes this a real move from the last position.
    fromWindow.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()) + QPoint(5, 5));
    fromWindow.release();
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    QVERIFY(content);
    // Only b, which was deleted, is missing; c and d are still registered although their window
    // was closed.
    QCOMPARE(w.manager->dockWidgetsMap().keys(), QStringList({"a", "c", "d"}));
    QVERIFY(w.dockWidget("c")->isClosed());
}

void TestDragDrop::topmostWindowWins() {
    DockFixture w;
    w.place(QStringLiteral("a C; p R; q R"));
    w.dockWidget("p")->setFloating(true);
    w.dockWidget("q")->setFloating(true);
    const QList<CFloatingDockContainer*> windows = w.manager->floatingWidgets();
    // 300 by 200 pixels around the middle of the main window. Both floating windows get this
    // rectangle, so three windows lie under its center.
    const QRect over(globalRect(&w.window).center() - QPoint(150, 100), QSize(300, 200));
    for (CFloatingDockContainer* floating : windows)
        floating->setGeometry(over);
    CFloatingDockContainer* top = w.dockWidget("q")->floatingDockContainer();
    CFloatingDockContainer* below = w.dockWidget("p")->floatingDockContainer();
    // The lower window is made active on purpose, so that being active and being on top point to
    // different windows.
    below->activateWindow();
    top->hide();
    top->show(); // last shown: on top
    QTest::qWait(1);

    MouseDrag drag;
    drag.press(w.dockWidget("a")->tabWidget());
    drag.tearOff();
    drag.moveTo(over.center());
    // Of the three windows under the cursor, just the one on top may show an indicator.
    QVERIFY(indicator(top, "dockAreaOverlay", "dropIndicatorCenter"));
    QVERIFY(!indicator(below, "dockAreaOverlay", "dropIndicatorCenter"));
    QVERIFY(!indicator(&w.window, "dockAreaOverlay", "dropIndicatorCenter"));
    drag.moveTo(centerOf(indicator(top, "dockAreaOverlay", "dropIndicatorCenter")));
    drag.release();
    // The drop has to end in the window that showed the indicator, next to q.
    QCOMPARE(w.dockWidget("a")->floatingDockContainer(), top);
}

// Supplies main(), which creates the QApplication and runs the test slots.
QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
