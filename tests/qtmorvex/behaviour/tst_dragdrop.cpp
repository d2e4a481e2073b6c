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

#include <QtCore/QRegularExpression>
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

// Object names under which the drag's helper widgets are looked up. findChild searches the whole
// subtree of a window and also finds hidden widgets, so a helper that is merely hidden after a
// drag still counts as left over.
const QStringList OverlayNames{"dockAreaOverlay", "dockContainerOverlay", "dockDropPreview"};

// What of a drag is left in a window: overlays, indicators, previews.
QStringList dragLeftovers(const QWidget* window) {
    // Stays in the order of OverlayNames, with a name listed once however many widgets carry it.
    // An empty list therefore means that none of the three is still a descendant of the window,
    // which the tests compare with QStringList().
    QStringList found;
    for (const QString& name : OverlayNames) {
        if (window->findChild<QWidget*>(name))
            found << name;
    }
    return found;
}

// A highlight and the region a drop gave agree within 2 px on every edge.
bool agree(const QRect& a, const QRect& b) {
    // Comparing edges rather than position and size lets the two ends be off in opposite
    // directions. A highlight spanning x 10 to 109 agrees with a region spanning 12 to 107,
    // although their widths are 100 and 96, while a left edge of 13 would fail.
    return qAbs(a.left() - b.left()) <= 2 && qAbs(a.top() - b.top()) <= 2 && qAbs(a.right() - b.right()) <= 2 &&
           qAbs(a.bottom() - b.bottom()) <= 2;
}

// Text for a failed comparison. The eight values replace %1 to %8 in the order of the arg calls,
// so the calls have to keep to x, y, width, height, first for the highlight and then for the
// region taken.
QString describeBoth(const QRect& highlight, const QRect& taken) {
    return QStringLiteral("highlight %1,%2 %3x%4, taken %5,%6 %7x%8")
        .arg(highlight.x()).arg(highlight.y()).arg(highlight.width()).arg(highlight.height())
        .arg(taken.x()).arg(taken.y()).arg(taken.width()).arg(taken.height());
}

// A dock widget "host" of the outer manager holding an inner manager with
// x in the center and y below it.
CDockManager* addInnerManager(DockFixture& w) {
    // The host comes from the outer fixture, so the outer manager can find it by name, while x and
    // y are created by the inner manager and are known to that one alone until a drop across
    // managers moves them.
    CDockWidget* host = w.panel(QStringLiteral("host"));
    auto* holder = new QWidget;
    // The inner manager is a child of the holder, and the holder is the host's content. Deleting
    // the host thus takes the inner manager along, which undoingADropFromAnotherManager relies on;
    // callers must not delete the returned pointer themselves.
    auto* inner = new CDockManager(holder);
    // The layout has to be installed before the manager is added through holder->layout(), which
    // would be null otherwise. It also keeps the inner manager as large as the panel that holds
    // it.
    new QVBoxLayout(holder);
    holder->layout()->addWidget(inner);
    host->setWidget(holder, CDockWidget::ForceNoScrollArea);
    w.manager->addDockWidget(RightDockWidgetArea, host);
    // The order matters: x fills the empty manager first, then y goes to the bottom of the whole
    // container because no area is passed. The result is the tree V([x] [y]).
    for (const auto& [name, side] : {std::pair{"x", CenterDockWidgetArea}, std::pair{"y", BottomDockWidgetArea}}) {
        CDockWidget* dockWidget = inner->createDockWidget(QString::fromLatin1(name));
        dockWidget->setWidget(new QLabel(QString::fromLatin1(name)));
        inner->addDockWidget(side, dockWidget);
    }
    return inner;
}

} // namespace

// Drives real mouse drags against a small layout and compares the resulting trees as text. A test
// builds its own DockFixture, so no state passes from one to the next, and QTest feeds it the rows
// of the function of the same name ending in _data. The usual path is press, tear off, move over a
// target area so that the indicators appear, move onto one of them, read the highlight, release,
// then compare tree, order and leftovers. The indicators are looked up after the move over the
// target and the highlight before the release, because both exist during the drag alone.
class TestDragDrop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropOnIndicators_data();
    void dropOnIndicators();
    void highlightIsTheLanding_data();
    void highlightIsTheLanding();
    void dropOntoATabPosition();
    void insertionMarker_data();
    void insertionMarker();
    void draggedItemStaysInSight_data();
    void draggedItemStaysInSight();
    void edgeIndicatorsKeepOffTabsAndCrosses_data();
    void edgeIndicatorsKeepOffTabsAndCrosses();
    void tabsReorderAlongTheirBar();
    void escapeCancels();
    void releaseElsewhereFloats();
    void floatingWindowDocksByItsTitleBar();
    void undockAndDockBackKeepPlaceAndSize();
    void nestedManagers_data();
    void nestedManagers();
    void undoingADropFromAnotherManager_data();
    void undoingADropFromAnotherManager();
    void deletedOrClosedMidDrag();
    void layoutChangedMidDrag_data();
    void layoutChangedMidDrag();
    void topmostWindowWins();
};

