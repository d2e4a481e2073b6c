// What a dock widget lets the user do (closable, floatable, movable), the
// manager's record of the focused dock widget, and the meta-object names
// and properties of the public types.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

using Flags = CDockManager::ConfigFlags;
using Features = CDockWidget::DockWidgetFeatures;
// Lays out dock widgets in a DockFixture, acts on them as a user or an application would, and
// compares the result as text. In those strings square brackets hold the tabs of one area, H and V
// mark a horizontal or vertical split, braces a floating window, and a trailing minus a closed
// dock widget. A function ending in _data fills a table, and its namesake runs once for each row.
// The feature tests take one feature from one dock widget and try the gestures that need it; the
// focus and property tests rely on signal spies and QVariant. Flags and Features are declared as
// metatypes because they travel in both.
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(Features)

namespace {

// The set a dock widget starts with, as featureChangesShowAtOnce() checks. The tests mask a single
// flag out of it, so a refused gesture can be put down to that flag.
constexpr Features All = CDockWidget::AllDockWidgetFeatures;

// Gives a global point 200 pixels beyond the window's right edge and 80 below its top: for a
// window 800 wide, local (1000, 80). A drag released there has left the window, so it cannot end
// as a drop on one of its areas.
QPoint outsideOf(const QWidget* window) {
    return window->mapToGlobal(QPoint(window->width() + 200, 80));
}

// The dock widget of that name, given these features and made current.
CDockWidget* currentWithFeatures(const DockFixture& w, const QString& name, Features features) {
    CDockWidget* dockWidget = w.dockWidget(name);
    dockWidget->setFeatures(features);
    // With DockAreaCloseButtonClosesTab the area's close button acts on the tab in front, so the
    // dock widget under test has to be that tab.
    dockWidget->dockAreaWidget()->setCurrentDockWidget(dockWidget);
    return dockWidget;
}

} // namespace

// Each slot builds its own layout, so no test depends on what another left behind and the order of
// the slots does not matter.
class TestFeatures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closable_data();
    void closable();
    void notClosableKeepsItsFloatingWindow();
    void floatable_data();
    void floatable();
    void movable_data();
    void movable();
    void featureChangesShowAtOnce();
    void focusedDockWidget();
    void areaNamesInTheMetaObject_data();
    void areaNamesInTheMetaObject();
    void properties();
};

// Five ways of closing, each run with b closable and again with b not closable. Within a pair the
// expected trees differ in b's minus alone: a and c fare the same whether or not b may close.
void TestFeatures::closable_data() {
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<Features>("features"); // of b, the current tab
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("tree");

    const Flags defaults = CDockManager::DefaultConfig;
    const Features notClosable = All & ~CDockWidget::DockWidgetClosable;
    const Flags middle = defaults | CDockManager::MiddleMouseButtonClosesTab;
    const Flags closesTab = defaults | CDockManager::DockAreaCloseButtonClosesTab;
    // clang-format off
    QTest::newRow("area button") << defaults << All << "area" << "H([a- b- c-] [d])";
    QTest::newRow("area button, b kept") << defaults << notClosable << "area" << "H([a- b c-] [d])";
    // With this flag the button closes the current tab instead of the whole area, so a and c stay
    // open here, whereas the plain "area button" row closes all three.
    QTest::newRow("area button closes tab") << closesTab << All << "area" << "H([a b- c] [d])";
    QTest::newRow("area button closes tab, b kept") << closesTab << notClosable << "area" << "H([a b c] [d])";
    QTest::newRow("middle click") << middle << All << "middle" << "H([a b- c] [d])";
    QTest::newRow("middle click, b kept") << middle << notClosable << "middle" << "H([a b c] [d])";
    QTest::newRow("menu Close") << defaults << All << "menu Close" << "H([a b- c] [d])";
    QTest::newRow("menu Close, b kept") << defaults << notClosable << "menu Close" << "H([a b c] [d])";
    // The menu is opened on c's tab, so the others are a and b; c stays, and d is untouched
    // because it sits in another area.
    QTest::newRow("menu Close Others") << defaults << All << "others" << "H([a- b- c] [d])";
    QTest::newRow("menu Close Others, b kept") << defaults << notClosable << "others" << "H([a- b c] [d])";
    // clang-format on
}

