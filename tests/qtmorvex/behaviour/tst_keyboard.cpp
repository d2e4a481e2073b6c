// Working the title bars without a mouse: tabs that take the focus, keys
// that switch dock widgets and open the tabs menu, and the names that
// accessibility tools read.
#include "support/DockFixture.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>

using namespace mvx;

using Flags = CDockManager::ConfigFlags;
// A flag set travels through the test table as a QVariant, so the type is made known to the
// meta-type system. The macro has to stand at global scope, ahead of the addColumn and QFETCH
// calls that use it.
Q_DECLARE_METATYPE(Flags)

namespace {

// A shown window whose panels a b c d (tabs of one area) and e (right)
// each hold a line edit.
struct KeyboardFixture : DockFixture {
    // Panel a goes in first and founds the area; b, c and d then join it as tabs, and e opens an
    // area to the right. Each line edit is named after its panel, as "edit a", so that a test can
    // find it and focusedName() can report it.
    explicit KeyboardFixture(CDockManager::ConfigFlags flags = CDockManager::DefaultConfig) : DockFixture(flags) {
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            CDockWidget* dockWidget = manager->createDockWidget(QString::fromLatin1(name));
            auto* edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("edit ") + name);
            dockWidget->setWidget(edit);
            // On the first pass a has not been placed, so there is no area to aim at and the
            // target is null. The lookup is repeated on each pass because a has an area only once
            // it has been added.
            CDockAreaWidget* target = manager->findDockWidget("a") ? manager->findDockWidget("a")->dockAreaWidget()
                                                                   : nullptr;
            manager->addDockWidget(*name == 'e' ? RightDockWidgetArea : CenterDockWidgetArea, dockWidget, target);
        }
        // Makes a the current tab whatever adding the later ones did. The arrow, key and cycle
        // tests all count from a as the starting point.
        area()->setCurrentIndex(0);
        // Where the compositor owns windows it activates the one it maps; a
        // request would come back later as a second activation.
        if (!compositorOwnsWindows())
            window.activateWindow();
    }
    // Both helpers look the widget up afresh on each call, so they stay right after a panel has
    // moved to another area or its area was replaced.
    CDockAreaWidget* area() const { return dockWidget("a")->dockAreaWidget(); }
    CDockWidgetTab* tab(const QString& name) const { return dockWidget(name)->tabWidget(); }
};

// Tabs are told apart by their dock widget, giving "tab b". Any other widget gives its own object
// name, such as "edit a" or "dockAreaUndockButton", and with nothing focused the result is empty.
QString focusedName() {
    const QWidget* focus = QApplication::focusWidget();
    if (const auto* tab = qobject_cast<const CDockWidgetTab*>(focus))
        return QStringLiteral("tab ") + tab->dockWidget()->objectName();
    return focus ? focus->objectName() : QString();
}

// Presses the keys while the popup the keys open is inspected and closed.
// Returns the object name of the popup that was open, if any.
QString popupOpenedBy(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QString opened;
    // The timer has to be queued before the key is sent: a menu that runs its own event loop holds
    // up keyClick() until it closes. The timer fires inside that loop, notes the popup's name and
    // closes it, which lets keyClick() return.
    QTimer::singleShot(0, widget, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = popup->objectName();
            popup->close();
        }
    });
    QTest::keyClick(widget, key, modifiers);
    return opened;
}

// Records where the style is asked for a focus frame.
class FocusFrameRecorder : public QProxyStyle {
public:
    // Wraps a Fusion style of its own, so the drawing does not depend on the platform's default
    // style. QProxyStyle takes ownership of the style it is given.
    FocusFrameRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The request is noted and then still passed on below, so the widget paints as it would
        // without the recorder.
        if (element == PE_FrameFocusRect)
            framed.append({widget, option->rect});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive() is const in QStyle, yet has to add to the list. Each entry
    // pairs the widget that was painted with the rectangle asked for.
    mutable QList<QPair<const QWidget*, QRect>> framed;
};