// Steps read as name and place: C, R and B stand for center, right and bottom, and @b makes the
// place relative to b's area instead of the whole container. In the trees, brackets hold the tabs
// of one area, H sets parts side by side and V stacks them. So "a C; b R; c B@b" starts as H([a]
// V([b] [c])).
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
    // Taking a out of H([a] [b]) leaves b alone, so the drop above b yields a plain V([a] [b])
    // with no one-child splitter around it.
    QTest::newRow("two: top") << "a C; b R" << "a" << "b" << area << "dropIndicatorTop" << "V([a] [b])" << "[a] [b]";
    QTest::newRow("two: bottom") << "a C; b R" << "a" << "b" << area << "dropIndicatorBottom" << "V([b] [a])" << "[b] [a]";
    QTest::newRow("two: right") << "a C; b R" << "a" << "b" << area << "dropIndicatorRight" << "H([b] [a])" << "[b] [a]";
    // A center drop appends the tab behind those already there, hence b before a.
    QTest::newRow("two: center") << "a C; b R" << "a" << "b" << area << "dropIndicatorCenter" << "[b a]" << "[b a]";
    // Once c is gone, V([b] [c]) shrinks to [b]. As the root already runs horizontally, c joins it
    // beside a instead of getting a splitter of its own with a.
    QTest::newRow("three: left of a") << "a C; b R; c B@b" << "c" << "a" << area << "dropIndicatorLeft"
        << "H([c] [a] [b])" << "[c] [a] [b]";
    // With a gone the column V([b] [c]) is all that remains, and a goes in between its two areas,
    // not at its end.
    QTest::newRow("three: below b") << "a C; b R; c B@b" << "a" << "b" << area << "dropIndicatorBottom"
        << "V([b] [a] [c])" << "[b] [a] [c]";
    // Here the dragged tab shares its area with a, so that area survives the drag and keeps its
    // place at the left.
    QTest::newRow("three: tab off a shared area") << "a C; b C@a; c R" << "b" << "c" << area << "dropIndicatorTop"
        << "H([a] V([b] [c]))" << "[a] [b] [c]";
    // The cursor is over c, but the container's indicator sends a to the left of the whole tree.
    // That is where a came from, so the result equals the starting layout.
    QTest::newRow("three: container left") << "a C; b R; c B@b" << "a" << "c" << container << "dropIndicatorLeft"
        << "H([a] V([b] [c]))" << "[a] [b] [c]";
    // The counterpart of "three: below b": the same dock widget and target area, but the
    // container's indicator puts a below c as well, at the end of the column.
    QTest::newRow("three: container bottom") << "a C; b R; c B@b" << "a" << "b" << container
        << "dropIndicatorBottom" << "V([b] [c] [a])" << "[b] [c] [a]";
    // The root H([a] [b]) runs across the direction of the drop, so it is wrapped as a whole in a
    // new vertical splitter instead of taking c as a third child.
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
    drag.press(item->tabWidget());
    // Without this step the cursor would still be in the tab bar, where moving a tab reorders it,
    // as tabsReorderAlongTheirBar shows.
    drag.tearOff();
    // The cursor first goes to the middle of the area, since the indicators come up for the area
    // below the cursor and have no position to aim at before that.
    drag.moveTo(centerOf(w.dockWidget(over)->dockAreaWidget()));
    QWidget* target = indicator(&w.window, overlay, side);
    QVERIFY(target);
    drag.moveTo(centerOf(target));
    QVERIFY(target->property("hovered").toBool());
    // The highlight is the region the drop gives the dock widget.
    const QRect highlight = w.window.findChild<QWidget*>("dockDropPreview")->property("highlight").toRect();
    // Read ahead of the release: afterwards the preview must be gone, as the check for leftovers
    // demands, and there would be nothing to ask.
    QVERIFY(!highlight.isNull());
    drag.release();

    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(describeAreaOrder(w.manager), order);
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    // The highlight is given in the coordinates of the window, while the area's own position is
    // relative to its parent splitter. Going through global coordinates brings both to the same
    // origin.
    const QRect taken(w.window.mapFromGlobal(item->dockAreaWidget()->mapToGlobal(QPoint(0, 0))),
                      item->dockAreaWidget()->size());
    QVERIFY2(agree(taken, highlight), qPrintable(describeBoth(highlight, taken)));
    QVERIFY(item->isVisible());
}

// Crosses layout direction, way of dragging and indicator. For a direction, three ways times five
// area sides and four container sides make 27 rows, and two more stand beside a side bar: 29, so
// 58 in all.
void TestDragDrop::highlightIsTheLanding_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("by"); // tab, area (its title bar) or window (a floating one's)
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("rightToLeft");

    const QString three = QStringLiteral("a C; b R; c B@b");
    // A panel pinned to the left side bar: the tree starts right of the bar.
    const QString pinned = QStringLiteral("a C; b R; c B@b; p L");
    const QString area = QStringLiteral("dockAreaOverlay");
    const QString container = QStringLiteral("dockContainerOverlay");
    // Center has to stay last, because sides.mid(0, 4) below drops it for the container, which has
    // no center indicator.
    const QStringList sides{"Left", "Right", "Top", "Bottom", "Center"};
    for (const bool rightToLeft : {false, true}) {
        const QString direction = rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
        for (const QString& by : {QStringLiteral("tab"), QStringLiteral("area"), QStringLiteral("window")}) {
            // Title bar drags take b and the others c. Neither is a, the target, so the dragged
            // item never lands on its own area.
            const QString dragged = by == QLatin1String("area") ? QStringLiteral("b") : QStringLiteral("c");
            for (const QString& side : sides)
                QTest::addRow("%s %s onto a's %s", qPrintable(direction), qPrintable(by), qPrintable(side))
                    << three << by << dragged << "a" << area << side << rightToLeft;
            for (const QString& side : sides.mid(0, 4))
                QTest::addRow("%s %s onto the container's %s", qPrintable(direction), qPrintable(by),
                              qPrintable(side))
                    << three << by << dragged << "a" << container << side << rightToLeft;
        }
        for (const QString& side : {QStringLiteral("Left"), QStringLiteral("Right")})
            QTest::addRow("%s area beside a side bar, a's %s", qPrintable(direction), qPrintable(side))
                << pinned << "area" << "b" << "a" << area << side << rightToLeft;
    }
}

