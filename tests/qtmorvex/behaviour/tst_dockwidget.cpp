// Closing and reopening dock widgets through every way the user has, the
// title-bar and tab buttons that the flags ask for, and the tabs menu.
#include "support/DockFixture.h"
#include "support/MouseDrag.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtGui/QUndoStack>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

#include <map>
#include <memory>
#include <vector>

using namespace mvx;
using LayoutDescription::describeTree;

using Flags = CDockManager::ConfigFlags;
// Registers the flags type with Qt's meta-type system, so that addColumn<Flags>() can store a
// value in a data row and QFETCH can take it out again.
Q_DECLARE_METATYPE(Flags)

namespace {

// Goes through the button with a mouse event instead of calling the dock widget, so the tests
// cover the connection between the two as well.
void clickTabButton(CDockWidget* dockWidget) {
    QTest::mouseClick(dockWidget->tabWidget()->closeButton(), Qt::LeftButton);
}

// True only if the widget and all its ancestors are shown. A dock widget behind another tab, or a
// tab in a hidden area, therefore counts as not shown.
bool shown(const QWidget* widget) {
    return widget->isVisible();
}

// The pixels of the title as the tab paints it: what differs from its
// background inside its contents, apart from its icon and close button.
struct PaintedTitle {
    // The smallest rectangle around all ink pixels, in the tab's coordinates. It stays null if
    // nothing differs from the background.
    QRect ink;
    QColor background;
    // The ink pixel that stands out most from the background: the text's
    // colour where a stroke covers it whole.
    QColor boldest;
};

// Sums the differences of the three colour channels, from 0 for equal colours to 765 between black
// and white. Yellow (255, 255, 0) and green (0, 255, 0) are 255 apart. Alpha plays no part.
int distance(const QColor& one, const QColor& other) {
    return qAbs(one.red() - other.red()) + qAbs(one.green() - other.green()) + qAbs(one.blue() - other.blue());
}

// Renders the tab into an image, takes pixel (2, 2) as the background and scans the contents for
// pixels that differ from it. Widget coordinates serve directly as image coordinates, so one
// widget unit has to be one image pixel.
PaintedTitle paintedTitle(CDockWidgetTab* tab) {
    const QImage image = tab->grab().toImage();
    PaintedTitle title{{}, image.pixelColor(2, 2), {}};
    QRegion children;
    // The grab paints the child widgets too, so their rectangles are collected here and skipped
    // below. Otherwise the icon and the close button would widen the ink and could supply the
    // boldest pixel.
    for (const QWidget* child : tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            children += child->geometry();
    }
    // Stays inside the contents margins, so that anything painted in them, such as a border, isn't
    // taken for text.
    const QRect inside = tab->contentsRect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == title.background || children.contains(QPoint(x, y)))
                continue;
            // Uniting a null rectangle with a pixel gives that pixel, so the first ink pixel
            // starts the rectangle and later ones stretch it.
            title.ink |= QRect(x, y, 1, 1);
            // The default colour is invalid, so the first ink pixel is taken whatever its
            // distance. After that only a strictly larger distance replaces it.
            if (!title.boldest.isValid() || distance(pixel, title.background) > distance(title.boldest, title.background))
                title.boldest = pixel;
        }
    }
    return title;
}

// Where a stroke covers a pixel whole (or nearly), it has the text's colour.
bool titlePaintedIn(CDockWidgetTab* tab, const QColor& colour) {
    // Smoothed text rarely reaches its exact colour, so a summed difference below 64 passes.
    // Against white, a pixel of (240, 240, 240) is 45 away and passes, while (230, 230, 230) is 75
    // away and doesn't.
    const QColor boldest = paintedTitle(tab).boldest;
    if (distance(boldest, colour) < 64)
        return true;
    // QVERIFY on the result would only report a false value, so the colour actually found goes to
    // the test log.
    qWarning() << "the title's boldest pixel is" << boldest.name() << "not" << colour.name();
    return false;
}

// How wide the ink of the text is, painted in the tab's font.
int inkWidth(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    // Leaves 10 pixels on each side and 2 above and below, because strokes may reach beyond the
    // text's advance width and would otherwise be cut off and measured too narrow.
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText() with a point takes the baseline, hence the ascent on top of the 2 pixels of
    // margin.
    painter.drawText(QPoint(10, 2 + metrics.ascent()), text);
    painter.end();
    // Both start outside the image from opposite ends, so the first ink pixel sets both. Ink from
    // column 12 to column 40 gives 40 - 12 + 1 = 29.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts every pixel that isn't pure white, so the faint edges of smoothed strokes
            // belong to the width, as they do in paintedTitle().
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return right - left + 1;
}

// The title as the tab paints it: of the whole title and each of its
// shortened forms, the one whose ink is as wide as the painted one.
QString shownTitle(CDockWidgetTab* tab) {
    const int painted = paintedTitle(tab).ink.width();
    const QString whole = tab->text();
    QString closest = whole;
    int closestGap = qAbs(inkWidth(whole, tab->font()) - painted);
    // Tries every shortened form from one character up to all but the last. "Search Results 5" has
    // 16 characters, which makes 15 candidates from "S…" to "Search Results …".
    for (qsizetype kept = 1; kept < whole.size(); ++kept) {
        const QString shortened = whole.left(kept) + QStringLiteral("\u2026");
        const int gap = qAbs(inkWidth(shortened, tab->font()) - painted);
        // A tie keeps the earlier candidate, so the whole title wins over a shortened one that
        // fits equally well.
        if (gap < closestGap) {
            closest = shortened;
            closestGap = gap;
        }
    }
    return closest;
}

// Not cut off by the title bar or anything around it.
bool whollyInView(const QWidget* widget) {
    return widget->isVisible() && widget->visibleRegion() == QRegion(widget->rect());
}

// Twelve tabs b0..b11 with long titles in an area of the given width beside "a".
void placeTwelveTabs(DockFixture& w, int width) {
    w.place(QStringLiteral("a C"));
    CDockAreaWidget* area = nullptr;
    for (int i = 0; i < 12; ++i) {
        CDockWidget* tab = w.panel(QStringLiteral("b%1").arg(i));
        tab->setWindowTitle(QStringLiteral("Search Results %1").arg(i));
        // In the first pass there is no area yet, so b0 makes one on the right. The area returned
        // is the target for the other eleven, which join it as tabs.
        area = w.manager->addDockWidget(area ? CenterDockWidgetArea : RightDockWidgetArea, tab, area);
    }
    auto* splitter = qobject_cast<QSplitter*>(area->parentWidget());
    // The two sizes add up to the splitter's width, so there is nothing left over to share out.
    // The splitter still honours minimum sizes, so the area can end up wider than asked.
    splitter->setSizes({splitter->width() - width, width});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Delivers the layout requests that the new sizes have posted, so that callers measure tabs
    // already in their final places.
    QCoreApplication::processEvents();
}

} // namespace

