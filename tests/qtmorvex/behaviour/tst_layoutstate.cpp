// Saving and restoring a manager's layout, mutated states, and perspectives
// kept in a settings file.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

using Flags = CDockManager::ConfigFlags;
// Needed for the column of flags in roundTrip_data(), which stores each value in a QVariant.
Q_DECLARE_METATYPE(Flags)

namespace {

// Each step names a panel and its place, with the panel it refers to after the @. Thus d joins c
// as a tab while e has an area of its own, so closing d leaves its area open and closing e empties
// one.
const QString AllPanels = QStringLiteral("a C; b R; c B@b; d C@c; e L; f T@a");

// Everything a restore must bring back, as text: trees, current tabs,
// splitter sizes and floating geometry.
QString snapshot(const CDockManager* manager) {
    // Sizes inside splitters are left to compareSplitterSizes(), which allows for rounding; a
    // comparison of text could not.
    QStringList parts{describeTree(manager), describeFloating(manager)};
    QStringList currents;
    for (int i = 0; i < manager->dockAreaCount(); ++i) {
        const CDockWidget* current = manager->dockArea(i)->currentDockWidget();
        // An area whose tabs are all closed may have no current dock widget. The word keeps its
        // place in the list, so the entries still line up with the areas.
        currents << (current ? current->objectName() : QStringLiteral("none"));
    }
    parts << currents.join(QLatin1Char(','));
    for (const CFloatingDockContainer* floating : manager->floatingWidgets())
        parts << QStringLiteral("%1x%2").arg(floating->width()).arg(floating->height());
    return parts.join(QStringLiteral(" | "));
}

// Splitter sizes in tree order, each pair within a pixel of the other.
void compareSplitterSizes(const QWidget* root, const QWidget* otherRoot) {
    // Walks both trees in step. Anything that is not a splitter ends the descent, but it must do
    // so in both trees at the same point.
    auto* splitter = qobject_cast<const CDockSplitter*>(root);
    auto* other = qobject_cast<const CDockSplitter*>(otherRoot);
    QCOMPARE(splitter == nullptr, other == nullptr);
    if (!splitter)
        return;
    const QList<int> sizes = splitter->sizes();
    const QList<int> otherSizes = other->sizes();
    QCOMPARE(sizes.size(), otherSizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // A failed check returns from this call only, not from the test that made it; Qt Test
        // still records the failure against the running test.
        QVERIFY2(qAbs(sizes[i] - otherSizes[i]) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(sizes[i]).arg(otherSizes[i])));
        compareSplitterSizes(splitter->widget(i), other->widget(i));
    }
}

// Gives the docked splitters sizes no default would produce, by dragging
// their handles.
void skewSplitters(QWidget* widget) {
    auto* splitter = qobject_cast<CDockSplitter*>(widget);
    if (!splitter)
        return;
    // Pane i is asked for 60 + 37 * i pixels, so three panes get 60, 97 and 134. No two are equal,
    // so a restore that merely shares the room evenly is noticed.
    QList<int> sizes = splitter->sizes();
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i] = 60 + 37 * i;
    // The outer splitter comes before its children, because moving its handles resizes them and
    // would change sizes already set further in.
    dragSplitterTo(splitter, sizes);
    for (int i = 0; i < splitter->count(); ++i)
        skewSplitters(splitter->widget(i));
}

// Applies "close b; current c; float d; undock e" to a layout.
void applyActions(DockFixture& w, const QString& actions) {
    // Actions run from left to right, and an empty text gives no parts and so does nothing.
    // Trimming matters: in " undock e" the leading space would otherwise make the verb an empty
    // field.
    for (const QString& action : actions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString verb = action.trimmed().section(QLatin1Char(' '), 0, 0);
        CDockWidget* dockWidget = w.dockWidget(action.trimmed().section(QLatin1Char(' '), 1, 1));
        // "float" takes a single panel out, while "undock" takes its whole area: in AllPanels,
        // "float a; undock c" floats a alone but c together with d.
        if (verb == "close")
            dockWidget->toggleView(false);
        else if (verb == "current")
            dockWidget->dockAreaWidget()->setCurrentDockWidget(dockWidget);
        else if (verb == "float")
            dockWidget->setFloating(true);
        else if (verb == "undock")
            dockWidget->dockAreaWidget()->setFloating();
    }
}