void TestDragDrop::highlightIsTheLanding() {
    QFETCH(QString, steps);
    QFETCH(QString, by);
    QFETCH(QString, dragged);
    QFETCH(QString, over);
    QFETCH(QString, overlay);
    QFETCH(QString, side);
    QFETCH(bool, rightToLeft);
    // Skipped before any window is made. The rows by tab and by title bar still run on Wayland.
    if (by == QLatin1String("window") && compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    DockFixture w;
    // Set before the layout is placed, so that the panels are arranged in the direction under test
    // from the start.
    w.window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    w.place(steps);
    // Only the steps with a side bar contain p; in the other rows findDockWidget gives null and
    // nothing is pinned.
    if (CDockWidget* pin = w.manager->findDockWidget("p"))
        pin->setAutoHide(true);
    CDockWidget* item = w.dockWidget(dragged);
    // Noted before the drag. After a center drop the item's area also holds a, and asking it then
    // would count dock widgets that never moved.
    const QList<CDockWidget*> moved = by == QLatin1String("area") ? item->dockAreaWidget()->dockWidgets()
                                                                  : QList<CDockWidget*>{item};
    MouseDrag drag;
    if (by == QLatin1String("window")) {
        item->setFloating(true);
        // Lets the event loop run, so that events pending for the new floating window are handled
        // before its title bar is pressed.
        QTest::qWait(1);
        drag.press(item->floatingDockContainer()->findChild<QWidget*>("floatingTitleBar"));
    } else if (by == QLatin1String("area")) {
        // A title bar needs no tearOff: it has no order to change along a bar, so moving it drags
        // the whole area at once.
        drag.press(item->dockAreaWidget()->titleBar());
    } else {
        drag.press(item->tabWidget());
        drag.tearOff();
    }
    CDockAreaWidget* target = w.dockWidget(over)->dockAreaWidget();
    drag.moveTo(centerOf(target));
    QWidget* hovered = indicator(&w.window, overlay, "dropIndicator" + side);
    QVERIFY(hovered);
    drag.moveTo(centerOf(hovered));
    QVERIFY(hovered->property("hovered").toBool());
    const QRect highlight = w.window.findChild<QWidget*>("dockDropPreview")->property("highlight").toRect();
    QVERIFY(!highlight.isNull());
    // The middle of the target as it stood before the drop, which may resize the area or replace
    // the root widget. For the container the root widget is measured and not the manager, so a
    // side bar does not shift the middle.
    const QPoint was = w.window.mapFromGlobal(globalRect(overlay == QLatin1String("dockAreaOverlay")
                                                               ? static_cast<QWidget*>(target)
                                                               : w.manager->rootWidget())
                                                    .center());
    drag.release();

    // Where the moved dock widgets now are, and on the side shown.
    QRect taken;
    // The union of the areas the moved dock widgets ended in. It starts from a null rectangle,
    // which adds nothing, so the first area sets it.
    for (const CDockWidget* dockWidget : moved) {
        QVERIFY(dockWidget->dockAreaWidget());
        QVERIFY(!dockWidget->isFloating());
        taken |= QRect(w.window.mapFromGlobal(dockWidget->dockAreaWidget()->mapToGlobal(QPoint(0, 0))),
                       dockWidget->dockAreaWidget()->size());
    }
    QVERIFY2(agree(taken, highlight), qPrintable(describeBoth(highlight, taken)));
    const QPoint middle = taken.center();
    // Highlight and landing could agree and both be on the wrong side, for instance mirrored in
    // right-to-left, so the side is checked on its own. Left means left on the screen in both
    // directions: if the target spanned x 0 to 399, its middle is 199, and a drop filling 0 to 199
    // has its middle at 99 and passes. A center drop has to cover the old middle instead.
    const bool onItsSide = side == QLatin1String("Left")    ? middle.x() < was.x()
                           : side == QLatin1String("Right") ? middle.x() > was.x()
                           : side == QLatin1String("Top")   ? middle.y() < was.y()
                           : side == QLatin1String("Bottom") ? middle.y() > was.y()
                                                             : taken.contains(was);
    QVERIFY2(onItsSide, qPrintable(describeBoth(highlight, taken)));
}

void TestDragDrop::dropOntoATabPosition() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    MouseDrag drag;
    drag.press(w.dockWidget("c")->tabWidget());
    drag.tearOff();
    CDockWidgetTab* first = w.dockWidget("a")->tabWidget();
    // Three pixels into the first tab is within its leading half in a left-to-right bar, so c goes
    // in before a. The dropped tab also has to become the current one.
    drag.moveTo(first->mapToGlobal(QPoint(3, first->height() / 2)));
    drag.release();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[c a b]"));
    QCOMPARE(w.dockWidget("c")->dockAreaWidget()->currentDockWidget(), w.dockWidget("c"));
}

// "before the first" and "after the last" come in both directions with the same expected order,
// since the tree lists tabs by index and not by where they lie on the screen.
void TestDragDrop::insertionMarker_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("at"); // the tab the cursor is over
    QTest::addColumn<bool>("trailingHalf");
    QTest::addColumn<QString>("tree");
    QTest::newRow("before the first") << false << "a" << false << "[c a b]";
    QTest::newRow("between") << false << "b" << false << "[a c b]";
    QTest::newRow("after the last") << false << "b" << true << "[a b c]";
    QTest::newRow("rtl: before the first") << true << "a" << false << "[c a b]";
    QTest::newRow("rtl: after the last") << true << "b" << true << "[a b c]";
}

