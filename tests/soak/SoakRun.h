#pragma once

// A seeded run of random operations on the nested demo's window, through the
// library's public API and the demo's own commands, with every invariant
// checked after each operation. An operation holds raw random numbers that
// pick its subject among what exists when it runs, so any subsequence of a
// run is itself a valid run: that is what lets a failure be shrunk.
#include "GroupTreeInvariants.h"
#include "ModalDialogs.h"
#include "support/MouseDrag.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "MainWindow.h"
#include "PerspectivesManager.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <functional>
#include <memory>
#include <optional>

namespace Soak {

struct Operation {
    int kind;
    quint32 first;
    quint32 second;
};

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;

// The demo window in a working directory of its own, and the panels that
// must never go missing.
class World {
public:
    World() : m_previousDirectory(QDir::currentPath()) {
        QDir::setCurrent(m_directory.path());
        ModalDialogs::rejectWhileRunning();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        for (DockInDockManager* manager : managers()) {
            for (mvx::CDockWidget* dockWidget : manager->dockWidgetsMap()) {
                if (!DockInDockManager::nestedManagerOf(dockWidget))
                    m_panels.insert(dockWidget->objectName());
            }
        }
    }
    ~World() {
        m_window.reset();
        QDir::setCurrent(m_previousDirectory);
    }

    DockInDockWidget& root() { return *qobject_cast<DockInDockWidget*>(m_window->centralWidget()); }
    std::vector<DockInDockManager*> managers() { return root().groupManager()->managersInTree(true, true); }
    QtMvxUtl::PerspectivesManager& perspectives() { return *root().perspectivesManager(); }

    std::vector<mvx::CDockWidget*> dockWidgets(const std::function<bool(mvx::CDockWidget*)>& wanted = {}) {
        std::vector<mvx::CDockWidget*> result;
        for (DockInDockManager* manager : managers()) {
            for (mvx::CDockWidget* dockWidget : manager->dockWidgetsMap()) {
                if (!wanted || wanted(dockWidget))
                    result.push_back(dockWidget);
            }
        }
        return result;
    }

    static bool isPanel(mvx::CDockWidget* dockWidget) { return !DockInDockManager::nestedManagerOf(dockWidget); }

    // Numbers keep names unique however operations are dropped from a run.
    QString freshName(const char* prefix) { return QLatin1String(prefix) + QString::number(++m_names); }

    void addPanel(DockInDockWidget& group) {
        const QString name = freshName("Soak panel ");
        if (group.addPanel(new QLabel(name), name, nullptr))
            m_panels.insert(name);
    }
    void forgetPanel(const QString& name) { m_panels.remove(name); }