// QtTest runs each private slot as a test and, where a slot with the same name and "_data" exists,
// repeats the test once per row of it. Each test builds its own DockFixture, so no layout carries
// over from one test or row to the next.
class TestDockWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closing_data();
    void closing();
    void reopeningAfterClose();
    void stateSignalsOfEachChange_data();
    void stateSignalsOfEachChange();
    void reopeningWithoutArea();
    void closedAreaGivesWayToItsNeighbour();
    void buttonsByFlags_data();
    void buttonsByFlags();
    void tabsMenuListsAndSelects();
    void tabsMenuOpensOnFirstClick();
    void tabClickSelects();
    void tabSignalsFollowTheDockWidget();
    void narrowAreaKeepsTabsReadable();
    void scrollArrowsPointAlongTheTabs();
    void tabContextMenu_data();
    void tabContextMenu();
    void dragStartsPastTheDragDistance();
    void titleAndIconFollow();
    void tabSizeFollowsTitleAndFont_data();
    void tabSizeFollowsTitleAndFont();
    void contentFillsTheDockWidget_data();
    void contentFillsTheDockWidget();
    void focusHighlighting();
    void partsCarryObjectNames();
    void paintedTabFollowsState_data();
    void paintedTabFollowsState();
    void applicationStyleSheetFollowsTabState();
};

void TestDockWidget::closing_data() {
    QTest::addColumn<Flags>("flags");
    // A verb, followed by a dock widget's name where the verb needs one. closing() splits it at
    // the space and picks the action by the first word.
    QTest::addColumn<QString>("how");
    // The layout as describeTree() writes it: brackets hold the tabs of one area and a minus
    // follows a closed dock widget. "H([a b- c] [d])" has b closed beside its open neighbours a
    // and c, and d in an area to the right.
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("current");

    const Flags defaults = CDockManager::DefaultConfig;
    // clang-format off
    QTest::newRow("toggle action") << defaults << "action b" << "H([a b- c] [d])" << "c";
    // c is the current tab, so closing it hands the place to b. In the rows that close a or b, c
    // simply stays current.
    QTest::newRow("toggleView") << defaults << "toggle c" << "H([a b c-] [d])" << "b";
    QTest::newRow("tab close button") << defaults << "tab c" << "H([a b c-] [d])" << "b";
    // Tab a isn't current, and with the default flags only the current tab shows a close button,
    // so this row has to ask for one on every tab.
    QTest::newRow("close of every tab button") << (defaults | CDockManager::AllTabsHaveCloseButton) << "tab a"
        << "H([a- b c] [d])" << "c";
    QTest::newRow("area close button") << defaults << "area" << "H([a- b- c-] [d])" << "";
    // The same click as in the row before, but with the flag it closes only the current tab c and
    // leaves the area open with b in front.
    QTest::newRow("area close button closes tab") << (defaults | CDockManager::DockAreaCloseButtonClosesTab)
        << "area" << "H([a b c-] [d])" << "b";
    QTest::newRow("middle click") << (defaults | CDockManager::MiddleMouseButtonClosesTab) << "middle a"
        << "H([a- b c] [d])" << "c";
    // The counterpart of the row before: the same click without the flag must leave the layout
    // untouched.
    QTest::newRow("middle click without flag") << defaults << "middle a" << "H([a b c] [d])" << "c";
    // clang-format on
}

void TestDockWidget::closing() {
    QFETCH(Flags, flags);
    QFETCH(QString, how);
    QFETCH(QString, tree);
    QFETCH(QString, current);
    DockFixture w(flags);
    // a, b and c share one area, with c current as the last one placed, and d has an area to the
    // right. d stays open throughout, so the manager still has an open area when the other one
    // closes.
    w.place(QStringLiteral("a C; b C@a; c C@a; d R"));
    // Looked up before the close and used after it: closed dock widgets stay in their area, and
    // the area is hidden, not removed, once all of them are closed.
    CDockAreaWidget* area = w.dockWidget("a")->dockAreaWidget();
    const QStringList words = how.split(QLatin1Char(' '));
    CDockWidget* named = words.size() > 1 ? w.dockWidget(words.at(1)) : nullptr;
    // A QPointer turns null when its widget is deleted, so these show at the end whether any
    // content was lost. They are collected before the close, while every widget is sure to exist.
    QList<QPointer<QWidget>> contents;
    for (CDockWidget* dockWidget : area->dockWidgets())
        contents << dockWidget->widget();

    if (words.first() == "action")
        named->toggleViewAction()->trigger();
    else if (words.first() == "toggle")
        named->toggleView(false);
    else if (words.first() == "tab")
        clickTabButton(named);
    else if (words.first() == "area")
        QTest::mouseClick(area->titleBar()->closeButton(), Qt::LeftButton);
    else if (words.first() == "middle")
        QTest::mouseClick(named->tabWidget(), Qt::MiddleButton);

    QCOMPARE(describeTree(w.manager), tree);
    // An area with all its dock widgets closed has no current one. That gives an empty string,
    // which matches the empty column of the "area close button" row.
    QCOMPARE(area->currentDockWidget() ? area->currentDockWidget()->objectName() : QString(), current);
    QCOMPARE(shown(area), !current.isEmpty());
    // Keeps three views of one state in step for every dock widget of the area: the check mark of
    // its action, its tab and its content. Only the current one may show content, so a fully
    // closed area shows none.
    for (CDockWidget* dockWidget : area->dockWidgets()) {
        QCOMPARE(dockWidget->toggleViewAction()->isChecked(), !dockWidget->isClosed());
        QCOMPARE(shown(dockWidget->tabWidget()), !dockWidget->isClosed());
        QCOMPARE(shown(dockWidget), dockWidget == area->currentDockWidget());
    }
    // Closing never deletes.
    QCOMPARE(w.manager->dockWidgetsMap().size(), 4);
    for (const QPointer<QWidget>& content : std::as_const(contents))
        QVERIFY(content);
}