void TestDragDrop::insertionMarker() {
    QFETCH(bool, rightToLeft);
    QFETCH(QString, at);
    QFETCH(bool, trailingHalf);
    QFETCH(QString, tree);
    DockFixture w;
    w.window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    w.place(QStringLiteral("a C; b C@a; c R"));
    MouseDrag drag;
    drag.press(w.dockWidget("c")->tabWidget());
    drag.tearOff();
    const CDockWidgetTab* tab = w.dockWidget(at)->tabWidget();
    // The leading half of a tab is before it: its left in left-to-right.
    const bool rightHalf = trailingHalf != rightToLeft;
    // Half and direction combine as an exclusive or: a trailing half is the right one in
    // left-to-right and the left one in right-to-left. For a tab 80 px wide the cursor goes to x
    // 76 or x 3, well clear of the middle where the choice flips.
    drag.moveTo(tab->mapToGlobal(QPoint(rightHalf ? tab->width() - 4 : 3, tab->height() / 2)));
    const QRect markerInWindow = w.window.findChild<QWidget*>("dockDropPreview")->property("marker").toRect();
    QVERIFY(!markerInWindow.isNull());
    const QRect tabInWindow(w.window.mapFromGlobal(tab->mapToGlobal(QPoint(0, 0))), tab->size());
    // QRect::right() is the last pixel inside, so the edge lies one further: a tab at x 100 and 80
    // px wide has right() 179 and its edge at 180. The marker is centered on that edge, give or
    // take 2 px.
    const int edge = rightHalf ? tabInWindow.right() + 1 : tabInWindow.left();
    QVERIFY2(qAbs(markerInWindow.center().x() - edge) <= 2,
             qPrintable(QStringLiteral("marker at %1, tab edge at %2").arg(markerInWindow.center().x()).arg(edge)));
    QVERIFY(markerInWindow.top() >= tabInWindow.top() && markerInWindow.bottom() <= tabInWindow.bottom());
    drag.release();
    QCOMPARE(describeTree(w.manager), tree);
}

void TestDragDrop::draggedItemStaysInSight_data() {
    QTest::addColumn<bool>("window"); // a floating window by its title bar, else a tab
    QTest::newRow("a tab") << false;
    QTest::newRow("a floating window") << true;
}

// What follows the cursor hides none of the indicators over a target, shows
// outside every window too, and Escape puts a dragged window back.
void TestDragDrop::draggedItemStaysInSight() {
    QFETCH(bool, window);
    if (window && compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    CDockWidget* dragged = w.dockWidget("c");
    MouseDrag drag;
    QRect start;
    if (window) {
        dragged->setFloating(true);
        QTest::qWait(1);
        // Kept from before the press, as the drag shrinks the window and moves it. Its size is
        // compared once the cursor is outside, and its full geometry after Escape.
        start = dragged->floatingDockContainer()->geometry();
        drag.press(dragged->floatingDockContainer()->findChild<QWidget*>("floatingTitleBar"));
    } else {
        drag.press(dragged->tabWidget());
        drag.tearOff();
    }
    // The preview beside the cursor: a window of its own, or in the window below.
    const auto beside = [&]() -> QRect {
        // Separate windows are tried first, then a child of the main window. A null rectangle
        // stands for no visible preview, so the callers can test for its presence and its place
        // with the same call.
        for (const QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->objectName() == QLatin1String("dockDragPreview") && topLevel->isVisible())
                return topLevel->geometry();
        }
        const QWidget* inside = w.window.findChild<QWidget*>("dockDragPreview");
        return inside && inside->isVisible() ? globalRect(inside) : QRect();
    };

    for (const QString& area : {QStringLiteral("a"), QStringLiteral("b")}) {
        drag.moveTo(centerOf(w.dockWidget(area)->dockAreaWidget()));
        for (const QString& side : QStringList{"Center", "Left", "Right", "Top", "Bottom"}) {
            drag.moveTo(centerOf(indicator(&w.window, "dockAreaOverlay", "dropIndicator" + side)));
            const QRect follower = beside();
            QVERIFY(!follower.isNull());
            // The bound keeps the picture small whatever the size of the dragged item; otherwise
            // it could not stay clear of the indicators around the cursor.
            QVERIFY2(follower.width() <= 200 && follower.height() <= 150,
                     qPrintable(QStringLiteral("%1x%2").arg(follower.width()).arg(follower.height())));
            // The dragged window gives way to its picture.
            if (window)
                QVERIFY(dragged->floatingDockContainer()->width() <= 1 &&
                        dragged->floatingDockContainer()->height() <= 1);
            // The pattern matches the indicators of the area and of the container alike, because
            // both use the same names. Hidden ones are found too and have to be sorted out by
            // isVisible.
            for (const QWidget* shown : w.window.findChildren<QWidget*>(QRegularExpression("^dropIndicator"))) {
                if (shown->isVisible())
                    QVERIFY2(!follower.intersects(globalRect(shown)),
                             qPrintable(shown->objectName() + " covered over " + side));
            }
        }
    }

    // Out of every window: the item shows beside the cursor, a window whole
    // and with its title under the cursor.
    const QPoint outside = globalRect(&w.window).bottomRight() + QPoint(300, -200);
    drag.moveTo(outside);
    if (window) {
        // Away from any target the real window replaces its picture again: full size, title bar
        // under the cursor, and no preview beside it.
        const CFloatingDockContainer* floating = dragged->floatingDockContainer();
        QCOMPARE(floating->size(), start.size());
        QVERIFY(globalRect(floating->findChild<QWidget*>("floatingTitleBar")).contains(outside));
        QCOMPARE(beside(), QRect());
    } else if (compositorOwnsWindows()) {
        // Out of its window the drag is the compositor's drag and drop,
        // which shows the item by the pointer.
        QCOMPARE(beside(), QRect());
    } else {
        QCOMPARE(beside().topLeft(), outside + QPoint(12, 12));
    }
    // Going back over an area first makes the window shrink to its picture once more, so Escape
    // has to undo that state as well and not just the move.
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QTest::keyClick(&w.window, Qt::Key_Escape);
    // The button comes up after the drag has been cancelled, so this release must neither dock nor
    // move anything.
    drag.release();
    QCOMPARE(beside(), QRect());
    if (window)
        QCOMPARE(dragged->floatingDockContainer()->geometry(), start);
    else
        QVERIFY(dragged->dockAreaWidget() && !dragged->isFloating());
}