// Puts every dock widget as a tab into one area, far from any saved layout.
void scramble(DockFixture& w) {
    // The list is copied first, so the loops do not depend on the manager's own map while the
    // layout changes. All panels are taken out before the first goes back, which leaves no old
    // area to return to.
    const QList<CDockWidget*> dockWidgets = w.manager->dockWidgetsMap().values();
    for (CDockWidget* dockWidget : dockWidgets)
        w.manager->removeDockWidget(dockWidget);
    for (CDockWidget* dockWidget : dockWidgets)
        w.manager->addDockWidget(CenterDockWidgetArea, dockWidget);
}

} // namespace

// Most tests save from one arrangement and restore into a different one, since a restore that did
// nothing would pass if the two already matched.
class TestLayoutState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void restoreIntoAnotherManager();
    void restoreBeforeShowKeepsSizes();
    void closedAreasKeepTheirShare();
    void mutatedStatesNeverHalfApply_data();
    void mutatedStatesNeverHalfApply();
    void restoreNeverDeletes();
    void floatingGeometryIsClampedToAScreen();
    void perspectivesThroughSettings();
    void perspectivesWithBadEntries();
};

void TestLayoutState::roundTrip_data() {
    QTest::addColumn<Flags>("flags");
    // The steps build the layout through place(); the actions then close, float or undock parts of
    // it through applyActions().
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("actions");

    const Flags plain = CDockManager::DefaultConfig;
    const Flags compressed = plain | CDockManager::CompressedState;
    // clang-format off
    QTest::newRow("empty") << plain << "" << "";
    QTest::newRow("one area") << plain << "a C" << "";
    QTest::newRow("tabs and current") << plain << "a C; b C@a; c C@a" << "current b";
    QTest::newRow("splits") << plain << AllPanels << "";
    QTest::newRow("splits compressed") << compressed << AllPanels << "";
    // Covers a closed tab beside an open one, as d lies with c, and an area whose only tab, e, is
    // closed.
    QTest::newRow("closed tabs and area") << plain << AllPanels << "close d; close e; current c";
    QTest::newRow("floating windows") << plain << AllPanels << "float a; undock c";
    QTest::newRow("everything compressed") << compressed << AllPanels << "close a; float b; undock d; close f";
    // Undocking the one area leaves nothing docked, so the saved tree is empty while a floating
    // window still has to come back.
    QTest::newRow("only floating") << plain << "a C; b C@a"
                                   // clang-format on
                                   << "undock a";
}

void TestLayoutState::roundTrip() {
    QFETCH(Flags, flags);
    QFETCH(QString, steps);
    QFETCH(QString, actions);
    DockFixture w(flags);
    w.place(steps);
    applyActions(w, actions);
    skewSplitters(w.manager->rootWidget());
    const QString before = snapshot(w.manager);
    // The number given here has to be given to restoreState() as well; the test uses 7 for both,
    // so it also covers a value other than the default.
    const QByteArray state = w.manager->saveState(7);
    QVERIFY(!state.isEmpty());
    // Looks for the name a as UTF-16 text, a zero byte before the letter and one after. It must be
    // readable in a plain state, and absent from a compressed one or from an empty layout. The
    // literal macro keeps the zero bytes, at which an ordinary C string would end.
    QCOMPARE(state.contains(QByteArrayLiteral("\0a\0")),
             !flags.testFlag(CDockManager::CompressedState) && !steps.isEmpty());

    // The second manager has the same panels plus one that the state does not know, all heaped
    // into one area, so every part of the layout has to be rebuilt.
    DockFixture other(flags);
    other.place(steps);
    other.place(QStringLiteral("extra C"));
    scramble(other);
    QSignalSpy restoring(other.manager, &CDockManager::restoringState);
    QSignalSpy restored(other.manager, &CDockManager::stateRestored);
    QVERIFY(other.manager->restoreState(state, 7));
    QCOMPARE(restoring.count(), 1);
    QCOMPARE(restored.count(), 1);
    // A dock widget the state does not name stays in the layout, closed;
    // without it, the layout is the saved one.
    CDockWidget* extra = other.dockWidget("extra");
    QVERIFY(extra->isClosed());
    QVERIFY(extra->dockAreaWidget());
    // The extra panel would show up in the snapshot and in the next save, so it has to go before
    // either is compared.
    other.manager->removeDockWidget(extra);
    delete extra;
    QCOMPARE(snapshot(other.manager), before);
    compareSplitterSizes(other.manager->rootWidget(), w.manager->rootWidget());
    // Saving what was restored must give the same bytes, so repeated saving and restoring does not
    // let the layout drift.
    QCOMPARE(other.manager->saveState(7), state);
    // Visibility follows the restored closed states.
    for (CDockWidget* dockWidget : other.manager->dockWidgetsMap()) {
        // The menu action must agree with the closed state. Among the tabs of an area only the
        // current one is visible; a panel without an area is left out of that check.
        QCOMPARE(dockWidget->toggleViewAction()->isChecked(), !dockWidget->isClosed());
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            QCOMPARE(dockWidget->isVisible(), area->currentDockWidget() == dockWidget);
    }

    // And in the same manager after rearranging it.
    scramble(w);
    // Here the panels that made the state are put back themselves, so the result is compared with
    // the snapshot taken before they were scrambled.
    QVERIFY(w.manager->restoreState(state, 7));
    QCOMPARE(snapshot(w.manager), before);
}