// The parts of a window with pin buttons that the keyboard reaches: a
// tab, the title bar's buttons, a side-bar tab and a floating window's
// close button.
QWidget* focusablePart(const DockFixture& w, const QString& part) {
    // The parts lie in different places, so the layout must have been prepared: a docked with b as
    // a tab, c floating and one panel pinned to a side bar, as focusIsFramed() does.
    CDockAreaTitleBar* titleBar = w.dockWidget("a")->dockAreaWidget()->titleBar();
    if (part == "tab")
        return w.dockWidget("b")->tabWidget();
    if (part == "side-bar tab")
        return w.manager->findChild<QWidget*>(QStringLiteral("sideBarTab"));
    if (part == "floating close button")
        return w.dockWidget("c")->floatingDockContainer()->findChild<QWidget*>(
            QStringLiteral("floatingTitleBarCloseButton"));
    // Any other part is taken as the object name of a child of the title bar, so those row names
    // in focusIsFramed_data() must match the object names exactly. A name not found gives null,
    // which the caller checks.
    return titleBar->findChild<QWidget*>(part);
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs each private slot as a test; one ending in _data fills the table for the slot of
// the same name, which then runs once per row. Each test builds its own window, so no focus or
// layout carries over.
class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabsTakeTheFocusByTab();
    void titleBarButtonsInTabOrder_data();
    void titleBarButtonsInTabOrder();
    void arrowsMoveBetweenTabs_data();
    void arrowsMoveBetweenTabs();
    void keysMakeTheTabCurrent_data();
    void keysMakeTheTabCurrent();
    void ctrlTabCycles_data();
    void ctrlTabCycles();
    void ctrlTabInNestedManagers();
    void tabsMenuFromTheKeyboard_data();
    void tabsMenuFromTheKeyboard();
    void tabsMenuButtonForgetsTheHover();
    void focusIsFramed_data();
    void focusIsFramed();
    void sideBarTabSlidesItsPanelOut();
    void accessibleNames_data();
    void accessibleNames();
    void tabNamesFollowTheTitle();
};

void TestKeyboard::tabsTakeTheFocusByTab() {
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    if (compositorOwnsWindows() && !w.window.isActiveWindow())
        QSKIP("on Wayland the compositor decides which window is active: activateWindow() only asks");
    QLineEdit* edit = w.manager->findChild<QLineEdit*>("edit a");
    edit->setFocus();
    // Once round the focus chain: every tab and title bar button is on it.
    QStringList reached;
    // Each key goes to whatever holds the focus at that moment, so the walk follows the real
    // chain. The body runs before the check because the edit has the focus at the start; the limit
    // of 40 ends the walk if the focus never comes back.
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusedName();
    } while (!edit->hasFocus() && reached.size() < 40);
    for (const char* name : {"tab a", "tab b", "tab e", "tabsMenuButton", "dockAreaUndockButton"})
        QVERIFY2(reached.contains(QLatin1String(name)), qPrintable(reached.join(", ")));
    // A click selects, but leaves the focus to the content.
    edit->setFocus();
    // The click must do two things apart: make b current, and leave its tab without the focus.
    // Only the Tab key and the keyboard should put the focus on a tab here.
    QTest::mouseClick(w.tab("b"), Qt::LeftButton);
    QCOMPARE(w.area()->currentDockWidget(), w.dockWidget("b"));
    QVERIFY(!w.tab("b")->hasFocus());
}

void TestKeyboard::titleBarButtonsInTabOrder_data() {
    QTest::addColumn<bool>("floatedFirst");
    QTest::newRow("docked from the start") << false;
    // Floating, an area shows no pin button; it shows one once docked back.
    QTest::newRow("floated and docked back") << true;
}