void TestDockWidget::reopeningAfterClose() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    CDockWidget* a = w.dockWidget("a");
    // The spies exist before the first change, so the counts below cover the close and the
    // reopening and nothing else.
    QSignalSpy toggled(a, &CDockWidget::viewToggled);
    QSignalSpy closed(a, &CDockWidget::closed);
    QSignalSpy opened(a, &CDockWidget::opened);
    a->toggleViewAction()->trigger();
    a->toggleViewAction()->trigger();
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);
    // Reopened where it was, and in front.
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a b] [c])"));
    // The layout string doesn't tell which tab is in front, so that is checked separately. b had
    // become current when a closed, so reopening has to bring a forward again.
    QCOMPARE(a->dockAreaWidget()->currentDockWidget(), a);
    QVERIFY(shown(a));
    // Toggling to the state it has already changes nothing.
    a->toggleView(true);
    QCOMPARE(toggled.count(), 2);
}

// Each dock widget reports the net effect of a change on it once, also
// when the change reaches it through a restore or an undo, and one that
// the change leaves as it was reports nothing.
void TestDockWidget::stateSignalsOfEachChange_data() {
    // The number that stateSignalsOfEachChange() compares in its chain of conditions. A new row
    // needs its own number there.
    QTest::addColumn<int>("change");
    // For each dock widget its name, the count of viewToggled and the count of topLevelChanged.
    // "a:2/0" means that a was closed and reopened without ever changing between docked and
    // floating.
    QTest::addColumn<QString>("expected");
    QTest::newRow("float an area") << 0 << QStringLiteral("a:0/1 b:0/1 c:0/0");
    // Undocking takes the whole area, so a and b are each reported once on the way out and once on
    // the way back, while c never moves.
    QTest::newRow("float and undo") << 1 << QStringLiteral("a:0/2 b:0/2 c:0/0");
    QTest::newRow("float, restore docked") << 2 << QStringLiteral("a:0/2 b:0/2 c:0/0");
    QTest::newRow("close, restore open") << 3 << QStringLiteral("a:2/0 b:0/0 c:0/0");
    QTest::newRow("close another area") << 4 << QStringLiteral("a:0/0 b:0/0 c:1/0");
    // Both leave the window together, but only a is pinned and so comes back. That makes two
    // changes for a and one for b, which stays floating.
    QTest::newRow("float, pin to a side bar") << 5 << QStringLiteral("a:0/2 b:0/1 c:0/0");
    QTest::newRow("pin, close pinned") << 6 << QStringLiteral("a:0/0 b:0/0 c:1/0");
    // The restored layout knows only a and b, so c ends up closed and reports that once. a and b
    // are where they were and stay silent.
    QTest::newRow("restore a layout without it") << 7 << QStringLiteral("a:0/0 b:0/0 c:1/0");
}

void TestDockWidget::stateSignalsOfEachChange() {
    QFETCH(int, change);
    QFETCH(QString, expected);
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    // Saved while all three are docked and open, so it is the state that the restoring rows go
    // back to.
    const QByteArray docked = w.manager->saveState();
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // A QSignalSpy can be neither copied nor moved, so the vectors hold pointers. Entry i belongs
    // to names[i] in both.
    std::vector<std::unique_ptr<QSignalSpy>> toggled;
    std::vector<std::unique_ptr<QSignalSpy>> topLevel;
    for (const QString& name : names) {
        toggled.push_back(std::make_unique<QSignalSpy>(w.dockWidget(name), &CDockWidget::viewToggled));
        topLevel.push_back(std::make_unique<QSignalSpy>(w.dockWidget(name), &CDockWidget::topLevelChanged));
    }
    CDockWidget* a = w.dockWidget("a");
    // The conditions overlap and run from top to bottom as the steps of one change. Row 2 floats
    // the area here and restores it further down, and row 5 floats it and then pins a.
    if (change <= 2 || change == 5)
        QTest::mouseClick(a->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);
    if (change == 1)
        w.manager->undoStack()->undo();
    if (change == 3)
        a->toggleView(false);
    if (change == 2 || change == 3)
        QVERIFY(w.manager->restoreState(docked));
    if (change == 4)
        w.dockWidget("c")->toggleView(false);
    if (change == 5)
        a->setAutoHide(true);
    // A second window with a manager of its own supplies a layout that has never heard of c. It
    // goes away at the end of the block, so only the saved bytes reach the manager under test.
    if (change == 7) {
        DockFixture other;
        other.place(QStringLiteral("a C; b C@a"));
        QVERIFY(w.manager->restoreState(other.manager->saveState()));
    }
    if (change == 6) {
        w.dockWidget("c")->setAutoHide(true);
        w.dockWidget("c")->toggleView(false);
    }
    QStringList reported;
    for (size_t i = 0; i < size_t(names.size()); ++i)
        reported.append(QStringLiteral("%1:%2/%3").arg(names.at(qsizetype(i))).arg(toggled[i]->count()).arg(topLevel[i]->count()));
    QCOMPARE(reported.join(u' '), expected);
}

void TestDockWidget::reopeningWithoutArea() {
    DockFixture w;
    CDockWidget* first = w.panel(QStringLiteral("first"));
    // Nowhere yet: reopening makes the first area.
    first->toggleViewAction()->trigger();
    QCOMPARE(describeTree(w.manager), QStringLiteral("[first]"));
    w.place(QStringLiteral("side R"));
    // With areas, it joins the last one as a tab.
    CDockWidget* second = w.panel(QStringLiteral("second"));
    // The last area is the one that "side" has just made on the right, so the result is "[side
    // second]" and "first" stays alone.
    second->toggleView(true);
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([first] [side second])"));
    QVERIFY(w.manager->dockWidgetsMap().contains("second"));
    QVERIFY(shown(second));

    // Without a manager there is nowhere to show it.
    CDockWidget loose(QStringLiteral("loose"));
    loose.toggleViewAction()->trigger();
    QVERIFY(loose.isClosed());
    // Triggering a checkable action flips its mark before anyone reacts. As the reopening comes to
    // nothing, the mark has to be taken back to match the closed state.
    QVERIFY(!loose.toggleViewAction()->isChecked());
}