// Places a, b and c as tabs of one area with d beside it, closes by the way named in the row and
// compares the tree. The buttons and menu entries are checked before they are used, so a row fails
// early if the feature does not show in them.
void TestFeatures::closable() {
    QFETCH(Flags, flags);
    QFETCH(Features, features);
    QFETCH(QString, how);
    QFETCH(QString, tree);
    DockFixture w(flags);
    w.place(QStringLiteral("a C; b C@a; c C@a; d R"));
    CDockWidget* b = currentWithFeatures(w, "b", features);
    CDockAreaWidget* area = b->dockAreaWidget();
    const bool closable = features.testFlag(CDockWidget::DockWidgetClosable);
    // On the tab the feature decides whether the close button is shown at all; the area's button
    // below stays in place and is disabled instead.
    QCOMPARE(b->tabWidget()->closeButton()->isVisible(), closable);

    if (how == "area") {
        QToolButton* button = area->titleBar()->closeButton();
        // Only when the button would close nothing at all is it disabled.
        QCOMPARE(button->isEnabled(), closable || !flags.testFlag(CDockManager::DockAreaCloseButtonClosesTab));
        // In the row where the button is disabled the click is still sent, and the unchanged tree
        // "H([a b c] [d])" shows that it had no effect.
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == "middle") {
        QTest::mouseClick(b->tabWidget(), Qt::MiddleButton);
    } else if (how == "menu Close") {
        // The list that comes back is used as the entries that were enabled: "Close" has to be in
        // it exactly when b is closable.
        const QStringList enabled = chooseFromContextMenu(b->tabWidget(), QStringLiteral("Close"));
        QCOMPARE(enabled.contains(QStringLiteral("Close")), closable);
    } else if (how == "others") {
        chooseFromContextMenu(w.dockWidget("c")->tabWidget(), QStringLiteral("Close Others"));
    }
    // Must come before the toggleView() call below, which closes b in each row and would hide
    // whether the gesture had spared it.
    QCOMPARE(describeTree(w.manager), tree);
    // The application's own call is not limited.
    b->toggleView(false);
    // The rows in which b was kept are the ones that prove something here: b is still open until
    // toggleView(false) closes it in spite of the missing feature.
    QVERIFY(b->isClosed());
}

// One dock widget that may not close holds the whole window open. The close request still closes
// its neighbour a, so the window is left with "{[a- b]}" rather than being refused as a whole.
void TestFeatures::notClosableKeepsItsFloatingWindow() {
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R"));
    w.dockWidget("b")->setFeatures(All & ~CDockWidget::DockWidgetClosable);
    w.dockWidget("a")->dockAreaWidget()->setFloating();
    CFloatingDockContainer* window = w.manager->floatingWidgets().first();
    QVERIFY(window->isVisible());
    // QWidget::close() returns false when the close event was ignored, which is how a caller
    // learns that the window stayed.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[a- b]}"));
    // Once it may close, the window goes with it.
    w.dockWidget("b")->setFeatures(All);
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The window is hidden but still listed by the manager, with both dock widgets in it marked as
    // closed.
    QCOMPARE(describeFloating(w.manager), QStringLiteral("{[a- b-]}"));
}

// Builds two rows for each way from three lists matched by index, so a new way needs an entry at
// the same place in all three. Ways that act on the title bar float the whole area, "{[b c]}";
// those that act on b alone give "{[b]}".
void TestFeatures::floatable_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("floatable"); // b's feature
    QTest::addColumn<QString>("floating");

    const QStringList ways{"undock button", "tab double click", "title bar double click", "menu Float",
                           "setFloating", "tab dragged out", "area dragged out", "dropped on a floating window"};
    const QStringList floated{"{[b c]}", "{[b]}", "{[b c]}", "{[b]}", "{[b]}", "{[b]}", "{[b c]}", "{[e b]}"};
    // Nothing floats when b may not, except in the last way: there the test floats e itself as the
    // drop target, so "{[e]}" remains without b.
    const QStringList kept{"", "", "", "", "", "", "", "{[e]}"};
    for (int i = 0; i < ways.size(); ++i) {
        QTest::addRow("%s", qPrintable(ways.at(i))) << ways.at(i) << true << floated.at(i);
        QTest::addRow("%s, not floatable", qPrintable(ways.at(i))) << ways.at(i) << false << kept.at(i);
    }
}