// Tab walks the title bar's buttons in the order they stand in, whenever
// each of them came to show.
void TestKeyboard::titleBarButtonsInTabOrder() {
    QFETCH(bool, floatedFirst);
    // The extra flag gives the title bar its pin button, which the expected order below contains
    // as dockAreaAutoHideButton.
    KeyboardFixture w(CDockManager::DefaultConfig | CDockManager::DockAreaHasAutoHideButton);
    if (floatedFirst) {
        // Floating the whole area and docking it back makes the pin button appear later than its
        // neighbours. A focus order that followed the moment of showing, rather than the position,
        // would fail in this row.
        w.dockWidget("e")->dockAreaWidget()->setFloating();
        QVERIFY(w.dockWidget("e")->isFloating());
        w.dockWidget("e")->floatingDockContainer()->dockBack();
        QVERIFY(!w.dockWidget("e")->isFloating());
    }
    w.window.activateWindow();
    if (!waitForWindowActive(&w.window) && compositorOwnsWindows())
        QSKIP("on Wayland the compositor decides which window is active: activateWindow() only asks");
    QVERIFY(w.window.isActiveWindow());
    CDockAreaTitleBar* titleBar = w.dockWidget("e")->dockAreaWidget()->titleBar();
    // The walk starts on the tabs menu button, so three presses of Tab should reach exactly the
    // three buttons to its right.
    titleBar->tabsMenuButton()->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusedName();
    }
    QCOMPARE(reached.join(QLatin1Char(' ')),
             QStringLiteral("dockAreaUndockButton dockAreaAutoHideButton dockAreaCloseButton"));
    // Checks the order on screen as well: every button must lie strictly to the right of the one
    // before, so the focus order above and the visible order are the same.
    int left = titleBar->tabsMenuButton()->x();
    for (QToolButton* button :
         {titleBar->undockButton(), titleBar->autoHideButton(), titleBar->closeButton()}) {
        QVERIFY2(button->isVisible() && button->x() > left, qPrintable(button->objectName()));
        left = button->x();
    }
}

void TestKeyboard::arrowsMoveBetweenTabs_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // c is closed: its hidden tab is passed over.
    QTest::newRow("right") << "a" << int(Qt::Key_Right) << "tab b";
    // The open tabs are a, b and d. From b the next one to the right is the hidden c, so the focus
    // must land on d; the row below takes the same way back.
    QTest::newRow("right over a closed tab") << "b" << int(Qt::Key_Right) << "tab d";
    QTest::newRow("left over a closed tab") << "d" << int(Qt::Key_Left) << "tab b";
    // At either end the focus stays where it is. The arrows do not wrap round, unlike Ctrl+Tab in
    // ctrlTabCycles().
    QTest::newRow("left at the first") << "a" << int(Qt::Key_Left) << "tab a";
    QTest::newRow("right at the last") << "d" << int(Qt::Key_Right) << "tab d";
}

void TestKeyboard::arrowsMoveBetweenTabs() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    // Closing c before the focus is set leaves its tab in the area but hidden, which is the gap
    // the arrows have to step over.
    w.dockWidget("c")->toggleView(false);
    w.tab(from)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.tab(from), Qt::Key(key));
    QCOMPARE(focusedName(), to);
    // Moving the focus does not switch the dock widget.
    QCOMPARE(w.area()->currentDockWidget(), w.dockWidget("a"));
}

void TestKeyboard::keysMakeTheTabCurrent_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("makesCurrent");

    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    // The counter-example: a key without a meaning for tabs must neither switch the dock widget
    // nor move the focus away from the tab.
    QTest::newRow("a letter") << int(Qt::Key_X) << false;
}

void TestKeyboard::keysMakeTheTabCurrent() {
    QFETCH(int, key);
    QFETCH(bool, makesCurrent);
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    w.tab("b")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.tab("b"), Qt::Key(key));
    // The fixture starts with a current, so a key that does nothing leaves a in front and b
    // hidden.
    QCOMPARE(w.area()->currentDockWidget(), w.dockWidget(makesCurrent ? "b" : "a"));
    QCOMPARE(w.dockWidget("b")->isVisible(), makesCurrent);
    // What the key showed takes the focus, so that typing goes on there.
    QCOMPARE(focusedName(), makesCurrent ? QStringLiteral("edit b") : QStringLiteral("tab b"));
}