void TestDockWidget::closedAreaGivesWayToItsNeighbour() {
    DockFixture w;
    // c goes below b, so the right side is a column of two areas. It can only give way as a whole
    // once both are closed.
    w.place(QStringLiteral("a C; b R; c B@b"));
    CDockAreaWidget* areaB = w.dockWidget("b")->dockAreaWidget();
    CDockAreaWidget* areaC = w.dockWidget("c")->dockAreaWidget();
    QSignalSpy areaToggled(areaB, &CDockAreaWidget::viewToggled);
    // Kept to compare with after reopening: the column should return at the width it had, not at a
    // fresh share of the window.
    const int widthBefore = areaB->width();
    w.dockWidget("b")->toggleView(false);
    w.dockWidget("c")->toggleView(false);
    // The whole right column is gone and the left area fills the window.
    QVERIFY(!shown(areaB));
    QVERIFY(!shown(areaC));
    QCOMPARE(w.dockWidget("a")->dockAreaWidget()->width(), w.manager->width());
    // The spy watches b's area alone, so closing c afterwards must not make that area report a
    // second time.
    QCOMPARE(areaToggled.count(), 1);
    // Hidden areas still count, so their closed dock widgets can be listed.
    QCOMPARE(w.manager->dockAreaCount(), 3);
    QCOMPARE(w.manager->openedDockAreas().size(), 1);

    w.dockWidget("b")->toggleView(true);
    QVERIFY(shown(areaB));
    QVERIFY(!shown(areaC));
    // c is still closed, so b alone takes the full height of the column that the two shared
    // before.
    QCOMPARE(areaB->height(), w.manager->height());
    // Allows one pixel for the rounding when the splitter shares out its width again.
    QVERIFY(qAbs(areaB->width() - widthBefore) <= 1);
}

void TestDockWidget::buttonsByFlags_data() {
    QTest::addColumn<Flags>("flags");
    // Object names of the buttons that should show, from left to right and separated by spaces.
    // Empty means that the title bar shows none of the four.
    QTest::addColumn<QString>("titleBarButtons");
    QTest::addColumn<QString>(
        "tabCloseButtons"); // one letter per tab: x shown, - hidden; the last is current

    using M = CDockManager;
    // clang-format off
    QTest::newRow("default") << Flags(M::DefaultConfig) << "tabsMenuButton dockAreaUndockButton dockAreaCloseButton"
        << "--x";
    QTest::newRow("none") << Flags() << "" << "---";
    QTest::newRow("every tab") << Flags(M::AllTabsHaveCloseButton) << "" << "xxx";
    QTest::newRow("tabs menu only") << Flags(M::DockAreaHasTabsMenuButton) << "tabsMenuButton" << "---";
    QTest::newRow("undock only") << Flags(M::DockAreaHasUndockButton) << "dockAreaUndockButton" << "---";
    QTest::newRow("close only") << Flags(M::DockAreaHasCloseButton) << "dockAreaCloseButton" << "---";
    QTest::newRow("with pin") << Flags(M::DefaultConfig | M::DockAreaHasAutoHideButton)
        << "tabsMenuButton dockAreaUndockButton dockAreaAutoHideButton dockAreaCloseButton" << "--x";
    QTest::newRow("pin only") << Flags(M::DockAreaHasAutoHideButton) << "dockAreaAutoHideButton" << "---";
    // What the toolbar demo sets up.
    QTest::newRow("toolbar demo") << Flags(0x1004C82B & ~(0x2 | 0x4000 | 0x8000)) << "" << "--x";
    // clang-format on
}

void TestDockWidget::buttonsByFlags() {
    QFETCH(Flags, flags);
    QFETCH(QString, titleBarButtons);
    QFETCH(QString, tabCloseButtons);
    DockFixture w(flags);
    w.place(QStringLiteral("a C; b C@a; c C@a"));
    CDockAreaTitleBar* titleBar = w.dockWidget("a")->dockAreaWidget()->titleBar();
    QStringList shownButtons;
    int left = -1;
    // Lists the four buttons in their expected order, so comparing each visible one with the
    // position of the one before checks presence and order in one pass. Hidden buttons are skipped
    // and leave the position as it was.
    for (QToolButton* button : {titleBar->tabsMenuButton(), titleBar->undockButton(),
                                titleBar->autoHideButton(), titleBar->closeButton()}) {
        if (!shown(button))
            continue;
        shownButtons << button->objectName();
        // In this order from left to right, after the tabs.
        QVERIFY2(button->x() > left, qPrintable(button->objectName()));
        left = button->x();
    }
    QCOMPARE(shownButtons.join(QLatin1Char(' ')), titleBarButtons);
    QString tabs;
    // Builds one letter per tab in the order a, b, c. c was placed last and is current, so a close
    // button on the active tab alone reads "--x".
    for (int i = 0; i < titleBar->tabCount(); ++i) {
        QAbstractButton* close = titleBar->tab(i)->closeButton();
        tabs += shown(close) ? QLatin1Char('x') : QLatin1Char('-');
        // At the tab's end, after its title.
        QVERIFY(!shown(close) || close->x() > paintedTitle(titleBar->tab(i)).ink.right());
    }
    QCOMPARE(tabs, tabCloseButtons);
    // The active tab's close button moves with the current tab.
    if (flags.testFlag(CDockManager::ActiveTabHasCloseButton)) {
        // Moves from the last tab to the first, so one button has to appear and another to
        // disappear.
        w.dockWidget("a")->dockAreaWidget()->setCurrentIndex(0);
        QVERIFY(shown(titleBar->tab(0)->closeButton()));
        QVERIFY(!shown(titleBar->tab(2)->closeButton()));
    }
}

void TestDockWidget::tabsMenuListsAndSelects() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c C@a"));
    // A closed dock widget keeps its place in the area but must not be offered in the menu, so
    // only a and c are expected.
    w.dockWidget("b")->toggleView(false);
    CDockAreaWidget* area = w.dockWidget("a")->dockAreaWidget();
    QMenu* menu = area->titleBar()->tabsMenu();
    QSignalSpy currentChanged(area, &CDockAreaWidget::currentChanged);

    // Emitting the signal fills the menu without popping it up. If the second round kept the old
    // entries, the list would be a, c, a, c instead of a, c.
    for (int showing = 0; showing < 2; ++showing) // rebuilt, never duplicated
        Q_EMIT menu->aboutToShow();
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    QCOMPARE(entries, QStringList({"a", "c*"}));

    // Triggers the entry as a user's choice would. c was current, so this is one real change and
    // currentChanged must come exactly once, with index 0 for a.
    menu->actions().first()->trigger();
    QCOMPARE(area->currentDockWidget(), w.dockWidget("a"));
    QCOMPARE(currentChanged.count(), 1);
    QCOMPARE(currentChanged.at(0).at(0).toInt(), 0);
    QVERIFY(shown(w.dockWidget("a")));
    QVERIFY(w.dockWidget("a")->tabWidget()->isActiveTab());
    // The dynamic property mirrors isActiveTab() so that style sheets can select on it, as
    // applicationStyleSheetFollowsTabState() does.
    QVERIFY(w.dockWidget("a")->tabWidget()->property("activeTab").toBool());
}