// Puts b and c in one area beside a, with b current, and tries one way of floating. When b lacks
// the feature, the ways that would move the whole area must fail too, although c could float by
// itself.
void TestFeatures::floatable() {
    QFETCH(QString, how);
    QFETCH(bool, floatable);
    QFETCH(QString, floating);
    if (how == QLatin1String("dropped on a floating window") && compositorOwnsWindows())
        QSKIP("on Wayland a drag into another window is the compositor's drag and drop, which synthetic mouse events cannot drive");
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    CDockWidget* b = currentWithFeatures(w, "b", floatable ? All : All & ~CDockWidget::DockWidgetFloatable);
    CDockAreaWidget* area = b->dockAreaWidget();
    // Taken before the gesture, so that a refused one can be shown to have left the docked layout
    // exactly as it was. In the last way this also requires that e leaves no trace in the tree
    // once it floats.
    const QString tree = describeTree(w.manager);
    QCOMPARE(area->titleBar()->undockButton()->isEnabled(), floatable);

    if (how == "undock button") {
        QTest::mouseClick(area->titleBar()->undockButton(), Qt::LeftButton);
    } else if (how == "tab double click") {
        QTest::mouseDClick(b->tabWidget(), Qt::LeftButton);
    } else if (how == "title bar double click") {
        CDockAreaTitleBar* titleBar = area->titleBar();
        QTest::mouseDClick(titleBar, Qt::LeftButton, {}, QPoint(titleBar->width() / 2, titleBar->height() / 2));
    } else if (how == "menu Float") {
        const QStringList enabled = chooseFromContextMenu(b->tabWidget(), QStringLiteral("Float"));
        QCOMPARE(enabled.contains(QStringLiteral("Float")), floatable);
    } else if (how == "setFloating") {
        b->setFloating(true);
    } else if (how == "tab dragged out") {
        dragTo(b->tabWidget(), outsideOf(&w.window));
    } else if (how == "area dragged out") {
        CDockAreaTitleBar* titleBar = area->titleBar();
        MouseDrag drag;
        drag.press(titleBar, QPoint(titleBar->width() / 2, 5));
        drag.moveTo(outsideOf(&w.window));
        drag.release();
    } else if (how == "dropped on a floating window") {
        CDockWidget* e = w.panel(QStringLiteral("e"));
        w.manager->addDockWidget(CenterDockWidgetArea, e);
        e->setFloating(true);
        CFloatingDockContainer* window = e->floatingDockContainer();
        // Keeps the target window clear of the main window, so the drop point lies over e's window
        // and not over a docked area. Events are processed before the point is mapped, so that the
        // move has taken effect.
        window->move(outsideOf(&w.window));
        QCoreApplication::processEvents();
        QWidget* target = e->dockAreaWidget()->titleBar();
        // Dropped on the middle of the title bar, b joins that area as a tab after e, giving "{[e
        // b]}".
        dragTo(b->tabWidget(), target->mapToGlobal(target->rect().center()));
    }
    QCOMPARE(describeFloating(w.manager), floating);
    if (!floatable)
        QCOMPARE(describeTree(w.manager), tree);
}

// The second column is the tab order after the drag along the bar, the third the floating windows
// after the drag out of it. A dock widget that is not movable changes neither.
void TestFeatures::movable_data() {
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QString>("tabsAfterAlong");
    QTest::addColumn<QString>("floating");

    QTest::newRow("movable") << true << "b c a" << "{[a]}";
    QTest::newRow("not movable") << false << "a b c" << "";
}

// Drags the same tab twice, first along its bar and then out of the window. If a is not movable,
// it also drags the area's title bar, since one such dock widget pins the whole area.
void TestFeatures::movable() {
    QFETCH(bool, movable);
    QFETCH(QString, tabsAfterAlong);
    QFETCH(QString, floating);
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c C@a; d R"));
    CDockWidget* a = currentWithFeatures(w, "a", movable ? All : All & ~CDockWidget::DockWidgetMovable);
    CDockAreaWidget* area = a->dockAreaWidget();
    QSignalSpy dragStarts(a->tabWidget(), &CDockWidgetTab::dragStartRequested);
    QSignalSpy areaDragStarts(area->titleBar(), &CDockAreaTitleBar::dragStartRequested);

    // Along its bar, past the last tab.
    CDockWidgetTab* tab = a->tabWidget();
    const QWidget* last = w.dockWidget("c")->tabWidget();
    MouseDrag along;
    along.press(tab);
    // Three pixels inside the right end of c's tab: far enough to pass it, yet still within the
    // bar, so this is a reorder and not an undocking.
    along.moveTo(last->mapToGlobal(QPoint(last->width() - 3, last->height() / 2)));
    along.release();
    QStringList tabs;
    // The order of the area's dock widgets is read, not the positions of the tabs on screen, so
    // the move has to have reached the area itself.
    for (const CDockWidget* dockWidget : area->dockWidgets())
        tabs << dockWidget->objectName();
    QCOMPARE(tabs.join(QLatin1Char(' ')), tabsAfterAlong);

    // Out of the bar and away; then the whole area by its title bar.
    dragTo(tab, outsideOf(&w.window));
    // Counted over both drags. The movable tab gives 1, so the reorder along the bar did not ask
    // for a drag start and the move out of the bar asked once.
    QCOMPARE(dragStarts.count(), movable ? 1 : 0);
    QCOMPARE(describeFloating(w.manager), floating);
    if (!movable) {
        CDockAreaTitleBar* titleBar = area->titleBar();
        MouseDrag drag;
        drag.press(titleBar, QPoint(titleBar->width() - 80, 5));
        drag.moveTo(outsideOf(&w.window));
        drag.release();
        QCOMPARE(areaDragStarts.count(), 0);
        QCOMPARE(describeFloating(w.manager), QString());
    }
}

