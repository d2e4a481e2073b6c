/*
 * Plays one seeded run on a fresh window and returns its log together with the faults found. Each
 * operation carries a row index into a table of kinds and two random numbers, which that row turns
 * into a panel, an area, a window or an offset. While the operations run, a signal handler stores
 * the saved layout under the undo stack's index. Afterwards the stack is walked down to its start
 * and up again, and each index reached is looked up in that store. The first fault ends the run,
 * whichever phase it comes from.
 */
#pragma once

// A seeded run of random changes by the user (mostly by the mouse) on one
// dock manager with a fixed set of panels, then every change undone and
// redone: each undo and each redo must give back, byte for byte, the saved
// state the layout had at that step, sizes and window geometry included.
#include "LayoutInvariants.h"
#include "SoakRun.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtGui/QUndoStack>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSplitterHandle>

#include <functional>
#include <vector>

namespace UndoSoak {

using Soak::Operation;
using Soak::pick;

// Holds the window and the panels for one run. The manager gets the window as its parent, so it
// goes away with the window and is not deleted here.
class World {
public:
    World() {
        // A fixed size keeps runs comparable, because the saved states include splitter sizes that
        // follow from it.
        window.resize(900, 700);
        manager = new mvx::CDockManager(&window);
        window.show();
        // The order of the rows matters: a row may name only a panel from an earlier row as its
        // neighbour, since the loop looks it up among those already created. For example, p3 goes
        // below the area of p2, and p7 joins p2 as a tab in the centre of the same area.
        const struct {
            const char* name;
            mvx::DockWidgetArea side;
            const char* beside;
        } panels[] = {{"p1", mvx::CenterDockWidgetArea, nullptr}, {"p2", mvx::RightDockWidgetArea, nullptr},
                      {"p3", mvx::BottomDockWidgetArea, "p2"},    {"p4", mvx::CenterDockWidgetArea, "p1"},
                      {"p5", mvx::LeftDockWidgetArea, nullptr},   {"p6", mvx::TopDockWidgetArea, "p1"},
                      {"p7", mvx::CenterDockWidgetArea, "p2"},    {"p8", mvx::BottomDockWidgetArea, nullptr}};
        for (const auto& panel : panels) {
            mvx::CDockWidget* dockWidget = manager->createDockWidget(QLatin1String(panel.name));
            dockWidget->setObjectName(QLatin1String(panel.name));
            dockWidget->setWidget(new QLabel(QLatin1String(panel.name)));
            // A null neighbour is passed on as a null area, so the panel is placed without
            // reference to another panel's area.
            mvx::CDockWidget* beside =
                panel.beside ? manager->findDockWidget(QLatin1String(panel.beside)) : nullptr;
            manager->addDockWidget(panel.side, dockWidget, beside ? beside->dockAreaWidget() : nullptr);
        }
        LayoutInvariants::settle();
        // Building the layout is not part of the run. Clearing the stack puts its index back to 0,
        // so undoing everything later stops at the finished starting layout and not at an empty
        // window.
        manager->undoStack()->clear();
    }

    // Keeps the order of the manager's map, because the caller picks from the result by number and
    // a seed must lead to the same panel again. The result may be empty, which is why callers test
    // what they picked before using it.
    std::vector<mvx::CDockWidget*> dockWidgets(const std::function<bool(mvx::CDockWidget*)>& wanted) const {
        std::vector<mvx::CDockWidget*> result;
        for (mvx::CDockWidget* dockWidget : manager->dockWidgetsMap()) {
            if (wanted(dockWidget))
                result.push_back(dockWidget);
        }
        return result;
    }
    // Collects from every container, so areas in floating windows count as targets too. Hidden
    // areas are left out because the mouse cannot drop anything on them.
    std::vector<mvx::CDockAreaWidget*> shownAreas() const {
        std::vector<mvx::CDockAreaWidget*> areas;
        for (const mvx::CDockContainerWidget* container : LayoutInvariants::containersOf(*manager)) {
            for (mvx::CDockAreaWidget* area : container->dockAreas()) {
                if (area->isVisible())
                    areas.push_back(area);
            }
        }
        return areas;
    }
    // Hidden floating windows are skipped, since the title bar and grip drags need something on
    // screen to press.
    std::vector<mvx::CFloatingDockContainer*> shownWindows() const {
        std::vector<mvx::CFloatingDockContainer*> windows;
        for (mvx::CFloatingDockContainer* floating : manager->floatingWidgets()) {
            if (floating->isVisible())
                windows.push_back(floating);
        }
        return windows;
    }