// The layouts vary how closely the two sets of indicators come together. A small window leaves
// little room for both, and in "a column of two" the middle of the container falls near the border
// between the areas, by b's title bar. "rows and columns" builds H(V([a] H([d] [e])) V([b] [c])),
// five areas of different sizes.
void TestDragDrop::edgeIndicatorsKeepOffTabsAndCrosses_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one area") << "a C; b C@a; c C@a" << QSize(900, 700);
    QTest::newRow("one small area") << "a C; b C@a" << QSize(260, 220);
    QTest::newRow("a column of two") << "a C; b B; c C@b" << QSize(900, 700);
    QTest::newRow("rows and columns") << "a C; b R; c B@b; d B@a; e R@d" << QSize(700, 500);
}

void TestDragDrop::edgeIndicatorsKeepOffTabsAndCrosses() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    QFETCH(QString, steps);
    QFETCH(QSize, size);
    DockFixture w;
    w.place(steps);
    w.window.resize(size);
    // Dragged from a window of its own, so that the container keeps its areas.
    CDockWidget* dragged = w.panel(QStringLiteral("x"));
    w.manager->addDockWidget(RightDockWidgetArea, dragged);
    // Floating x again leaves the container with just the areas of the steps. Dragging one of
    // those instead would take an area away from what is being measured.
    dragged->setFloating(true);
    QTest::qWait(1);
    MouseDrag drag;
    drag.press(dragged->floatingDockContainer()->findChild<QWidget*>("floatingTitleBar"));
    for (CDockAreaWidget* area : w.manager->dockAreas()) {
        drag.moveTo(centerOf(area));
        QList<QPair<QString, QRect>> shown;
        // Both overlays are collected with their names, so that a failure tells which two
        // indicators collide and the container's can be picked out below.
        for (const QString& overlay : {QStringLiteral("dockContainerOverlay"), QStringLiteral("dockAreaOverlay")}) {
            for (const QString& side : QStringList{"Left", "Right", "Top", "Bottom", "Center"}) {
                if (const QWidget* found = indicator(&w.window, overlay, "dropIndicator" + side))
                    shown.append({overlay + " " + side, globalRect(found)});
            }
        }
        // Four from the container and five from the area. The count comes first because a missing
        // indicator would overlap nothing and let the checks below pass; nine of them make 36
        // pairs.
        QCOMPARE(shown.size(), 9);
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].second.intersects(shown[j].second),
                         qPrintable(shown[i].first + " overlaps " + shown[j].first));
            // Only the container's indicators are held against title bars, and against those of
            // all areas, since they can lie over an area other than the one below the cursor.
            if (!shown[i].first.startsWith(QLatin1String("dockContainerOverlay")))
                continue;
            for (const CDockAreaWidget* other : w.manager->dockAreas())
                QVERIFY2(!globalRect(other->titleBar()).intersects(shown[i].second),
                         qPrintable(shown[i].first + " covers a title bar"));
        }
    }
    // Just ends the drag; where x lands is not part of this test.
    drag.release();
}

void TestDragDrop::tabsReorderAlongTheirBar() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c C@a"));
    w.manager->undoStack()->clear();
    CDockAreaWidget* area = w.dockWidget("a")->dockAreaWidget();
    area->setCurrentDockWidget(w.dockWidget("a"));
    // Cleared once more after a was made current, so that the count below covers the drag and
    // nothing that preceded it.
    w.manager->undoStack()->clear();
    MouseDrag drag;
    drag.press(w.dockWidget("a")->tabWidget());
    const QWidget* last = w.dockWidget("c")->tabWidget();
    // No tearOff here: the cursor stays within the bar and stops 3 px before the end of the last
    // tab, which carries a past both b and c.
    drag.moveTo(last->mapToGlobal(QPoint(last->width() - 3, last->height() / 2)));
    // The order changes while the button is still down, so it is checked ahead of the release.
    QCOMPARE(area->dockWidgets(), (QList<CDockWidget*>{w.dockWidget("b"), w.dockWidget("c"), w.dockWidget("a")}));
    drag.release();
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    // However many places the tab passed, the drag counts as a single step, and one undo restores
    // the full order.
    QCOMPARE(w.manager->undoStack()->count(), 1);
    w.manager->undoStack()->undo();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a b c]"));
}