    LayoutInvariants::Report check() {
        LayoutInvariants::Report report = GroupTreeInvariants::check(root(), *m_window);
        report.faults << GroupTreeInvariants::missingDockWidgets(root(), QStringList(m_panels.begin(), m_panels.end()));
        return report;
    }

private:
    QString m_previousDirectory;
    QTemporaryDir m_directory;
    std::unique_ptr<MainWindow> m_window;
    QSet<QString> m_panels;
    int m_names = 0;
};

template <typename T> T* pick(const std::vector<T*>& items, quint32 number) {
    return items.empty() ? nullptr : items[number % items.size()];
}

inline QString nameOf(const QObject* object) {
    return object ? QLatin1Char('"') + object->objectName() + QLatin1Char('"') : QStringLiteral("nothing");
}

// One operation: what it did, in words, for the report of a failing run.
struct Kind {
    const char* name;
    QString (*apply)(World&, const Operation&);
};

inline QString addPanel(World& world, const Operation& op) {
    DockInDockManager* manager = pick(world.managers(), op.first);
    world.addPanel(*manager->hostWidget());
    return manager->settingsGroupKey();
}

inline QString removePanel(World& world, const Operation& op) {
    mvx::CDockWidget* panel = pick(world.dockWidgets(&World::isPanel), op.first);
    if (!panel)
        return {};
    const QString name = nameOf(panel);
    world.forgetPanel(panel->objectName());
    panel->dockManager()->removeDockWidget(panel);
    delete panel;
    return name;
}

inline QString moveToGroup(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget = pick(world.dockWidgets(), op.first);
    DockInDockManager* target = pick(world.managers(), op.second);
    DockInDockManager::moveDockWidget(dockWidget, target);
    return nameOf(dockWidget) + QStringLiteral(" to ") + target->settingsGroupKey();
}

inline QString newGroup(World& world, const Operation& op) {
    DockInDockManager* parent = pick(world.managers(), op.first);
    mvx::CDockAreaWidget* area = parent->defaultInsertArea();
    const QString name = world.freshName("Soak group ");
    parent->hostWidget()->addChildGroup(name, area);
    return name + QStringLiteral(" in ") + parent->settingsGroupKey();
}

inline QString destroyGroup(World& world, const Operation& op) {
    std::vector<DockInDockManager*> nested = world.managers();
    nested.erase(nested.begin());
    DockInDockManager* group = pick(nested, op.first);
    if (!group)
        return {};
    const QString name = group->settingsGroupKey();
    world.root().dissolveGroup(group->hostWidget());
    return name;
}

inline QString floatDockWidget(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget =
        pick(world.dockWidgets([](mvx::CDockWidget* d) { return !d->isClosed() && !d->isFloating(); }), op.first);
    if (dockWidget)
        dockWidget->setFloating(true);
    return nameOf(dockWidget);
}

inline QString floatArea(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget =
        pick(world.dockWidgets([](mvx::CDockWidget* d) { return !d->isClosed() && d->dockAreaWidget(); }), op.first);
    if (dockWidget)
        dockWidget->dockAreaWidget()->setFloating();
    return QStringLiteral("the area of ") + nameOf(dockWidget);
}

inline QString dockBack(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget =
        pick(world.dockWidgets([](mvx::CDockWidget* d) { return d->isFloating(); }), op.first);
    if (dockWidget)
        dockWidget->setFloating(false);
    return nameOf(dockWidget);
}

inline QString closeDockWidget(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget = pick(world.dockWidgets([](mvx::CDockWidget* d) { return !d->isClosed(); }), op.first);
    if (dockWidget)
        dockWidget->toggleView(false);
    return nameOf(dockWidget);
}

inline QString reopenDockWidget(World& world, const Operation& op) {
    mvx::CDockWidget* dockWidget = pick(world.dockWidgets([](mvx::CDockWidget* d) { return d->isClosed(); }), op.first);
    if (dockWidget)
        dockWidget->toggleView(true);
    return nameOf(dockWidget);
}

inline QString saveAndRestore(World& world, const Operation& op) {
    DockInDockManager* manager = pick(world.managers(), op.first);
    const bool restored = manager->restoreState(manager->saveState());
    return manager->settingsGroupKey() + (restored ? QString() : QStringLiteral(" (refused)"));
}

// Drags the tab of a dock widget by the mouse onto an indicator over an
// area, the indicator picked by a raw random number; says what it did.
inline QString dragTabOnto(mvx::CDockWidget* dragged, mvx::CDockAreaWidget* target, quint32 number) {
    static const char* const Indicators[] = {"dropIndicatorLeft", "dropIndicatorRight", "dropIndicatorTop",
                                             "dropIndicatorBottom", "dropIndicatorCenter"};
    const char* side = Indicators[(number / 7) % 5];
    // Said before the drop, which may take the target area away.
    const QString what = nameOf(dragged) + QStringLiteral(" onto ") + QLatin1String(side) +
                         QStringLiteral(" of the area of ") + nameOf(target->currentDockWidget());
    MouseDrag drag;
    drag.press(dragged->tabWidget());
    drag.moveBy(QPoint(0, dragged->tabWidget()->height() + 20));
    if (const QWidget* onSide =
            drag.hoverIndicator(target, QStringLiteral("dockAreaOverlay"), QLatin1String(side)))
        drag.moveTo(centerOf(onSide));
    drag.release();
    return what;
}

// A tab dragged by the mouse onto an indicator over another area, of any
// group: what the user does most.
inline QString dragAndDrop(World& world, const Operation& op) {
    mvx::CDockWidget* dragged = pick(world.dockWidgets([](mvx::CDockWidget* d) {
        return !d->isClosed() && d->dockAreaWidget() && d->tabWidget()->isVisible();
    }),
                                     op.first);
    std::vector<mvx::CDockAreaWidget*> areas;
    for (DockInDockManager* manager : world.managers()) {
        for (mvx::CDockAreaWidget* area : manager->dockAreas()) {
            if (area->isVisible())
                areas.push_back(area);
        }
    }
    mvx::CDockAreaWidget* target = pick(areas, op.second);
    if (!dragged || !target)
        return {};
    return dragTabOnto(dragged, target, op.second);
}

inline QString perspectiveName(const Operation& op) {
    return QStringLiteral("P%1").arg(op.second % 3);
}

inline QString createPerspective(World& world, const Operation& op) {
    world.perspectives().addPerspective(perspectiveName(op), world.root());
    return perspectiveName(op);
}

inline QString openPerspective(World& world, const Operation& op) {
    world.perspectives().openPerspective(perspectiveName(op), world.root());
    return perspectiveName(op);
}

inline QString removePerspective(World& world, const Operation& op) {
    world.perspectives().removePerspective(perspectiveName(op));
    return perspectiveName(op);
}

inline const QList<Kind>& kinds() {
    static const QList<Kind> all = {
        {"add panel to", &addPanel},
        {"remove panel", &removePanel},
        {"move", &moveToGroup},
        {"new group", &newGroup},
        {"destroy group", &destroyGroup},
        {"float", &floatDockWidget},
        {"float area", &floatArea},
        {"dock back", &dockBack},
        {"close", &closeDockWidget},
        {"reopen", &reopenDockWidget},
        {"save and restore", &saveAndRestore},
        {"create perspective", &createPerspective},
        {"open perspective", &openPerspective},
        {"remove perspective", &removePerspective},
        {"drag and drop", &dragAndDrop},
    };
    return all;
}

inline QList<Operation> randomOperations(quint32 seed, int count) {
    QRandomGenerator generator(seed);
    QList<Operation> operations;
    for (int i = 0; i < count; ++i)
        operations.append({int(generator.bounded(int(kinds().size()))), generator.generate(), generator.generate()});
    return operations;
}


inline QString describe(const Operation& op) {
    return QStringLiteral("%1 (%2, %3)").arg(QLatin1String(kinds().at(op.kind).name)).arg(op.first).arg(op.second);
}

struct Outcome {
    std::optional<int> failedAt; // the operation after which a fault showed
    QStringList faults;
    QStringList knownOpenFaults; // the first of each kind, with where it showed
    QStringList log;             // every operation as it ran, with its subject
};

// A fault's invariant, without the group it showed in: removing operations
// renumbers groups, and a shrunk run must fail the same way.
inline QString invariantOf(const QString& fault) {
    const QString invariant = fault.section(QLatin1Char(':'), 0, 0);
    return invariant.startsWith(QLatin1Char('[')) ? invariant.section(QLatin1String("] "), 1) : invariant;
}

inline Outcome run(const QList<Operation>& operations) {
    World world;
    Outcome outcome;
    QSet<QString> seenKnownOpen;
    for (int i = 0; i < operations.size(); ++i) {
        const Operation& op = operations.at(i);
        outcome.log << QStringLiteral("%1: %2: %3").arg(i).arg(describe(op), kinds().at(op.kind).apply(world, op));
        const LayoutInvariants::Report report = world.check();
        for (const QString& fault : report.knownOpenFaults) {
            const QString what = invariantOf(fault);
            if (!seenKnownOpen.contains(what)) {
                seenKnownOpen.insert(what);
                outcome.knownOpenFaults << QStringLiteral("after operation %1: %2").arg(i).arg(fault);
            }
        }
        if (!report.faults.isEmpty()) {
            outcome.failedAt = i;
            outcome.faults = report.faults;
            return outcome;
        }
    }
    return outcome;
}

inline QString failureKind(const Outcome& outcome) {
    return invariantOf(outcome.faults.value(0));
}

// Drops ever smaller chunks of the operations up to the failing one while
// the run still fails the same way; what is left is a short list
// that reproduces the fault.
inline QList<Operation> shrink(QList<Operation> operations, int failedAt, const QString& kind) {
    operations = operations.mid(0, failedAt + 1);
    for (qsizetype chunk = operations.size() / 2; chunk >= 1; chunk /= 2) {
        for (qsizetype at = 0; at + chunk <= operations.size();) {
            QList<Operation> shorter = operations;
            shorter.remove(at, chunk);
            // Checked after every operation like the run it shrinks: the
            // stability check restores each manager, which shapes what follows.
            const Outcome outcome = run(shorter);
            if (outcome.failedAt && failureKind(outcome) == kind)
                operations = shorter.mid(0, *outcome.failedAt + 1);
            else
                at += chunk;
        }
    }
    return operations;
}

} // namespace Soak