// The first press on the button, with no hover or focus before it, opens the
// menu filled.
void TestDockWidget::tabsMenuOpensOnFirstClick() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a"));
    QStringList entries;
    // Queued before the click, because the timer can only fire in the event loop that runs while
    // the menu is open. It notes the entries and closes the popup so that the click can return. If
    // no menu opens, the list stays empty and the comparison fails.
    QTimer::singleShot(0, &w.window, [&entries] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            entries << popup->objectName();
            for (QAction* action : popup->actions())
                entries << action->text();
            popup->close();
        }
    });
    QTest::mouseClick(w.dockWidget("a")->dockAreaWidget()->titleBar()->tabsMenuButton(), Qt::LeftButton);
    QCOMPARE(entries, QStringList({"tabsMenu", "a", "b"}));
}

void TestDockWidget::tabClickSelects() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a"));
    CDockWidget* a = w.dockWidget("a");
    // b was placed last and is current, so this click has to change something.
    QTest::mouseClick(a->tabWidget(), Qt::LeftButton);
    QCOMPARE(a->dockAreaWidget()->currentDockWidget(), a);
    QVERIFY(shown(a));
    QVERIFY(!shown(w.dockWidget("b")));
    QVERIFY(!w.dockWidget("b")->tabWidget()->isActiveTab());
}

// A tab's signals still tell observers of a click, a double click and a
// close, once its dock widget has done what they ask.
void TestDockWidget::tabSignalsFollowTheDockWidget() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    CDockWidget* a = w.dockWidget("a");
    CDockWidgetTab* tab = a->tabWidget();
    // Each handler writes down the dock widget's state at the moment the signal arrives. If a
    // signal came before the dock widget had acted, the text would show the old state, such as
    // "floating 0".
    QStringList heard;
    connect(tab, &CDockWidgetTab::clicked, &w.window, [&] {
        heard << QStringLiteral("clicked, current %1").arg(a->dockAreaWidget()->currentDockWidget()->objectName());
    });
    connect(tab, &CDockWidgetTab::doubleClicked, &w.window,
            [&] { heard << QStringLiteral("double clicked, floating %1").arg(a->isFloating()); });
    connect(tab, &CDockWidgetTab::closeRequested, &w.window,
            [&] { heard << QStringLiteral("close requested, closed %1").arg(a->isClosed()); });

    QTest::mouseClick(tab, Qt::LeftButton);
    QTest::mouseDClick(tab, Qt::LeftButton);
    // Such a press would add "clicked, current a" a second time. Removing duplicates gives the
    // same list either way.
    heard.removeDuplicates(); // a double click may begin with a press of its own
    // a floats by now, so this closes it in its floating window and not in the area where it
    // started.
    QTest::mouseClick(a->tabWidget()->closeButton(), Qt::LeftButton);
    QCOMPARE(heard, QStringList({"clicked, current a", "double clicked, floating 1", "close requested, closed 1"}));
}

void TestDockWidget::narrowAreaKeepsTabsReadable() {
    DockFixture w;
    placeTwelveTabs(w, 260);
    CDockAreaWidget* area = w.dockWidget("b0")->dockAreaWidget();
    CDockAreaTitleBar* titleBar = area->titleBar();
    // The fixture asks for 260. The margin up to 300 leaves room for minimum sizes but still keeps
    // the area far too narrow for twelve titles.
    QVERIFY(area->width() <= 300);
    // The current tab shows whole, wherever it is; the others at least the
    // start of their titles.
    for (int current : {11, 0, 5}) {
        // Goes to the last tab, back to the first and then to the middle, so the strip has to
        // scroll both ways. Tab 5 stays current, and the checks further down rely on that.
        area->setCurrentIndex(current);
        CDockWidgetTab* tab = titleBar->tab(current);
        // Tried repeatedly, since scrolling and shortening may only settle once the event loop has
        // run.
        QTRY_VERIFY(whollyInView(tab) && shownTitle(tab) == tab->text());
        for (int i = 0; i < titleBar->tabCount(); ++i)
            QVERIFY2(shownTitle(titleBar->tab(i)).startsWith(QStringLiteral("Sea")),
                     qPrintable(shownTitle(titleBar->tab(i))));
    }
    Q_EMIT titleBar->tabsMenu()->aboutToShow();
    QCOMPARE(titleBar->tabsMenu()->actions().size(), 12);

    // A tab the keyboard reaches comes into view; when the keyboard moves
    // on, the current one is back.
    w.window.activateWindow();
    // A widget receives the keyboard focus only in an active window, so the focus changes below
    // would have no effect without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    titleBar->tab(11)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(whollyInView(titleBar->tab(11)));
    QVERIFY(!whollyInView(titleBar->tab(5)));
    titleBar->closeButton()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(whollyInView(titleBar->tab(5)));

    // The arrows step through the rest, one tab at a time.
    auto* forward = titleBar->findChild<QToolButton*>(QStringLiteral("tabsScrollForwardButton"));
    auto* back = titleBar->findChild<QToolButton*>(QStringLiteral("tabsScrollBackButton"));
    QVERIFY(forward->isVisible() && back->isVisible());
    // The limit of 12 ends the loop even if the button never disables itself. At one tab per
    // click, twelve tabs can't need more steps.
    for (int i = 0; i < 12 && forward->isEnabled(); ++i)
        QTest::mouseClick(forward, Qt::LeftButton);
    QVERIFY(!forward->isEnabled());
    QVERIFY(whollyInView(titleBar->tab(11)));
    QVERIFY(!whollyInView(titleBar->tab(0)));
    for (int i = 0; i < 12 && back->isEnabled(); ++i)
        QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(!back->isEnabled());
    QVERIFY(whollyInView(titleBar->tab(0)));

    // The wheel over the tabs runs along them too.
    const int firstAt = titleBar->tab(0)->mapTo(titleBar, QPoint(0, 0)).x();
    CDockWidgetTab* under = titleBar->tab(0);
    // A wheel notch counts as 120, so -240 is two notches towards the user. Tab 0 was just brought
    // fully into view, and rolling on has to move it to the left.
    QWheelEvent wheel(QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    QVERIFY(titleBar->tab(0)->mapTo(titleBar, QPoint(0, 0)).x() < firstAt);

    // Wide enough again, every tab shows and the arrows go.
    auto* splitter = qobject_cast<QSplitter*>(area->parentWidget());
    splitter->setSizes({100, splitter->width() - 100});
    // The arrows go only after the layout has found that all tabs fit, so this is tried until it
    // happens. The tabs are checked after that.
    QTRY_VERIFY(!forward->isVisible());
    for (int i = 0; i < titleBar->tabCount(); ++i)
        QVERIFY(whollyInView(titleBar->tab(i)));
}

// Towards the first tab and towards the last, in either direction, whichever
// window painted its arrows first: every button draws from one rendering.
void TestDockWidget::scrollArrowsPointAlongTheTabs() {
    // For each direction the back arrow and then the forward arrow. The images outlive the window
    // they came from, so the two directions can be compared after the loop.
    std::map<Qt::LayoutDirection, std::pair<QImage, QImage>> arrows;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        DockFixture w;
        w.window.setLayoutDirection(direction);
        placeTwelveTabs(w, 260);
        CDockAreaTitleBar* titleBar = w.dockWidget("b0")->dockAreaWidget()->titleBar();
        const auto image = [titleBar](const char* name) {
            auto* button = titleBar->findChild<QToolButton*>(QLatin1String(name));
            // Asks for the normal look at a fixed size, so an arrow disabled at the end of the
            // strip doesn't differ for that reason. A button that isn't found gives a null image,
            // which the check in the loop rejects.
            return button ? button->icon().pixmap(QSize(14, 14), QIcon::Normal).toImage() : QImage();
        };
        arrows[direction] = {image("tabsScrollBackButton"), image("tabsScrollForwardButton")};
        // If both arrows looked the same, the crosswise comparisons below would pass without
        // proving anything about direction.
        QVERIFY(!arrows[direction].first.isNull() && arrows[direction].first != arrows[direction].second);
    }
    // From right to left the first tab is at the right end, so "back" points the way that
    // "forward" points from left to right, and the other way round.
    QCOMPARE(arrows[Qt::RightToLeft].first, arrows[Qt::LeftToRight].second);
    QCOMPARE(arrows[Qt::RightToLeft].second, arrows[Qt::LeftToRight].first);
}