void TestKeyboard::ctrlTabCycles_data() {
    QTest::addColumn<QString>("focusOn");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // With c closed the cycle is a, b, d. Starting at a, four presses forward give "b d a b", and
    // four backward give "d b a d"; the fourth press is what shows that the cycle goes on after
    // wrapping.
    QTest::addColumn<QString>("currents"); // after each of four presses
    QTest::addColumn<QString>("focusAfter");

    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // c is closed and skipped; the cycle wraps.
    QTest::newRow("ctrl+tab from the content") << "edit a" << int(Qt::Key_Tab) << ctrl << "b d a b" << "edit b";
    QTest::newRow("ctrl+shift+tab") << "edit a" << int(Qt::Key_Tab) << ctrlShift << "d b a d" << "edit d";
    // Qt usually reports Shift+Tab as Key_Backtab rather than as Key_Tab with Shift, so both forms
    // have to cycle backward.
    QTest::newRow("ctrl+shift+backtab") << "edit a" << int(Qt::Key_Backtab) << ctrlShift << "d b a d" << "edit d";
    // Started from a tab, the focus stays among the tabs and moves to the new current one, instead
    // of going into the content.
    QTest::newRow("ctrl+tab from a tab") << "tab a" << int(Qt::Key_Tab) << ctrl << "b d a b" << "tab b";
    // Panel e is alone in its area, so there is nothing to cycle. The area of a must not react to
    // keys pressed elsewhere, hence a is current after each press.
    QTest::newRow("other area") << "edit e" << int(Qt::Key_Tab) << ctrl << "a a a a" << "edit e";
}

void TestKeyboard::ctrlTabCycles() {
    QFETCH(QString, focusOn);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, currents);
    QFETCH(QString, focusAfter);
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    w.dockWidget("c")->toggleView(false);
    // A name such as "tab a" loses its four-character prefix to give the dock widget's name;
    // anything else is the object name of a line edit.
    if (focusOn.startsWith(QLatin1String("tab ")))
        w.tab(focusOn.mid(4))->setFocus(Qt::TabFocusReason);
    else
        w.manager->findChild<QLineEdit*>(focusOn)->setFocus(Qt::OtherFocusReason);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        // The key goes to the present focus widget, not to the one the test began with, because a
        // switch can move the focus into the panel just shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        seen << w.area()->currentDockWidget()->objectName();
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), currents);
    // Polls instead of comparing once, so focus that settles only after the last key press still
    // counts.
    QTRY_COMPARE(focusedName(), focusAfter);
}

void TestKeyboard::ctrlTabInNestedManagers() {
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    // A manager inside dock widget e, with two panels of its own.
    CDockWidget* e = w.dockWidget("e");
    auto* inner = new CDockManager;
    e->setWidget(inner, CDockWidget::ForceNoScrollArea);
    QLineEdit* innerEdit = nullptr;
    for (const char* name : {"x", "y"}) {
        CDockWidget* dockWidget = inner->createDockWidget(QString::fromLatin1(name));
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edit ") + name);
        dockWidget->setWidget(edit);
        inner->addDockWidget(CenterDockWidgetArea, dockWidget,
                             inner->findDockWidget("x") ? inner->findDockWidget("x")->dockAreaWidget() : nullptr);
        // Keeps the first edit made, the one in x, since x is the panel brought to the front
        // below.
        innerEdit = innerEdit ? innerEdit : edit;
    }
    // Gives the outer area a second tab. With e alone there, the outer area could not cycle at all
    // and the checks that it stays put would prove nothing.
    w.manager->addDockWidget(CenterDockWidgetArea, w.dockWidget("b"), e->dockAreaWidget());
    // Adding b may have brought it to the front, which would hide the inner manager, and a hidden
    // line edit cannot take the focus.
    e->dockAreaWidget()->setCurrentDockWidget(e);
    CDockAreaWidget* innerArea = inner->findDockWidget("x")->dockAreaWidget();
    innerArea->setCurrentIndex(0);
    innerEdit->setFocus();
    QTRY_VERIFY(innerEdit->hasFocus());

    // The innermost area holding the focus cycles, the outer one stays.
    QTest::keyClick(innerEdit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(innerArea->currentDockWidget(), inner->findDockWidget("y"));
    QCOMPARE(e->dockAreaWidget()->currentDockWidget(), e);
    // With two inner panels the second press wraps from y back to x; the outer area must stay on e
    // for this one too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(innerArea->currentDockWidget(), inner->findDockWidget("x"));
    QCOMPARE(e->dockAreaWidget()->currentDockWidget(), e);
}

void TestKeyboard::tabsMenuFromTheKeyboard_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("popup");

    QTest::newRow("space on the button") << "button" << int(Qt::Key_Space) << 0 << "tabsMenu";
    QTest::newRow("alt+down on a tab") << "tab" << int(Qt::Key_Down) << int(Qt::AltModifier) << "tabsMenu";
    // Down without Alt must open nothing, so the expected name is empty, which is what
    // popupOpenedBy() returns when no popup was found.
    QTest::newRow("down alone on a tab") << "tab" << int(Qt::Key_Down) << 0 << "";
}