// Changes a's features while a and b are on screen and checks the tab, the title bar and the area
// directly after each call, without letting events run in between. AllTabsHaveCloseButton is set
// so that the close buttons of both tabs can be checked whichever is current.
void TestFeatures::featureChangesShowAtOnce() {
    DockFixture w(CDockManager::DefaultConfig | CDockManager::AllTabsHaveCloseButton);
    w.place(QStringLiteral("a C; b C@a"));
    CDockWidget* a = w.dockWidget("a");
    QCOMPARE(a->features(), All);
    QSignalSpy changed(a, &CDockWidget::featuresChanged);
    CDockAreaTitleBar* titleBar = a->dockAreaWidget()->titleBar();

    a->setFeatures(CDockWidget::DockWidgetMovable);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Features>(), Features(CDockWidget::DockWidgetMovable));
    QVERIFY(!a->tabWidget()->closeButton()->isVisible());
    QVERIFY(w.dockWidget("b")->tabWidget()->closeButton()->isVisible());
    // The title bar serves the whole area, so a alone is enough to disable undocking, even though
    // b still has every feature.
    QVERIFY(!titleBar->undockButton()->isEnabled());
    // The area reports what its dock widgets have in common: a has just Movable and b has all,
    // which leaves Movable.
    QCOMPARE(a->dockAreaWidget()->features(), Features(CDockWidget::DockWidgetMovable));
    // Setting the value already held must not emit again, so the count stays at 1.
    a->setFeatures(CDockWidget::DockWidgetMovable);
    QCOMPARE(changed.count(), 1);

    // setProperty() returns true just for a property declared in the class; for an unknown name it
    // would add a dynamic property and return false. The QVERIFY therefore also checks that the
    // property exists.
    QVERIFY(a->setProperty("features", QVariant::fromValue(All)));
    QCOMPARE(a->features(), All);
    QVERIFY(a->tabWidget()->closeButton()->isVisible());
    QVERIFY(titleBar->undockButton()->isEnabled());
    QVERIFY(a->testFeature(CDockWidget::DockWidgetFloatable));
}

// Moves the focus between two docked editors and one outside, then removes and deletes dock
// widgets that hold the record. The signal carries the old and the new dock widget. Five changes
// are expected: none to a, a to b, b to none on removal, none to a, and a to none on deletion.
void TestFeatures::focusedDockWidget() {
    // No FocusHighlighting: the manager tracks the focus all the same.
    DockFixture w;
    QLineEdit* edits[2] = {new QLineEdit, new QLineEdit};
    CDockWidget* a = w.manager->createDockWidget(QStringLiteral("a"));
    a->setWidget(edits[0]);
    w.manager->addDockWidget(CenterDockWidgetArea, a);
    CDockWidget* b = w.manager->createDockWidget(QStringLiteral("b"));
    b->setWidget(edits[1]);
    w.manager->addDockWidget(RightDockWidgetArea, b);
    auto* outside = new QLineEdit(&w.window);
    outside->setGeometry(0, 0, 10, 10);
    outside->show();
    w.window.activateWindow();
    // Keyboard focus is given to widgets of the active window, so without this wait the setFocus()
    // calls below might not take effect.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy changed(w.manager, &CDockManager::focusedDockWidgetChanged);
    // Reads the newest emission as a pair of old and new. It needs at least one recorded signal,
    // so it is called after a change has been waited for.
    const auto lastChange = [&] {
        const QList<QVariant> args = changed.last();
        return QPair<CDockWidget*, CDockWidget*>(args.at(0).value<CDockWidget*>(), args.at(1).value<CDockWidget*>());
    };
    QCOMPARE(w.manager->focusedDockWidget(), nullptr);

    edits[0]->setFocus();
    QTRY_COMPARE(w.manager->focusedDockWidget(), a);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lastChange(), qMakePair(static_cast<CDockWidget*>(nullptr), a));
    QVERIFY(!a->tabWidget()->isFocused()); // no marks without the flag

    edits[1]->setFocus();
    QTRY_COMPARE(w.manager->focusedDockWidget(), b);
    QCOMPARE(lastChange(), qMakePair(a, b));

    // Outside every dock widget the last one is kept.
    outside->setFocus();
    QTRY_VERIFY(outside->hasFocus());
    QCOMPARE(w.manager->focusedDockWidget(), b);
    QCOMPARE(changed.count(), 2);

    // Removal clears the record at once and announces it, so listeners are not left holding a dock
    // widget the manager no longer has. The test then deletes b itself.
    w.manager->removeDockWidget(b);
    QCOMPARE(w.manager->focusedDockWidget(), nullptr);
    QCOMPARE(lastChange(), qMakePair(b, static_cast<CDockWidget*>(nullptr)));
    delete b;

    edits[0]->setFocus();
    QTRY_COMPARE(w.manager->focusedDockWidget(), a);
    // Deleting the focused dock widget without removing it first must clear the record too;
    // otherwise the manager would hand out a dangling pointer.
    delete a;
    QCOMPARE(w.manager->focusedDockWidget(), nullptr);
    QCOMPARE(changed.count(), 5);
}