void TestLayoutState::restoreIntoAnotherManager() {
    DockFixture source;
    // "gone" exists only in the source and "unmentioned" only in the target, which gives one
    // mismatch in each direction.
    source.place(QStringLiteral("a C; b R; gone B@b"));
    const QByteArray state = source.manager->saveState();

    DockFixture target;
    target.place(QStringLiteral("b C; a C; unmentioned R"));
    CDockWidget* unmentioned = target.dockWidget("unmentioned");
    // In the expected text the brackets hold the tabs of one area, H sets areas side by side, and
    // a minus after a name marks a closed tab.
    QVERIFY(target.manager->restoreState(state));
    // The unknown name is skipped; the unmentioned dock widget stays in the
    // layout, closed, where it lay before (its area is gone: with the last
    // area), and so in what is saved.
    QCOMPARE(describeTree(target.manager), QStringLiteral("H([a] [b unmentioned-])"));
    QVERIFY(unmentioned->isClosed());
    QCOMPARE(target.manager->findDockWidget("unmentioned"), unmentioned);
    QVERIFY(!unmentioned->toggleViewAction()->isChecked());
    // The beginning of the name in UTF-16 is enough to show that the closed panel is written into
    // the next save, and so is not lost on a second round.
    QVERIFY(target.manager->saveState().contains(QByteArrayLiteral("\0u\0n\0m\0e\0n")));
    // Toggling reopens it, as a tab of that area.
    unmentioned->toggleViewAction()->trigger();
    // Compared with the text above only the minus is gone: the panel reopens in place and no new
    // area is made for it.
    QCOMPARE(describeTree(target.manager), QStringLiteral("H([a] [b unmentioned])"));
    QVERIFY(unmentioned->isVisible());
}