void TestDockWidget::tabContextMenu_data() {
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QString>("tab");
    // The text of the menu entry to choose. Empty means that the menu is dismissed, which has to
    // leave the layout as it was.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("floating");
    QTest::addColumn<QString>("autoHidden");

    const Flags defaults = CDockManager::DefaultConfig;
    const Flags pins = defaults | CDockManager::DockAreaHasAutoHideButton;
    // clang-format off
    QTest::newRow("close") << defaults << "a" << "Close" << "H([a- b c] [d])" << "" << "";
    // "Others" means the other tabs of the same area: a and c close, while d in its own area stays
    // open.
    QTest::newRow("close others") << defaults << "b" << "Close Others" << "H([a- b c-] [d])" << "" << "";
    QTest::newRow("float") << defaults << "c" << "Float" << "H([a b] [d])" << "{[c]}" << "";
    QTest::newRow("dismissed") << defaults << "a" << "" << "H([a b c] [d])" << "" << "";
    // Not the current tab: the one clicked goes, to the edge nearest its area.
    QTest::newRow("auto-hide") << pins << "a" << "Auto-Hide" << "H([b c] [d])" << "" << "a";
    QTest::newRow("with pins, dismissed") << pins << "a" << "" << "H([a b c] [d])" << "" << "";
    // clang-format on
}

void TestDockWidget::tabContextMenu() {
    QFETCH(Flags, flags);
    QFETCH(QString, tab);
    QFETCH(QString, choice);
    QFETCH(QString, tree);
    QFETCH(QString, floating);
    QFETCH(QString, autoHidden);
    DockFixture w(flags);
    w.place(QStringLiteral("a C; b C@a; c C@a; d R"));
    // Returns the entries that the menu offered and carries out the choice, so both the menu and
    // its effect can be checked from one click.
    const QStringList entries = chooseFromContextMenu(w.dockWidget(tab)->tabWidget(), choice);
    const QStringList offered = flags.testFlag(CDockManager::DockAreaHasAutoHideButton)
                                    ? QStringList({"Float", "Auto-Hide", "Close", "Close Others"})
                                    : QStringList({"Float", "Close", "Close Others"});
    QCOMPARE(entries, offered);
    QCOMPARE(describeTree(w.manager), tree);
    QCOMPARE(LayoutDescription::describeFloating(w.manager), floating);
    for (CDockWidget* dockWidget : w.manager->dockWidgetsMap()) {
        // Rows that pin nothing leave the name empty, and no dock widget here has an empty name,
        // so all of them must then be unpinned.
        QCOMPARE(dockWidget->isAutoHide(), dockWidget->objectName() == autoHidden);
        if (dockWidget->isAutoHide())
            QCOMPARE(dockWidget->autoHideLocation(), SideBarLocation::Left);
    }
}

void TestDockWidget::dragStartsPastTheDragDistance() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a"));
    CDockWidgetTab* tab = w.dockWidget("a")->tabWidget();
    CDockAreaTitleBar* titleBar = tab->dockAreaWidget()->titleBar();
    QSignalSpy tabDrag(tab, &CDockWidgetTab::dragStartRequested);
    QSignalSpy barDrag(titleBar, &CDockAreaTitleBar::dragStartRequested);
    const int distance = QApplication::startDragDistance();
    tab->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("a")); // as the press will
    // Taken only after a has been made current. The press on the tab selects a anyway, and with b
    // current here the comparison at the end would find a difference that has nothing to do with
    // dragging.
    const QByteArray before = w.manager->saveState();

    // A tab leaves its bar downwards; the title bar is dragged sideways.
    const QList<QPair<QWidget*, QPoint>> drags{{tab, QPoint(0, 1)}, {titleBar, QPoint(1, 0)}};
    for (const auto& [source, direction] : drags) {
        MouseDrag drag;
        drag.press(source, QPoint(source->width() - 5, source->height() / 2));
        // Half the distance, 5 pixels if the platform's is 10, must not start a drag yet.
        drag.moveBy(direction * (distance / 2));
        // The spies are never cleared. While the tab is dragged the total must still be 0, and
        // while the title bar is dragged it holds the one drag from the tab.
        QCOMPARE(tabDrag.count() + barDrag.count(), source == tab ? 0 : 1);
        // Adding the source's own height makes sure that the pointer leaves the bar as well as
        // passing the drag distance. With a height of 24 and a distance of 10 that is 35 pixels.
        drag.moveBy(direction * (source->height() + distance + 1));
        drag.moveBy(direction * (source->height() + distance + 9)); // once per press
        // Escape before the release: the drag ends and nothing changes.
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
        drag.release();
    }
    QCOMPARE(tabDrag.count(), 1);
    QCOMPARE(barDrag.count(), 1);
    // The signal carries the global point where the button was pressed, not the point where the
    // pointer passed the distance. The tab can still be mapped here because the cancelled drag
    // left it in place.
    QCOMPARE(tabDrag.at(0).at(0).toPoint(), tab->mapToGlobal(QPoint(tab->width() - 5, tab->height() / 2)));
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(w.manager->saveState(), before);
}