    QMainWindow window;
    mvx::CDockManager* manager = nullptr;
};

// Folds one number into an offset from -range to range on each axis. The y part uses the number
// divided by 1000, so the two axes do not simply move together. With 12345 and a range of 80, x is
// 12345 % 161 - 80 = 29 and y is 12 % 161 - 80 = -68.
inline QPoint offsetOf(quint32 number, int range) {
    return {int(number % quint32(2 * range + 1)) - range,
            int((number / 1000) % quint32(2 * range + 1)) - range};
}

inline QString nameOf(const QObject* object) {
    return Soak::nameOf(object);
}

// These tests share one signature so that their addresses fit Kind::wanted and also convert to the
// std::function that World::dockWidgets takes.
inline bool isOpen(mvx::CDockWidget* dockWidget) {
    return !dockWidget->isClosed();
}
inline bool isClosed(mvx::CDockWidget* dockWidget) {
    return dockWidget->isClosed();
}
// Looks only at the closed and floating states, so being in a side bar does not by itself rule a
// dock widget out.
inline bool isOpenAndDocked(mvx::CDockWidget* dockWidget) {
    return !dockWidget->isClosed() && !dockWidget->isFloating();
}
inline bool isFloating(mvx::CDockWidget* dockWidget) {
    return dockWidget->isFloating();
}
inline bool isAutoHide(mvx::CDockWidget* dockWidget) {
    return dockWidget->isAutoHide();
}
// Used where the tab or its area is acted on: a dock widget may be open while its tab is not on
// screen, and then there is nothing to press.
inline bool hasShownTab(mvx::CDockWidget* dockWidget) {
    return dockWidget->tabWidget()->isVisible();
}

// Does something to a dock widget the operation picks among the wanted
// ones, given the operation's second number; says which.
inline QString onDockWidget(World& world, const Operation& op, bool (*wanted)(mvx::CDockWidget*),
                            void (*act)(mvx::CDockWidget*, quint32)) {
    // The first number chooses the dock widget and the second is left for the action. When no dock
    // widget qualifies, the action is skipped and the operation still takes its place in the log.
    mvx::CDockWidget* dockWidget = pick(world.dockWidgets(wanted), op.first);
    if (dockWidget)
        act(dockWidget, op.second);
    return nameOf(dockWidget);
}

// An operation: either what apply does, or, for one on a dock widget,
// act on one the operation picks among the wanted ones.
struct Kind {
    const char* name;
    QString (*apply)(World&, const Operation&);
    bool (*wanted)(mvx::CDockWidget*) = nullptr;
    void (*act)(mvx::CDockWidget*, quint32) = nullptr;