void TestLayoutState::restoreBeforeShowKeepsSizes() {
    DockFixture source;
    source.place(AllPanels);
    skewSplitters(source.manager->rootWidget());
    const QByteArray state = source.manager->saveState();

    // Restored while hidden and small, the sizes wait for the final layout.
    QMainWindow window;
    // Much smaller than the source window, so sizes applied at once would be squeezed and their
    // proportions lost.
    window.resize(320, 240);
    auto* manager = new CDockManager(&window);
    for (const QString& name : source.manager->dockWidgetsMap().keys())
        manager->addDockWidget(CenterDockWidgetArea, manager->createDockWidget(name));
    QVERIFY(manager->restoreState(state));
    // A save made before the window is shown must give back the sizes still waiting, not those of
    // the small hidden window.
    QCOMPARE(manager->saveState(), state); // unchanged while still hidden
    // The window gets the source's size before it is shown, because compareSplitterSizes()
    // compares pixels and allows a difference of one.
    window.resize(source.window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    compareSplitterSizes(manager->rootWidget(), source.manager->rootWidget());

    // Once shown, what the user drags is what a save records.
    auto* root = qobject_cast<CDockSplitter*>(manager->rootWidget());
    QVERIFY(root);
    const QList<int> before = root->sizes();
    // Moving a handle after the window is shown checks that the restored sizes are no longer held
    // back and written in place of the real ones.
    dragSplitterHandle(root, 1, 40);
    QVERIFY(root->sizes() != before);
    // Decoding the state gives the numbers as stored, so they can be compared with the live
    // splitter without another restore in between.
    const std::optional<LayoutState> saved = LayoutStateCodec::decode(manager->saveState(), 0);
    QVERIFY(saved && saved->root);
    QCOMPARE(saved->root->sizes, root->sizes());
}

void TestLayoutState::closedAreasKeepTheirShare() {
    DockFixture source;
    // Puts c below b, so the two share a vertical splitter, and closing b hands its height to c.
    source.place(QStringLiteral("a C; b R; c B@b"));
    skewSplitters(source.manager->rootWidget());
    source.dockWidget("b")->toggleView(false);
    const QByteArray state = source.manager->saveState();

    DockFixture target;
    // The same three panels in another arrangement, so the share of b can come only from the
    // state.
    target.place(QStringLiteral("c C; b C; a C"));
    QVERIFY(target.manager->restoreState(state));
    // Compared first while b is still closed, then again after it is reopened in both windows; the
    // second comparison needs the share that the closed area did not show.
    compareSplitterSizes(target.manager->rootWidget(), source.manager->rootWidget());
    // Reopened, the area gets back the room it had, as if never saved.
    source.dockWidget("b")->toggleView(true);
    target.dockWidget("b")->toggleView(true);
    compareSplitterSizes(target.manager->rootWidget(), source.manager->rootWidget());
    QVERIFY(qAbs(target.dockWidget("b")->dockAreaWidget()->height() -
                 source.dockWidget("b")->dockAreaWidget()->height()) <= 1);
}

void TestLayoutState::mutatedStatesNeverHalfApply_data() {
    QTest::addColumn<bool>("compressed");
    QTest::newRow("plain") << false;
    QTest::newRow("compressed") << true;
}

void TestLayoutState::mutatedStatesNeverHalfApply() {
    QFETCH(bool, compressed);
    Flags flags = CDockManager::DefaultConfig;
    flags.setFlag(CDockManager::CompressedState, compressed);
    DockFixture w(flags);
    w.place(AllPanels);
    applyActions(w, QStringLiteral("close b; float e; undock c"));
    const QByteArray good = w.manager->saveState();
    const QString before = snapshot(w.manager);

    // Static, because a message handler is a plain function pointer: its lambda cannot capture a
    // local variable, but can reach a static one.
    static int warnings = 0;
    // The previous handler is kept so that it can be put back after the loop. Only warnings that
    // mention restoreState are counted, so other messages do not disturb the count.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtWarningMsg && message.contains(QLatin1String("restoreState")))
                ++warnings;
        });
    // Every truncation, and a flipped bit at every byte, is either taken as a
    // whole or refused with one warning and no change.
    QList<QByteArray> mutations;
    // Takes the lengths 0, 3, 6 and so on, always below the full size, so the good state itself is
    // not among the mutations.
    for (qsizetype size = 0; size < good.size(); size += 3)
        mutations << good.left(size);
    for (qsizetype at = 0; at < good.size(); ++at) {
        QByteArray flipped = good;
        // The bit moves along with the position: byte 0 has bit 0 flipped, byte 9 has bit 1. Over
        // a run of eight bytes every bit position is tried once.
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        mutations << flipped;
    }
    int refused = 0;
    for (const QByteArray& mutation : std::as_const(mutations)) {
        warnings = 0;
        if (w.manager->restoreState(mutation)) {
            QCOMPARE(warnings, 0);
            // A mutation that was accepted may have changed the layout, so the good state is put
            // back and the next mutation starts from the same point.
            QVERIFY(w.manager->restoreState(good));
        } else {
            ++refused;
            QCOMPARE(warnings, 1);
        }
        // For a refused mutation this shows that nothing moved; for an accepted one, that the good
        // state brought everything back.
        QCOMPARE(snapshot(w.manager), before);
    }
    qInstallMessageHandler(previous);
    // Guards against a decoder that takes nearly anything, with which the loop above could still
    // pass.
    QVERIFY(refused > mutations.size() / 2);
}