void TestDockWidget::titleAndIconFollow() {
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockWidget* a = w.dockWidget("a");
    QSignalSpy titleChanged(a, &CDockWidget::titleChanged);
    // One call has to reach the tab's text, the menu action's text and the signal, while the
    // object name stays untouched.
    a->setWindowTitle(QStringLiteral("Renamed"));
    QCOMPARE(titleChanged.count(), 1);
    QCOMPARE(a->tabWidget()->text(), QStringLiteral("Renamed"));
    QCOMPARE(a->toggleViewAction()->text(), QStringLiteral("Renamed"));
    QCOMPARE(a->objectName(), QStringLiteral("a")); // the name stays the key

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    a->setIcon(QIcon(pixmap));
    QVERIFY(!a->icon().isNull());
    QVERIFY(!a->toggleViewAction()->icon().isNull());
    // The tab shows the icon ahead of its title, and no space for one without.
    const auto* icon = a->tabWidget()->findChild<QLabel*>(QStringLiteral("dockWidgetTabIcon"));
    QVERIFY(icon && icon->isVisible() && !icon->pixmap().isNull());
    // The icon is a child widget, which paintedTitle() leaves out, so the left edge of the ink is
    // that of the text. The label only gets its place when the layout runs, hence the retries.
    QTRY_VERIFY(icon->geometry().right() < paintedTitle(a->tabWidget()).ink.left());
    QCOMPARE(shownTitle(a->tabWidget()), QStringLiteral("Renamed"));
    a->setIcon(QIcon());
    QVERIFY(icon->isHidden());
}

// A tab measures its title once; what changes the title's extent must
// reach the size the tab asks for.
void TestDockWidget::tabSizeFollowsTitleAndFont_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("longer title") << QStringLiteral("title");
    QTest::newRow("larger font") << QStringLiteral("font");
    QTest::newRow("style sheet font") << QStringLiteral("sheet");
}

void TestDockWidget::tabSizeFollowsTitleAndFont() {
    QFETCH(QString, change);
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a"));
    CDockWidgetTab* tab = w.dockWidget("a")->tabWidget();
    // Waits until the tab has been shown, so that the sizes noted next already include its final
    // font and style.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QSize before = tab->sizeHint();
    const int leastBefore = tab->minimumSizeHint().width();
    if (change == QLatin1String("title")) {
        w.dockWidget("a")->setWindowTitle(QStringLiteral("a title a good deal longer than it was"));
    } else if (change == QLatin1String("font")) {
        QFont font = tab->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        tab->setFont(font);
    } else {
        // Style sheets write the "::" of a C++ scope as "--", so this selects the tab class in its
        // namespace. It changes the font without any call to setFont().
        w.window.setStyleSheet(QStringLiteral("mvx--CDockWidgetTab { font-size: 40px; }"));
    }
    // Read straight after the change, without returning to the event loop, so the stored
    // measurement must already have been dropped by then.
    QVERIFY(tab->sizeHint().width() > before.width());
    // A longer title makes the tab wider but not taller, so only the two font changes have to add
    // height.
    if (change != QLatin1String("title"))
        QVERIFY(tab->sizeHint().height() > before.height());
    QVERIFY(tab->minimumSizeHint().width() >= leastBefore);
}

void TestDockWidget::contentFillsTheDockWidget_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("scroll area when squeezed") << int(CDockWidget::AutoScrollArea);
    QTest::newRow("scroll area") << int(CDockWidget::ForceScrollArea);
    QTest::newRow("no scroll area") << int(CDockWidget::ForceNoScrollArea);
}

// The content, or its scroll area, fills the dock widget as it is resized,
// and what it asks for reaches the layouts around.
void TestDockWidget::contentFillsTheDockWidget() {
    QFETCH(int, mode);
    DockFixture w;
    w.place(QStringLiteral("b C"));
    CDockWidget* a = w.manager->createDockWidget(QStringLiteral("a"));
    auto* label = new QLabel(QStringLiteral("short"));
    a->setWidget(label, CDockWidget::eInsertMode(mode));
    w.manager->addDockWidget(RightDockWidgetArea, a);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Without a scroll area the label sits directly in the dock widget. With one, its parent is
    // the viewport and the scroll area is one step further up.
    const QWidget* filling = label->parentWidget() == a ? label : label->parentWidget()->parentWidget();
    QCOMPARE(filling->geometry(), a->contentsRect());

    auto* splitter = qobject_cast<QSplitter*>(a->dockAreaWidget()->parentWidget());
    splitter->setSizes({splitter->width() - 150, 150});
    QTRY_COMPARE(filling->geometry(), a->contentsRect());
    // The splitter was asked for 150 pixels. The few pixels of slack keep the test from depending
    // on exact frame widths.
    QVERIFY(a->width() < 160);

    // A scroll area keeps the size its content first asked for.
    if (filling != label)
        return;
    const int wideBefore = a->dockAreaWidget()->sizeHint().width();
    label->setText(QStringLiteral("a good deal longer than it was"));
    // A changed size hint travels upwards through posted layout requests, so the area's own hint
    // follows only after events have been processed.
    QTRY_VERIFY(a->dockAreaWidget()->sizeHint().width() > wideBefore);
}