    // The wanted member decides which form a row has. A row that sets it must set act as well and
    // may leave apply null; a row without it must set apply.
    QString run(World& world, const Operation& op) const {
        return wanted ? onDockWidget(world, op, wanted, act) : apply(world, op);
    }
};

// A row's position is what an operation stores as its kind, and the number of rows bounds the
// random draw. Adding, removing or moving a row therefore changes what an existing seed does.
inline const QList<Kind>& kinds() {
    static const QList<Kind> all = {
        {"drag and drop",
         [](World& world, const Operation& op) {
             // The second number picks the target area and is also handed to the drag. The target
             // may be the area the tab already sits in, as nothing here excludes it.
             mvx::CDockWidget* dragged = pick(world.dockWidgets(hasShownTab), op.first);
             mvx::CDockAreaWidget* target = pick(world.shownAreas(), op.second);
             return dragged && target ? Soak::dragTabOnto(dragged, target, op.second) : QString();
         }},
        {"drag a splitter handle",
         [](World& world, const Operation& op) {
             std::vector<mvx::CDockSplitter*> splitters;
             for (const mvx::CDockContainerWidget* container :
                  LayoutInvariants::containersOf(*world.manager)) {
                 for (mvx::CDockSplitter* splitter : container->findChildren<mvx::CDockSplitter*>()) {
                     // findChildren searches all levels and can reach splitters that belong to a
                     // container nested in this one. Comparing the owner keeps each splitter with
                     // its own container, so none is listed twice.
                     if (splitter->isVisible() && LayoutInvariants::containerOf(splitter) == container)
                         splitters.push_back(splitter);
                 }
             }
             mvx::CDockSplitter* splitter = pick(splitters, op.first);
             if (!splitter)
                 return QString();
             std::vector<QSplitterHandle*> handles;
             // Starts at 1 because QSplitter's handle 0 is always hidden. A splitter with three
             // children has usable handles 1 and 2.
             for (int i = 1; i < splitter->count(); ++i) {
                 if (splitter->handle(i)->isVisible())
                     handles.push_back(splitter->handle(i));
             }
             QSplitterHandle* handle = pick(handles, op.second);
             if (!handle)
                 return QString();
             dragBy(handle, offsetOf(op.second, 80));
             return QStringLiteral("a handle of a splitter of %1").arg(splitter->count());
         }},
        {"float", nullptr, isOpenAndDocked, [](mvx::CDockWidget* d, quint32) { d->setFloating(true); }},
        {"float area", nullptr, hasShownTab,
         [](mvx::CDockWidget* d, quint32) { d->dockAreaWidget()->setFloating(); }},
        {"dock back", nullptr, isFloating, [](mvx::CDockWidget* d, quint32) { d->setFloating(false); }},
        {"close", nullptr, isOpen, [](mvx::CDockWidget* d, quint32) { d->toggleView(false); }},
        {"reopen", nullptr, isClosed, [](mvx::CDockWidget* d, quint32) { d->toggleView(true); }},
        {"click a tab", nullptr, hasShownTab,
         [](mvx::CDockWidget* d, quint32) { QTest::mouseClick(d->tabWidget(), Qt::LeftButton); }},
        {"add beside another area",
         [](World& world, const Operation& op) {
             mvx::CDockWidget* dockWidget = pick(world.dockWidgets(hasShownTab), op.first);
             mvx::CDockAreaWidget* target = pick(world.shownAreas(), op.second);
             static const mvx::DockWidgetArea Sides[] = {mvx::LeftDockWidgetArea, mvx::RightDockWidgetArea,
                                                         mvx::TopDockWidgetArea, mvx::BottomDockWidgetArea,
                                                         mvx::CenterDockWidgetArea};
             // The number that picks the target also picks the side, so it is divided by 7 first
             // to loosen the tie between the two. With 50, 50 / 7 is 7 and 7 % 5 is 2, which is
             // the top side.
             if (dockWidget && target)
                 world.manager->addDockWidget(Sides[(op.second / 7) % 5], dockWidget, target);
             return nameOf(dockWidget);
         }},
        {"auto-hide", nullptr, hasShownTab,
         [](mvx::CDockWidget* d, quint32 number) { d->setAutoHide(true, mvx::SideBarLocation(number % 4)); }},
        {"back from a side bar", nullptr, isAutoHide,
         [](mvx::CDockWidget* d, quint32) { d->setAutoHide(false); }},
        {"move a window by its title bar",
         [](World& world, const Operation& op) {
             mvx::CFloatingDockContainer* floating = pick(world.shownWindows(), op.first);
             if (floating)
                 dragBy(floating->findChild<QWidget*>(QStringLiteral("floatingTitleBar")),
                        offsetOf(op.second, 120));
             return floating ? floating->windowTitle() : QString();
         }},
        {"resize a window by its grip",
         [](World& world, const Operation& op) {
             mvx::CFloatingDockContainer* floating = pick(world.shownWindows(), op.first);
             if (floating)
                 dragBy(floating->findChild<QSizeGrip*>(), offsetOf(op.second, 60));
             return floating ? floating->windowTitle() : QString();
         }},
        {"save and restore",
         [](World& world, const Operation&) {
             // Restoring what was just saved should leave the layout as it was. A refusal is only
             // written to the log here; the faults come from the checks made after each operation.
             return world.manager->restoreState(world.manager->saveState()) ? QString()
                                                                            : QStringLiteral("refused");
         }},
    };
    return all;
}

// A saved state in words, sizes and geometry included, for a report.
inline QString describeState(const QByteArray& bytes) {
    // Gives a placeholder for bytes that do not decode, so a report can still be put together for
    // an empty or damaged state.
    const std::optional<mvx::LayoutState> state = mvx::LayoutStateCodec::decode(bytes, 0);
    if (!state)
        return QStringLiteral("(unreadable)");
    // A std::function, because the lambda has to call itself for nested splitters. Two areas side
    // by side read as H(450:[p1 p4- @p1] 450:[p2 @p2]): the size before each child, a minus after
    // a closed tab and the current tab after the @. A child without a stored size shows 0.
    const std::function<QString(const mvx::LayoutNodeState&)> node = [&](const mvx::LayoutNodeState& n) {
        if (n.isArea()) {
            QStringList tabs;
            for (const mvx::LayoutTabState& tab : n.area.tabs)
                tabs << tab.name + (tab.closed ? QStringLiteral("-") : QString());
            return QLatin1Char('[') + tabs.join(QLatin1Char(' ')) + QStringLiteral(" @") +
                   n.area.currentName + QLatin1Char(']');
        }
        QStringList children;
        for (size_t i = 0; i < n.children.size(); ++i)
            children << QString::number(n.sizes.value(int(i))) + QLatin1Char(':') + node(n.children[i]);
        return (n.orientation == Qt::Horizontal ? QStringLiteral("H(") : QStringLiteral("V(")) +
               children.join(QLatin1Char(' ')) + QLatin1Char(')');
    };
    // A layout without a root shows as a single minus. Floating windows follow as {x,y WxH tree}
    // and side bar tabs as <location name size>, again with a minus when closed.
    QStringList parts{state->root ? node(*state->root) : QStringLiteral("-")};
    for (const mvx::LayoutFloatingState& floating : state->floatingWindows)
        parts << QStringLiteral("{%1,%2 %3x%4 %5}")
                     .arg(floating.geometry.x())
                     .arg(floating.geometry.y())
                     .arg(floating.geometry.width())
                     .arg(floating.geometry.height())
                     .arg(node(floating.root));
    for (const mvx::LayoutSideTabState& tab : state->sideTabs)
        parts << QStringLiteral("<%1 %2 %3%4>")
                     .arg(int(tab.location))
                     .arg(tab.name)
                     .arg(tab.size)
                     .arg(tab.closed ? "-" : "");
    return parts.join(QLatin1Char(' '));
}

// An empty list of faults means the run passed. The log has one line for each operation carried
// out, including the one that led to a fault.
struct Outcome {
    QStringList faults;
    QStringList log;
};

// Runs the operations, checking the layout's invariants after each, then
// undoes all of them and redoes all of them, comparing the saved state at
// every step with the one recorded when the step was done.
inline Outcome run(quint32 seed, int count) {
    World world;
    Outcome outcome;
    QUndoStack* stack = world.manager->undoStack();
    // The key is the stack's index, meaning the number of steps applied. The state before the
    // first operation is stored by hand, since no signal announces it and the last undo is
    // compared with it.
    QHash<int, QByteArray> states{{stack->index(), world.manager->saveState()}};
    // One operation may make more than one step (a press on a tab shows it
    // before the drag moves it): each is recorded as it is pushed.
    const QMetaObject::Connection recording =
        QObject::connect(stack, &QUndoStack::indexChanged,
                         [&](int index) { states.insert(index, world.manager->saveState()); });
    QRandomGenerator generator(seed);
    for (int i = 0; i < count && outcome.faults.isEmpty(); ++i) {
        // A braced list is evaluated from left to right, so the kind, the first and the second
        // number are drawn in a fixed order. With function-call arguments that order could vary
        // between compilers, and so could the run a seed gives.
        const Operation op{int(generator.bounded(int(kinds().size()))), generator.generate(),
                           generator.generate()};
        const Kind& kind = kinds().at(op.kind);
        // The operation itself is carried out here, inside the last argument of the log line.
        // Dropping the line or making it conditional would stop the operations from running.
        outcome.log << QStringLiteral("%1: %2 (%3, %4): %5")
                           .arg(i)
                           .arg(QLatin1String(kind.name))
                           .arg(op.first)
                           .arg(op.second)
                           .arg(kind.run(world, op));
        // Known open faults count as failures too, so they also end the loop.
        const LayoutInvariants::Report report = LayoutInvariants::check(*world.manager);
        outcome.faults << report.faults << report.knownOpenFaults;
        // A step merged into the one before it replaces what that one gave.
        states.insert(stack->index(), world.manager->saveState());
    }
    // Undo and redo change the index as well. If the handler were still connected, it would
    // overwrite each stored state with the one about to be compared, and every comparison would
    // pass.
    QObject::disconnect(recording);
    const auto compare = [&](const char* what) {
        // Settles the layout first, as the saved bytes hold sizes and window geometry that pending
        // layout work could still change.
        LayoutInvariants::settle();
        const QByteArray state = world.manager->saveState();
        // An index with no stored state yields an empty array, which shows up as a difference. The
        // step named in the report is the last one still applied, hence index - 1; at index 0 its
        // text is empty.
        if (state != states.value(stack->index()))
            outcome.faults << QStringLiteral(
                                  "after %1 to step %2 (\"%3\") the saved state differs from the one it had")
                                  .arg(QLatin1String(what))
                                  .arg(stack->index())
                                  .arg(stack->text(stack->index() - 1))
                           << QStringLiteral("expected: ") + describeState(states.value(stack->index()))
                           << QStringLiteral("actual:   ") + describeState(state);
    };
    // After three steps this compares indexes 2, 1 and 0, and the redo loop below compares 1, 2
    // and 3. A fault in either loop stops it, and one found here also skips the redo.
    while (outcome.faults.isEmpty() && stack->canUndo()) {
        stack->undo();
        compare("undo");
    }
    while (outcome.faults.isEmpty() && stack->canRedo()) {
        stack->redo();
        compare("redo");
    }
    return outcome;
}

} // namespace UndoSoak