void TestLayoutState::restoreNeverDeletes() {
    DockFixture w;
    w.place(AllPanels);
    applyActions(w, QStringLiteral("float a"));
    // A QPointer turns null when its object is deleted, so the loop below can tell a surviving
    // widget without touching freed memory.
    QList<QPointer<QWidget>> kept;
    for (CDockWidget* dockWidget : w.manager->dockWidgetsMap())
        kept << dockWidget << dockWidget->widget();
    const QPointer<QWidget> labelOfB = w.dockWidget("b")->widget();

    DockFixture empty;
    // The state of an empty manager names no panel, so all six here are unmentioned, the floating
    // a among them.
    QVERIFY(w.manager->restoreState(empty.manager->saveState()));
    // Dock widgets the state does not name stay in the layout, closed.
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a- b- c- d- e- f-]"));
    QVERIFY(w.manager->floatingWidgets().isEmpty());
    QCOMPARE(w.manager->dockWidgetsMap().size(), 6);
    for (const QPointer<QWidget>& widget : std::as_const(kept))
        QVERIFY(widget);
    for (CDockWidget* dockWidget : w.manager->dockWidgetsMap()) {
        QVERIFY(dockWidget->isClosed());
        QVERIFY(!dockWidget->isVisible());
    }
    // Compares the pointer itself, so a content widget that had been replaced by an equal one
    // would be noticed.
    QCOMPARE(w.dockWidget("b")->widget(), labelOfB.data());
    w.dockWidget("b")->toggleView(true);
    // Opening b must leave the five others closed, although they now share its area.
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a- b c- d- e- f-]"));
}

void TestLayoutState::floatingGeometryIsClampedToAScreen() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c R"));
    // The state is put together by hand, because a window so far away or so large could hardly be
    // produced by moving a real one.
    LayoutAreaState far;
    far.tabs = {{QStringLiteral("b"), false}};
    far.currentName = QStringLiteral("b");
    LayoutAreaState huge;
    huge.tabs = {{QStringLiteral("c"), false}};
    huge.currentName = QStringLiteral("c");
    LayoutState state;
    state.floatingWindows = {{QRect(500000, -400000, 300, 200), LayoutNodeState::makeArea(far)},
                             {QRect(0, 0, 900000, 900000), LayoutNodeState::makeArea(huge)}};
    QVERIFY(w.manager->restoreState(LayoutStateCodec::encode(state, 0, false)));
    QCOMPARE(w.manager->floatingWidgets().size(), 2);
    // The state holds no docked tree and does not name a, so a stays behind as a closed tab.
    QCOMPARE(describeTree(w.manager), QStringLiteral("[a-]"));
    // The frame counts as well as the content, so a title bar outside the screen's usable area
    // would fail.
    const QRect available = w.window.screen()->availableGeometry();
    for (const CFloatingDockContainer* floating : w.manager->floatingWidgets()) {
        QVERIFY(available.contains(floating->frameGeometry()));
        QVERIFY(floating->isVisible());
    }
    // The first window is small enough, so it only has to be moved and keeps its 300 by 200; the
    // second has to shrink to fit.
    QCOMPARE(w.manager->floatingWidgets().first()->size(), QSize(300, 200));
}