void TestDockWidget::focusHighlighting() {
    DockFixture w(CDockManager::DefaultConfig | CDockManager::FocusHighlighting);
    CDockWidget* a = w.manager->createDockWidget(QStringLiteral("a"));
    auto* edit = new QLineEdit;
    a->setWidget(edit);
    w.manager->addDockWidget(CenterDockWidgetArea, a);
    CDockWidget* b = w.manager->createDockWidget(QStringLiteral("b"));
    auto* otherEdit = new QLineEdit;
    b->setWidget(otherEdit);
    w.manager->addDockWidget(RightDockWidgetArea, b);
    w.window.activateWindow();
    // edit->setFocus() gives the keyboard focus only in an active window, and the highlighting
    // follows that focus.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    edit->setFocus();
    QTRY_VERIFY(a->tabWidget()->isFocused());
    QVERIFY(a->dockAreaWidget()->property("focused").toBool());
    QVERIFY(!b->dockAreaWidget()->property("focused").toBool());

    otherEdit->setFocus();
    QTRY_VERIFY(b->tabWidget()->isFocused());
    QVERIFY(!a->tabWidget()->isFocused());

    // A click on a tab moves the focus, and the mark, to its content.
    QTest::mouseClick(a->tabWidget(), Qt::LeftButton);
    QTRY_VERIFY(a->tabWidget()->isFocused());
    QVERIFY(edit->hasFocus());
    // Moves the focus away once more, to check that a mark set by a click on a tab is cleared just
    // like one set by the content's own focus.
    otherEdit->setFocus();
    QTRY_VERIFY(b->tabWidget()->isFocused());
    QVERIFY(!a->tabWidget()->isFocused());
    QVERIFY(!a->dockAreaWidget()->property("focused").toBool());
    QVERIFY(b->dockAreaWidget()->property("focused").toBool());
}

void TestDockWidget::partsCarryObjectNames() {
    DockFixture w;
    w.place(QStringLiteral("a C"));
    for (const char* name : {"dockAreaTitleBar", "dockWidgetTab", "tabsMenuButton", "dockAreaUndockButton",
                             "dockAreaCloseButton", "tabCloseButton", "dockAreaWidget", "dockSplitter"}) {
        // The splitter comes last in the list, so the other names are looked up with a single
        // area. b adds the second area, and with it something to split, just before the search.
        if (QByteArray(name) == "dockSplitter")
            w.place(QStringLiteral("b R"));
        QVERIFY2(w.manager->findChild<QWidget*>(QLatin1String(name)), name);
    }
    // The library paints its look itself: nothing restyles the content.
    QVERIFY(w.manager->styleSheet().isEmpty());
    // The default sheet is there for whoever asks for it, although the manager doesn't carry it
    // itself.
    QVERIFY(!CDockManager::defaultStyleSheet().isEmpty());
}

namespace {

// A corner pixel of the tab, clear of its text, border and buttons.
QColor tabBackground(CDockWidgetTab* tab) {
    return tab->grab().toImage().pixelColor(2, 2);
}

} // namespace

void TestDockWidget::paintedTabFollowsState_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("focused");
    // Palette roles travel through the table as plain integers and are cast back to
    // QPalette::ColorRole where the colours are looked up.
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("textRole");

    QTest::newRow("inactive") << "a" << false << int(QPalette::Window) << int(QPalette::WindowText);
    QTest::newRow("active") << "b" << false << int(QPalette::Base) << int(QPalette::WindowText);
    // Only b can be the focused tab, because the test puts the line edit that takes the focus into
    // b.
    QTest::newRow("active and focused") << "b" << true << int(QPalette::Highlight) << int(QPalette::HighlightedText);
}

void TestDockWidget::paintedTabFollowsState() {
    QFETCH(QString, tab);
    QFETCH(bool, focused);
    QFETCH(int, role);
    QFETCH(int, textRole);
    DockFixture w(CDockManager::DefaultConfig | CDockManager::FocusHighlighting);
    w.place(QStringLiteral("a C; b C@a"));
    auto* edit = new QLineEdit;
    w.dockWidget("b")->setWidget(edit);
    if (focused) {
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        edit->setFocus();
        QTRY_VERIFY(w.dockWidget("b")->tabWidget()->isFocused());
    }
    CDockWidgetTab* painted = w.dockWidget(tab)->tabWidget();
    // Compared with the tab's own palette and not with fixed colours, so the test holds whatever
    // colours the desktop uses.
    QCOMPARE(tabBackground(painted), painted->palette().color(QPalette::ColorRole(role)));
    // The title in the colour that reads on that background.
    QVERIFY(titlePaintedIn(painted, painted->palette().color(QPalette::ColorRole(textRole))));
}

void TestDockWidget::applicationStyleSheetFollowsTabState() {
    DockFixture w;
    // The title takes the sheet's colour of the tab in its state.
    w.window.setStyleSheet(
        QStringLiteral("mvx--CDockWidgetTab { background: rgb(0, 0, 255); color: rgb(255, 255, 0); }"
                       "mvx--CDockWidgetTab[activeTab=\"true\"] { background: rgb(255, 0, 0); color: rgb(0, 255, 0); }"));
    // Placed after the sheet is set on the window, so the tabs are styled by it from the start.
    w.place(QStringLiteral("a C; b C@a"));
    CDockWidgetTab* a = w.dockWidget("a")->tabWidget();
    CDockWidgetTab* b = w.dockWidget("b")->tabWidget();
    // The two title colours are 255 apart by distance(), well above the tolerance of 64 in
    // titlePaintedIn(), so one can't pass for the other.
    const QColor yellow(255, 255, 0);
    const QColor green(0, 255, 0);
    QCOMPARE(tabBackground(b), QColor(255, 0, 0));
    QCOMPARE(tabBackground(a), QColor(0, 0, 255));
    QVERIFY(titlePaintedIn(b, green));
    QVERIFY(titlePaintedIn(a, yellow));

    // Qt doesn't evaluate a property selector again just because the property changes; the
    // widget's style has to be refreshed. Swapping the current tab therefore checks that both the
    // tab gaining the state and the one losing it are restyled.
    w.dockWidget("a")->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("a"));
    QCOMPARE(tabBackground(a), QColor(255, 0, 0));
    QCOMPARE(tabBackground(b), QColor(0, 0, 255));
    QVERIFY(titlePaintedIn(a, green));
    QVERIFY(titlePaintedIn(b, yellow));
}

// Supplies a main() that creates the application and runs the slots of the class. The .moc file
// included after it is needed because a class with Q_OBJECT is defined in a source file here, not
// in a header.
QTEST_MAIN(TestDockWidget)
#include "tst_dockwidget.moc"
