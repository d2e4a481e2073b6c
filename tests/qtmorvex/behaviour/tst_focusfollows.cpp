// The keyboard focus follows what the user moved or showed: after a drop, a
// float, a dock back, a tab switch by mouse or keyboard and a slide-out
// from a side bar it is in that dock widget's content, said once.
#include "support/DockFixture.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

using namespace mvx;

namespace {

// Contents of three kinds: one that takes the focus itself, one whose
// focus proxy does, and one with a focusable child below a label.
QWidget* content(const QString& name, const QString& kind) {
    // The named input is the second line edit on purpose. Code that simply focused the first
    // focusable child would land in "first" and fail, so only following the focus proxy passes.
    if (kind == "proxy") {
        auto* outer = new QWidget;
        auto* layout = new QVBoxLayout(outer);
        auto* first = new QLineEdit(name + " first");
        auto* proxy = new QLineEdit(name);
        layout->addWidget(first);
        layout->addWidget(proxy);
        proxy->setObjectName("input " + name);
        outer->setFocusProxy(proxy);
        return outer;
    }
    // No focus proxy is set here, and neither a plain QWidget nor a QLabel takes the focus by
    // default, so the input has to be found among the children.
    if (kind == "child") {
        auto* outer = new QWidget;
        auto* layout = new QVBoxLayout(outer);
        layout->addWidget(new QLabel(name));
        auto* input = new QLineEdit(name);
        input->setObjectName("input " + name);
        layout->addWidget(input);
        return outer;
    }
    // Any other kind, "itself" in the table, makes the line edit the content widget.
    auto* input = new QLineEdit(name);
    input->setObjectName("input " + name);
    return input;
}

// Tabs a and b must share one dock area with a in front, because the tab switch rows start from a
// and expect to end in b.
struct FocusFixture : DockFixture {
    explicit FocusFixture(const QString& kind) {
        place("a C; b C@a; c R; d B@c");
        for (const char* name : {"a", "b", "c", "d"})
            dockWidget(name)->setWidget(content(QString::fromLatin1(name), kind), CDockWidget::ForceNoScrollArea);
        dockWidget("a")->dockAreaWidget()->setCurrentDockWidget(dockWidget("a"));
    }
    // The search is recursive, so it finds the input at whatever depth the content kind puts it.
    // An unknown name gives null.
    QWidget* input(const QString& name) const { return dockWidget(name)->findChild<QWidget*>("input " + name); }
};

using Action = std::function<void(FocusFixture&)>;

} // namespace

class TestFocusFollows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs these slots by name: the one ending in _data fills the table, then
    // focusFollows runs once per row.
    void focusFollows_data();
    void focusFollows();
};