void TestDragDrop::escapeCancels() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    // The saved state covers more than the tree text does, so comparing the bytes also catches a
    // change that describeTree would not show.
    const QByteArray before = w.manager->saveState();
    MouseDrag drag;
    drag.press(w.dockWidget("a")->dockAreaWidget()->titleBar());
    drag.moveTo(centerOf(w.dockWidget("c")->dockAreaWidget()));
    QWidget* left = indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft");
    QVERIFY(left);
    drag.moveTo(centerOf(left));
    // Pressed while an indicator is hovered, the moment at which a release would dock. The helpers
    // must vanish at once, and the release that follows at the same spot must leave the layout
    // alone.
    QTest::keyClick(&w.window, Qt::Key_Escape);
    QCOMPARE(dragLeftovers(&w.window), QStringList());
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
    // 200 px to the right of the window's top right corner and 80 px down, so no area lies under
    // the cursor and the release makes a floating window.
    const QPoint outside = globalRect(&w.window).topRight() + QPoint(200, 80);
    drag.moveTo(outside);
    drag.release();
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b]}"));
    const CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    QVERIFY(floating->isVisible());
    // Tree and floating state are checked by now; what follows depends on window positions, so on
    // Wayland the test ends here.
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor places windows: an application cannot set their position");
    // Under the cursor, as far as the screen lets it be.
    const QRect screen = floating->screen()->availableGeometry();
    // The frame, decoration included, has to fit the screen, and the right edge has to lie within
    // 8 px of the screen's. The window is thus pushed in from the right just as far as needed and
    // not moved elsewhere.
    QVERIFY(screen.contains(floating->frameGeometry()));
    QVERIFY(floating->geometry().right() >= screen.right() - 8);
    QCOMPARE(dragLeftovers(&w.window), QStringList());

    // A whole area by its title bar, too.
    drag.press(w.dockWidget("c")->dockAreaWidget()->titleBar());
    // The same MouseDrag serves a second drag after its release. The point lies 300 px lower,
    // clear of the first drop point.
    drag.moveTo(outside + QPoint(0, 300));
    drag.release();
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[b]} {[c]}"));
}

void TestDragDrop::floatingWindowDocksByItsTitleBar() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland the compositor moves and resizes floating windows, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    w.dockWidget("b")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // Moves c next to b within the floating window, which then holds a splitter with two areas
    // rather than a single one.
    w.manager->addDockWidget(RightDockWidgetArea, w.dockWidget("c"), w.dockWidget("b")->dockAreaWidget());
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{H([b] [c])}"));
    // Taken before the drop, so that restoring it later has to split the merged layout up again
    // and recreate the window.
    const QByteArray floatingState = w.manager->saveState();

    MouseDrag drag;
    drag.press(floating->findChild<QWidget*>("floatingTitleBar"));
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QWidget* right = indicator(&w.window, "dockAreaOverlay", "dropIndicatorRight");
    QVERIFY(right);
    drag.moveTo(centerOf(right));
    drag.release();
    // The window's horizontal splitter is dissolved into the root, which runs the same way: b and
    // c become siblings of a and not a nested H([b] [c]).
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [b] [c])"));
    // The emptied window may go away only once the event loop runs, hence the retrying check.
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
    // Uneven on purpose: an equal split of the same 900 px would give 300 each, 200 off for a, and
    // could not pass for the old sizes.
    dragSplitterTo(root, {500, 150, 250});
    // Read back from the splitter rather than taken from the list above, as it may settle on
    // slightly different values.
    const QList<int> before = root->sizes();
    CDockAreaWidget* area = w.dockWidget("b")->dockAreaWidget();
    const QPoint wasAt = area->mapToGlobal(QPoint(0, 0));
    QTest::mouseClick(area->titleBar()->undockButton(), Qt::LeftButton);
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // Near where it was, and offset so that what lay beneath shows.
    const QPoint offset = floating->geometry().topLeft() - wasAt;
    // Both parts must be positive, so the window sits down and to the right, and their sum stays
    // below 120: an offset of 30,30 counts as 60 and passes, one of 70,60 counts as 130 and fails.
    QVERIFY2(offset.x() > 0 && offset.y() > 0 && offset.manhattanLength() < 120,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    floating->dockBack();
    // Looked up again, because undocking and docking back may have replaced the root splitter and
    // the old pointer could be stale.
    root = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    const QList<int> after = root->sizes();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(qAbs(after[i] - before[i]) <= 8, qPrintable(QStringLiteral("%1 vs %2").arg(after[i]).arg(before[i])));
}

void TestDragDrop::nestedManagers_data() {
    QTest::addColumn<bool>("crossManager");
    QTest::newRow("each manager its own") << false;
    QTest::newRow("open to each other") << true;
}

void TestDragDrop::nestedManagers() {
    QFETCH(bool, crossManager);
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockManager* inner = addInnerManager(w);
    CDockWidget* host = w.dockWidget("host");
    CDockWidget* x = inner->findDockWidget("x");
    CDockWidget* y = inner->findDockWidget("y");
    // Set on both managers, the one the dock widget leaves and the one it would enter.
    w.manager->setCrossManagerDocking(crossManager);
    inner->setCrossManagerDocking(crossManager);
    QTest::qWait(1);

    // An inner dock widget over the outer manager's area.
    MouseDrag drag;
    drag.press(x->tabWidget());
    drag.tearOff();
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QWidget* left = indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft");
    // Whether the indicator appears is itself the first result. With cross docking off there is
    // none, and the release over the plain area must leave x with the inner manager.
    QCOMPARE(left != nullptr, crossManager);
    if (left)
        drag.moveTo(centerOf(left));
    drag.release();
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
    // y and not x, as x has moved to the outer manager in one of the two rows while y stays inside
    // in both.
    CDockAreaWidget* innerArea = y->dockAreaWidget();
    hostDrag.moveTo(centerOf(innerArea));
    const QWidget* overlay = w.window.findChild<QWidget*>("dockAreaOverlay");
    // An overlay may well exist and be visible over another area, such as one of the outer
    // manager. Only one that covers exactly y's area would offer the host a place inside itself.
    QVERIFY(!overlay || !overlay->isVisible() || globalRect(overlay) != globalRect(innerArea));
    hostDrag.release();
    QCOMPARE(host->dockManager(), w.manager);
    QCOMPARE(inner->findDockWidget("host"), nullptr);
}