void TestKeyboard::tabsMenuFromTheKeyboard() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, popup);
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    QToolButton* button = w.area()->titleBar()->tabsMenuButton();
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // The cast gives both branches of the conditional a common type, as the button and the tab are
    // of different classes.
    QWidget* source = from == "button" ? static_cast<QWidget*>(button) : w.tab("b");
    source->setFocus(Qt::TabFocusReason);
    QCOMPARE(popupOpenedBy(source, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), popup);
}

void TestKeyboard::tabsMenuButtonForgetsTheHover() {
    KeyboardFixture w;
    QVERIFY(waitForWindowActive(&w.window));
    QToolButton* button = w.area()->titleBar()->tabsMenuButton();
    const QPointF inside = button->rect().center();
    // An enter event carries the same point three times: relative to the button, to the window and
    // to the screen. Sending it by hand sets the hover state without depending on the real
    // pointer.
    QEnterEvent enter(inside, button->mapTo(&w.window, inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->underMouse());
    // The mouse leaves while the menu holds it: the button hears no leave.
    QCursor::setPos(w.window.mapToGlobal(QPoint(5, w.window.height() - 5)));
    QTimer::singleShot(0, button, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // showMenu() returns only after the menu has closed, so the closing timer has to be queued
    // before it. The hover state is then read with the pointer already moved to the window's lower
    // left corner.
    button->showMenu();
    QVERIFY(!button->underMouse());
}

void TestKeyboard::focusIsFramed_data() {
    QTest::addColumn<QString>("part");
    for (const char* part : {"tab", "tabsMenuButton", "dockAreaUndockButton", "dockAreaAutoHideButton",
                             "dockAreaCloseButton", "side-bar tab", "floating close button"})
        QTest::newRow(part) << QString::fromLatin1(part);
}

void TestKeyboard::focusIsFramed() {
    QFETCH(QString, part);
    FocusFrameRecorder style; // outlives the widgets that use it
    DockFixture w(CDockManager::DefaultConfig | CDockManager::DockAreaHasAutoHideButton);
    // Leaves a and b as tabs of one docked area. The next two lines pin d to the right side bar
    // and float c, so one layout holds all the parts that focusablePart() can return.
    w.place(QStringLiteral("a C; b C@a; c R; d R"));
    w.dockWidget("d")->setAutoHide(true, SideBarLocation::Right);
    w.dockWidget("c")->setFloating(true);
    QWidget* target = focusablePart(w, part);
    QVERIFY(target && target->isVisible());
    QVERIFY(target->focusPolicy() & Qt::TabFocus);
    target->window()->activateWindow();
    if (!waitForWindowActive(target->window()) && compositorOwnsWindows())
        QSKIP("on Wayland the compositor decides which window is active: activateWindow() only asks");
    QVERIFY(target->window()->isActiveWindow());
    // The recorder is set on this one widget, so the frames counted below are not mixed with those
    // of its neighbours.
    target->setStyle(&style);
    // A window activated may hand the focus to its first button.
    target->clearFocus();

    // repaint() paints before it returns, so the record can be read straight away. Without the
    // focus there must be no frame at all.
    target->repaint();
    QVERIFY(style.framed.isEmpty());
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    target->repaint();
    // One paint with the focus gives exactly one frame, drawn for this widget and lying inside its
    // rectangle, where it cannot be cut off.
    QCOMPARE(style.framed.size(), 1);
    QCOMPARE(style.framed.first().first, target);
    QVERIFY(target->rect().contains(style.framed.first().second));
    target->setStyle(nullptr);
}

void TestKeyboard::sideBarTabSlidesItsPanelOut() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.dockWidget("b")->setAutoHide(true, SideBarLocation::Left);
    QVERIFY(waitForWindowActive(&w.window));
    // Only b is pinned, so the first side-bar tab found is the one that belongs to it.
    auto* tab = w.manager->findChild<QWidget*>(QStringLiteral("sideBarTab"));
    tab->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tab, Qt::Key_Space);
    // Waits for the panel to show, since sliding out may take some time. The focus may then be on
    // the panel itself or on a widget inside it.
    QTRY_VERIFY(w.dockWidget("b")->isVisible());
    QVERIFY(w.dockWidget("b")->isAncestorOf(QApplication::focusWidget()) || w.dockWidget("b")->hasFocus());
}