void TestFeatures::areaNamesInTheMetaObject_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("name");

    QTest::newRow("left") << int(LeftDockWidgetArea) << "LeftDockWidgetArea";
    QTest::newRow("right") << int(RightDockWidgetArea) << "RightDockWidgetArea";
    QTest::newRow("top") << int(TopDockWidgetArea) << "TopDockWidgetArea";
    QTest::newRow("bottom") << int(BottomDockWidgetArea) << "BottomDockWidgetArea";
    QTest::newRow("center") << int(CenterDockWidgetArea) << "CenterDockWidgetArea";
}

// Converts each area to its name and back through the meta-object, so a value that is not
// registered, or is registered under another name, fails one of the two comparisons.
void TestFeatures::areaNamesInTheMetaObject() {
    QFETCH(int, area);
    QFETCH(QString, name);
    const QMetaEnum metaEnum = QMetaEnum::fromType<DockWidgetArea>();
    QCOMPARE(QString::fromLatin1(metaEnum.valueToKey(area)), name);
    QCOMPARE(metaEnum.keyToValue(qPrintable(name)), area);
    QString printed;
    // The QDebug is a temporary that is destroyed at the end of the statement, which flushes its
    // text into the string before the next line reads it.
    QDebug(&printed) << DockWidgetArea(area);
    QVERIFY2(printed.contains(name), qPrintable(printed));
    // isFlag() is true for a type registered with Q_FLAG and false for one registered with Q_ENUM,
    // so this tells the combined type from the single one.
    QVERIFY(QMetaEnum::fromType<DockWidgetAreas>().isFlag());
}

// Reaches the properties by name, as Qt Designer or a style sheet would, and checks each against
// the ordinary getter or signal, so that the two cannot drift apart.
void TestFeatures::properties() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    CDockWidget* b = w.dockWidget("b");
    QSignalSpy titleChanged(b, &CDockWidget::titleChanged);
    QVERIFY(b->setProperty("title", QStringLiteral("Bee")));
    QCOMPARE(b->windowTitle(), QStringLiteral("Bee"));
    QCOMPARE(titleChanged.count(), 1);
    QCOMPARE(b->property("closed").toBool(), false);
    b->toggleView(false);
    QCOMPARE(b->property("closed").toBool(), true);
    // Reopened so that the floating steps below start from an open, docked dock widget.
    b->toggleView(true);

    QVERIFY(b->setProperty("floating", true));
    QVERIFY(b->isFloating());
    QCOMPARE(b->property("floating").toBool(), true);
    QVERIFY(b->setProperty("floating", false));
    QVERIFY(!b->isFloating());

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    QVERIFY(b->setProperty("icon", QIcon(pixmap)));
    QVERIFY(!b->icon().isNull());

    QVERIFY(w.manager->setProperty("crossManagerDocking", true));
    QVERIFY(w.manager->crossManagerDocking());
    // Read after crossManagerDocking was switched on: the flags still equal the default, so that
    // setting is kept apart from them.
    QCOMPARE(w.manager->property("configFlags").value<Flags>(), Flags(CDockManager::DefaultConfig));
}

// QTEST_MAIN creates the QApplication that the widgets need before it runs the slots. As the class
// is declared in a source file, the moc output has to be included at the end.
QTEST_MAIN(TestFeatures)
#include "tst_features.moc"