// The rows differ in what x leaves behind. Alone, its area disappears with it and the undo has to
// build a new one above y; with z beside it the area stays, and x has to return there as the first
// tab.
void TestDragDrop::undoingADropFromAnotherManager_data() {
    QTest::addColumn<bool>("tabBesideX");
    QTest::addColumn<QString>("innerBefore");
    QTest::newRow("back beside its neighbour") << false << QStringLiteral("V([x] [y])");
    QTest::newRow("back into the area it left") << true << QStringLiteral("V([x z] [y])");
}

void TestDragDrop::undoingADropFromAnotherManager() {
    QFETCH(bool, tabBesideX);
    QFETCH(QString, innerBefore);
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockManager* inner = addInnerManager(w);
    CDockWidget* x = inner->findDockWidget("x");
    if (tabBesideX) {
        CDockWidget* z = inner->createDockWidget(QStringLiteral("z"));
        z->setWidget(new QLabel(QStringLiteral("z")));
        inner->addDockWidget(CenterDockWidgetArea, z, x->dockAreaWidget());
        // Brings x back to the front of the shared area, so that its tab is the current one when
        // the drag begins.
        x->dockAreaWidget()->setCurrentDockWidget(x);
    }
    QCOMPARE(describeTree(inner), innerBefore);
    w.manager->setCrossManagerDocking(true);
    inner->setCrossManagerDocking(true);
    QTest::qWait(1);
    // Used twice, each time with a fresh MouseDrag. A failing QVERIFY returns from the lambda and
    // not from the test, which is why the callers check x's manager straight afterwards.
    const auto dropXLeftOfA = [&] {
        MouseDrag drag;
        drag.press(x->tabWidget());
        drag.tearOff();
        drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
        QWidget* left = indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft");
        QVERIFY(left);
        drag.moveTo(centerOf(left));
        drag.release();
    };
    dropXLeftOfA();
    QCOMPARE(x->dockManager(), w.manager);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([x] [a] [host])"));

    // The undo gives x back to its former manager, where it lay there.
    w.manager->undoStack()->undo();
    // The step lies on the stack of the manager that received the drop, yet undoing it changes
    // both: x is registered with the inner one again and unknown to the outer one.
    QCOMPARE(x->dockManager(), inner);
    QCOMPARE(inner->findDockWidget("x"), x);
    QCOMPARE(w.manager->findDockWidget("x"), nullptr);
    QCOMPARE(describeTree(inner), innerBefore);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [host])"));
    // Visibility may follow only after the event loop has run, whereas the ownership and the trees
    // above must be right at once.
    QTRY_VERIFY(x->isVisible());
    QVERIFY(!x->isClosed());

    // The redo takes it into the target again, and undo gives it back again.
    w.manager->undoStack()->redo();
    QCOMPARE(x->dockManager(), w.manager);
    QCOMPARE(inner->findDockWidget("x"), nullptr);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([x] [a] [host])"));
    QTRY_VERIFY(x->isVisible());
    w.manager->undoStack()->undo();
    QCOMPARE(x->dockManager(), inner);
    QCOMPARE(describeTree(inner), innerBefore);

    // With its former manager gone, x stays in the target, closed.
    dropXLeftOfA();
    QCOMPARE(x->dockManager(), w.manager);
    // Takes the inner manager down with its host. x survives because it belongs to the outer
    // manager by now.
    delete w.dockWidget("host");
    // The step must stay on the stack although the manager it refers to no longer exists. Undoing
    // it then takes x out of the layout without a place to put it back.
    QVERIFY(w.manager->undoStack()->canUndo());
    w.manager->undoStack()->undo();
    QCOMPARE(w.manager->findDockWidget("x"), x);
    QVERIFY(x->isClosed());
    // Closed is not lost: the action that shows and hides x still works and opens it in the
    // manager it stayed with.
    x->toggleViewAction()->trigger();
    QVERIFY(!x->isClosed());
    QTRY_VERIFY(x->isVisible());
}

void TestDragDrop::deletedOrClosedMidDrag() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c B@b"));
    // A QPointer turns null when its widget is destroyed, so the check at the end tells whether
    // c's content outlived the closing of its window.
    QPointer<QWidget> content = w.dockWidget("c")->widget();
    MouseDrag drag;
    drag.press(w.dockWidget("b")->tabWidget());
    drag.tearOff();
    drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    // Makes sure that helpers were on show, as the check for none after the deletion would
    // otherwise prove nothing.
    QVERIFY(!dragLeftovers(&w.window).isEmpty());
    // Deleted with the button still down and no release sent, so the drag has to clean up by
    // itself. c takes over the place of the column it shared with b.
    delete w.dockWidget("b");
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [c])"));

    // The window of the dragged tab closes: the drag ends, nothing is lost.
    if (compositorOwnsWindows())
        QSKIP("on Wayland a drag into another window is the compositor's drag and drop, which synthetic mouse events cannot drive");
    w.dockWidget("c")->setFloating(true);
    CFloatingDockContainer* floating = w.manager->floatingWidgets().first();
    // d joins c as a tab, so the window has a second dock widget and does not empty when c is torn
    // off.
    w.manager->addDockWidget(CenterDockWidgetArea, w.panel(QStringLiteral("d")), w.dockWidget("c")->dockAreaWidget());
    MouseDrag fromWindow;
    fromWindow.press(w.dockWidget("c")->tabWidget());
    fromWindow.tearOff();
    fromWindow.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
    QVERIFY(!dragLeftovers(&w.window).isEmpty());
    // Closes the window the drag started from while the cursor is over another one. The move and
    // the release after it must find no drag to continue.
    floating->close();
    fromWindow.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()) + QPoint(5, 5));
    fromWindow.release();
    QCOMPARE(dragLeftovers(&w.window), QStringList());
    QVERIFY(content);
    // The keys of the map come sorted. b is missing because it was deleted above, while c and d
    // are still registered although their window closed.
    QCOMPARE(w.manager->dockWidgetsMap().keys(), QStringList({"a", "c", "d"}));
    QVERIFY(w.dockWidget("c")->isClosed());
}