void TestFocusFollows::focusFollows_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown"); // the dock widget that should hold the focus
    QTest::addColumn<Action>("action");

    // Each entry holds a row name, the dock widget expected to have the focus afterwards, and the
    // action. Ten actions times three content kinds give 30 rows.
    const QList<QPair<QString, QPair<QString, Action>>> actions{
        {"drop of a tab", {"b", [](FocusFixture& w) {
             MouseDrag drag;
             drag.press(w.dockWidget("b")->tabWidget());
             drag.tearOff();
             drag.moveTo(centerOf(w.dockWidget("c")->dockAreaWidget()));
             drag.moveTo(centerOf(indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft")));
             drag.release();
         }}},
        {"drop of an area", {"d", [](FocusFixture& w) {
             QWidget* bar = w.dockWidget("d")->dockAreaWidget()->titleBar();
             MouseDrag drag;
             drag.press(bar);
             // This first step of 40 pixels exceeds Qt's default drag start distance of 10, before
             // the pointer heads for the target area.
             drag.moveTo(centerOf(bar) + QPoint(0, -40));
             drag.moveTo(centerOf(w.dockWidget("a")->dockAreaWidget()));
             drag.moveTo(centerOf(indicator(&w.window, "dockAreaOverlay", "dropIndicatorTop")));
             drag.release();
         }}},
        {"float by double click", {"b", [](FocusFixture& w) {
             QTest::mouseDClick(w.dockWidget("b")->tabWidget(), Qt::LeftButton);
         }}},
        {"float by the undock button", {"d", [](FocusFixture& w) {
             QTest::mouseClick(w.dockWidget("d")->dockAreaWidget()->titleBar()->undockButton(), Qt::LeftButton);
         }}},
        {"dock back", {"b", [](FocusFixture& w) {
             w.dockWidget("b")->setFloating(true);
             // The focus is parked in c so that docking b back has to move it. The spy is already
             // recording, so a report of b during this preparation would count towards the single
             // one allowed.
             w.input("c")->setFocus();
             QTest::mouseDClick(w.dockWidget("b")->floatingDockContainer()->findChild<QWidget*>("floatingTitleBar"),
                                Qt::LeftButton);
         }}},
        {"tab switch by mouse", {"b", [](FocusFixture& w) {
             QTest::mouseClick(w.dockWidget("b")->tabWidget(), Qt::LeftButton);
         }}},
        {"tab switch by keyboard", {"b", [](FocusFixture& w) {
             // The focus starts on the tab itself, and Return has to move it on into the content.
             w.dockWidget("b")->tabWidget()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(w.dockWidget("b")->tabWidget(), Qt::Key_Return);
         }}},
        {"tab switch by the tabs menu", {"b", [](FocusFixture& w) {
             QMenu* menu = w.dockWidget("a")->dockAreaWidget()->titleBar()->tabsMenu();
             // The signal is emitted by hand so that a menu filled on aboutToShow has its entries
             // without popping up. Index 1 is then b, after a.
             Q_EMIT menu->aboutToShow();
             menu->actions().at(1)->trigger();
         }}},
        {"tab switch by Ctrl+Tab", {"b", [](FocusFixture& w) {
             w.input("a")->setFocus();
             QTest::keyClick(w.input("a"), Qt::Key_Tab, Qt::ControlModifier);
         }}},
        {"slide-out", {"d", [](FocusFixture& w) {
             w.dockWidget("d")->setAutoHide(true, SideBarLocation::Right);
             // With the focus back in a, the click on the side bar tab has to bring it to d.
             w.input("a")->setFocus();
             QTest::mouseClick(w.manager->findChild<QWidget*>("sideBarTab"), Qt::LeftButton);
         }}},
    };
    for (const QString kind : {"itself", "proxy", "child"}) {
        for (const auto& [name, entry] : actions)
            QTest::newRow(qPrintable(name + ", content: " + kind)) << kind << entry.first << entry.second;
    }
}

void TestFocusFollows::focusFollows() {
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(Action, action);
    FocusFixture w(kind);
    // Without an active window QApplication::focusWidget() stays null, so no row could succeed.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.input("a")->setFocus();
    // Waiting for a before creating the spy keeps this initial change out of the recorded ones.
    QTRY_COMPARE(w.manager->focusedDockWidget(), w.dockWidget("a"));
    QSignalSpy changes(w.manager, &CDockManager::focusedDockWidgetChanged);
    action(w);
    // This compares the exact widget, so focus left on a tab, a title bar or the wrong line edit
    // fails. It retries, since the focus may arrive through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), w.input(shown));
    QCOMPARE(w.manager->focusedDockWidget(), w.dockWidget(shown));
    // Said once, for the dock widget the focus went into.
    QTest::qWait(20);
    QList<CDockWidget*> reported;
    // Argument 1 is the dock widget that gained the focus. Reports of others on the way are
    // tolerated: c, b passes for "dock back", while b, c, b fails with two reports of b.
    for (const QList<QVariant>& change : std::as_const(changes)) {
        if (change.at(1).value<CDockWidget*>() == w.dockWidget(shown))
            reported << change.at(1).value<CDockWidget*>();
    }
    QCOMPARE(reported.size(), 1);
    // The check above guarantees at least one recorded change, so constLast() has an element to
    // return.
    QCOMPARE(changes.constLast().at(1).value<CDockWidget*>(), w.dockWidget(shown));
}

QTEST_MAIN(TestFocusFollows)
#include "tst_focusfollows.moc"