void TestLayoutState::perspectivesThroughSettings() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("perspectives.ini"));

    DockFixture w;
    w.place(AllPanels);
    // The spy is set up before the first perspective is added, so all four calls below are
    // counted, including the two that replace an existing name.
    QSignalSpy listChanged(w.manager, &CDockManager::perspectiveListChanged);
    w.manager->addPerspective(QStringLiteral("b-split"));
    const QString split = snapshot(w.manager);
    applyActions(w, QStringLiteral("close a; undock c; current f"));
    w.manager->addPerspective(QStringLiteral("A-changed"));
    const QString changed = snapshot(w.manager);
    w.manager->addPerspective(QStringLiteral("b-split")); // replaced by the changed layout
    w.manager->addPerspective(QStringLiteral("b-split"));
    // Sorted by name rather than by time: "b-split" was added first but comes second. Adding it
    // again leaves two names, not four.
    QCOMPARE(w.manager->perspectiveNames(), QStringList({"A-changed", "b-split"}));
    QCOMPARE(listChanged.count(), 4);
    {
        // The block ends the settings object, whose destructor writes pending changes to the file
        // before it is opened again.
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Top"));
        w.manager->savePerspectives(settings);
        settings.endGroup();
    }

    DockFixture other;
    other.place(AllPanels);
    QSignalSpy opened(other.manager, &CDockManager::perspectiveOpened);
    {
        QSettings settings(file, QSettings::IniFormat);
        // Must be the group used for saving, since the perspectives are stored relative to the
        // current group.
        settings.beginGroup(QStringLiteral("Top"));
        other.manager->loadPerspectives(settings);
    }
    QCOMPARE(other.manager->perspectiveNames(), QStringList({"A-changed", "b-split"}));
    QVERIFY(other.manager->openPerspective(QStringLiteral("A-changed")));
    QCOMPARE(snapshot(other.manager), changed);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("A-changed"));
    // Makes sure that the two layouts differ at all; otherwise the comparison with the changed one
    // would prove little.
    QVERIFY(snapshot(other.manager) != split);

    // An unknown name changes nothing.
    QVERIFY(!other.manager->openPerspective(QStringLiteral("a-changed")));
    // The name tried differs from a stored one only in the case of its first letter, so names are
    // matched exactly.
    QCOMPARE(snapshot(other.manager), changed);
    QCOMPARE(opened.count(), 1);

    QSignalSpy otherListChanged(other.manager, &CDockManager::perspectiveListChanged);
    other.manager->removePerspective(QStringLiteral("nothing"));
    QCOMPARE(otherListChanged.count(), 0);
    // Removing two names in one call gives one signal, while the unknown name before gave none.
    other.manager->removePerspectives(other.manager->perspectiveNames());
    QVERIFY(other.manager->perspectiveNames().isEmpty());
    QCOMPARE(otherListChanged.count(), 1);

    // Saving fewer perspectives leaves nothing stale behind.
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Top"));
        // Writes an empty list over the two perspectives stored earlier in the same group.
        other.manager->savePerspectives(settings);
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Top"));
        // This manager still holds its own two perspectives. That none is left afterwards shows
        // both that the file was emptied and that loading replaces the list instead of adding to
        // it.
        w.manager->loadPerspectives(settings);
    }
    QVERIFY(w.manager->perspectiveNames().isEmpty());
}

void TestLayoutState::perspectivesWithBadEntries() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("perspectives.ini"));
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    w.manager->addPerspective(QStringLiteral("good"));
    w.manager->addPerspective(QStringLiteral("bad"));
    {
        QSettings settings(file, QSettings::IniFormat);
        w.manager->savePerspectives(settings);
        // The second element ("good", in name order) keeps its state; the
        // first gets a corrupt one.
        settings.beginReadArray(QStringLiteral("Perspectives"));
        // The index counts from 0 here, but QSettings numbers the stored groups of an array from
        // 1, so element 0 is found under "Perspectives/1/" below.
        settings.setArrayIndex(0);
        // The key is searched for instead of spelled out. If none matches, value(0) gives an empty
        // string, which the check below catches before anything is written.
        const QString key = settings.allKeys().filter(QStringLiteral("State")).value(0);
        // The array has to be closed before the write, since the path given to setValue() is a
        // full one from the top.
        settings.endArray();
        QVERIFY(!key.isEmpty());
        settings.setValue(QStringLiteral("Perspectives/1/") + key, QByteArray("corrupt"));
    }
    const QString before = snapshot(w.manager);
    // Besides keeping the warning out of the log, this demands it: Qt Test fails the test if no
    // message matching the pattern arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"bad\""));
    {
        QSettings settings(file, QSettings::IniFormat);
        w.manager->loadPerspectives(settings);
    }
    // The manager held both names before loading, so the corrupt entry is dropped without its old
    // state staying on, and without costing the good one.
    QCOMPARE(w.manager->perspectiveNames(), QStringList({"good"}));
    // Loading only fills the list of perspectives; the layout changes when one is opened.
    QCOMPARE(snapshot(w.manager), before);
    QVERIFY(w.manager->openPerspective(QStringLiteral("good")));
}

// As in any test with widgets, the generated main() has to create a QApplication before the test
// object runs.
QTEST_MAIN(TestLayoutState)
#include "tst_layoutstate.moc"