// In the three rows the area below the cursor vanishes, shrinks to make room for d, or widens
// after b closes. The middle to aim at is a different one afterwards in each case.
void TestDragDrop::layoutChangedMidDrag_data() {
    QTest::addColumn<QString>("over"); // the area the cursor is over before
    QTest::addColumn<QString>("toggled");
    QTest::addColumn<bool>("open");
    QTest::newRow("the area under the cursor closed") << QStringLiteral("b") << QStringLiteral("b") << false;
    QTest::newRow("an area opened under the cursor") << QStringLiteral("c") << QStringLiteral("d") << true;
    QTest::newRow("the area under the cursor grew") << QStringLiteral("a") << QStringLiteral("b") << false;
}

// The application changes the layout while a tab is dragged: the drag aims
// at what the layout puts under the cursor now, not at where areas stood.
void TestDragDrop::layoutChangedMidDrag() {
    QFETCH(QString, over);
    QFETCH(QString, toggled);
    QFETCH(bool, open);
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R; d R; e B@a"));
    // Closed in all rows before the drag starts, so that one of them can open it mid-drag. The
    // visible layout is then H(V([a] [e]) [b] [c]).
    w.dockWidget("d")->toggleView(false);
    QTest::qWait(1);
    MouseDrag drag;
    drag.press(w.dockWidget("e")->tabWidget());
    drag.tearOff();
    // Three quarters across, where an area opened to the right comes.
    const QRect before = globalRect(w.dockWidget(over)->dockAreaWidget());
    // For an area at x 200 and 240 px wide this gives x 380. The 40 px below the middle keep the
    // cursor off the horizontal center line of the cross.
    const QPoint point(before.left() + before.width() * 3 / 4, before.center().y() + 40);
    drag.moveTo(point);
    QVERIFY(indicator(&w.window, "dockAreaOverlay", "dropIndicatorCenter"));
    w.dockWidget(toggled)->toggleView(open);
    QTest::qWait(1);
    // One pixel is enough: the drag looks at the layout again when the mouse moves, without the
    // cursor leaving the place under test.
    drag.moveTo(point + QPoint(1, 1));

    // childAt gives the innermost widget at that point, so the loop climbs to the area around it.
    // This finds the expected target from the layout itself and not from the drag.
    QWidget* under = w.window.childAt(w.window.mapFromGlobal(point + QPoint(1, 1)));
    while (under && !qobject_cast<CDockAreaWidget*>(under))
        under = under->parentWidget();
    QVERIFY(under);
    // Fetched anew, since the indicators have to move to the middle of the area that is now below
    // the cursor.
    QWidget* center = indicator(&w.window, "dockAreaOverlay", "dropIndicatorCenter");
    QVERIFY(center);
    QVERIFY2((centerOf(center) - centerOf(under)).manhattanLength() <= 2,
             qPrintable(QStringLiteral("cross at %1,%2, area's middle at %3,%4")
                            .arg(centerOf(center).x()).arg(centerOf(center).y())
                            .arg(centerOf(under).x()).arg(centerOf(under).y())));
    drag.moveTo(centerOf(center));
    drag.release();
    // Dropped on the center indicator, e must share the very area found above, which shows that
    // the drop used the same target as the cross.
    QCOMPARE(w.dockWidget("e")->dockAreaWidget(), under);
}

void TestDragDrop::topmostWindowWins() {
    if (compositorOwnsWindows())
        QSKIP("on Wayland a drag into another window is the compositor's drag and drop, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C; p R; q R"));
    w.dockWidget("p")->setFloating(true);
    w.dockWidget("q")->setFloating(true);
    const QList<CFloatingDockContainer*> windows = w.manager->floatingWidgets();
    // 300 by 200 px around the middle of the main window, as the offset is half of each. Both
    // floating windows get this same geometry, so their stacking alone decides which one is hit.
    const QRect over(globalRect(&w.window).center() - QPoint(150, 100), QSize(300, 200));
    for (CFloatingDockContainer* floating : windows)
        floating->setGeometry(over);
    CFloatingDockContainer* top = w.dockWidget("q")->floatingDockContainer();
    CFloatingDockContainer* below = w.dockWidget("p")->floatingDockContainer();
    // Activating the lower window first separates being active from being on top; the drag has to
    // go by the order on the screen.
    below->activateWindow();
    top->hide();
    top->show(); // last shown: on top
    QTest::qWait(1);

    MouseDrag drag;
    drag.press(w.dockWidget("a")->tabWidget());
    drag.tearOff();
    drag.moveTo(over.center());
    QVERIFY(indicator(top, "dockAreaOverlay", "dropIndicatorCenter"));
    // The windows below must show no indicators at all, although the cursor is within their bounds
    // too.
    QVERIFY(!indicator(below, "dockAreaOverlay", "dropIndicatorCenter"));
    QVERIFY(!indicator(&w.window, "dockAreaOverlay", "dropIndicatorCenter"));
    drag.moveTo(centerOf(indicator(top, "dockAreaOverlay", "dropIndicatorCenter")));
    drag.release();
    QCOMPARE(w.dockWidget("a")->floatingDockContainer(), top);
}

// Supplies main() with an application object and runs the private slots in the order of their
// declaration. The include after it brings in the generated meta-object code, needed here because
// a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