void TestKeyboard::accessibleNames_data() {
    QTest::addColumn<Flags>("flags");
    // The names are joined with a bar because they contain spaces themselves.
    QTest::addColumn<QString>("names"); // the tabs menu, undock, close and tab close buttons

    const Flags defaults = CDockManager::DefaultConfig;
    QTest::newRow("default") << defaults << "List All Tabs|Detach Tabs|Close Tabs|Close Tab";
    // The flag changes the third name alone: the button then closes the active tab rather than all
    // of them.
    QTest::newRow("closes the tab") << (defaults | CDockManager::DockAreaCloseButtonClosesTab)
                                    << "List All Tabs|Detach Tabs|Close Active Tab|Close Tab";
}

void TestKeyboard::accessibleNames() {
    QFETCH(Flags, flags);
    QFETCH(QString, names);
    KeyboardFixture w(flags);
    CDockAreaTitleBar* titleBar = w.area()->titleBar();
    QStringList accessible;
    // The list is typed by the common base class, so tool buttons and a tab's close button can go
    // through one loop. Each must show the same text as its tool tip that it gives to
    // accessibility tools.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             titleBar->tabsMenuButton(), titleBar->undockButton(), titleBar->closeButton(), w.tab("a")->closeButton()}) {
        accessible << accessibleName(button);
        QCOMPARE(button->toolTip(), accessible.last());
    }
    QCOMPARE(accessible.join(QLatin1Char('|')), names);
    for (const char* name : {"a", "b", "c", "d", "e"})
        QCOMPARE(accessibleName(w.tab(name)), QString::fromLatin1(name));
}

void TestKeyboard::tabNamesFollowTheTitle() {
    KeyboardFixture w;
    // The title is changed after the tab exists, so this checks that both the name and the tool
    // tip are updated, not only set at creation.
    w.dockWidget("b")->setWindowTitle(QStringLiteral("Build Output"));
    QCOMPARE(accessibleName(w.tab("b")), QStringLiteral("Build Output"));
    QCOMPARE(w.tab("b")->toolTip(), QStringLiteral("Build Output"));
    // A name the application gives wins over the title.
    w.tab("b")->setAccessibleName(QStringLiteral("Compiler messages"));
    QCOMPARE(accessibleName(w.tab("b")), QStringLiteral("Compiler messages"));
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
