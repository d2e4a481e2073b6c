#pragma once

// What every layout of a dock manager must keep, whatever was done to it,
// checked through the public API alone so that the soak, the corpus test and
// the fuzzers hold any implementation of the library to it. Each check says
// what is wrong, in words; an empty list means the layout is whole. To add an
// invariant, add a function and a line to checks().
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockContainerWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace LayoutInvariants {

// Runs what the library deferred: deletions and queued showing.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline QList<const mvx::CDockContainerWidget*> containersOf(const mvx::CDockManager& manager) {
    QList<const mvx::CDockContainerWidget*> containers{&manager};
    for (const mvx::CFloatingDockContainer* floating : manager.floatingWidgets())
        containers << floating->dockContainer();
    return containers;
}

inline QString nameOf(const QObject* object) {
    return QLatin1Char('"') + object->objectName() + QLatin1Char('"');
}

// Each dock widget lies in at most one area of the manager's trees, and an
// open one in exactly one unless it is on a side bar; the areas list it as
// theirs.
inline QStringList everyDockWidgetInOnePlace(const mvx::CDockManager& manager) {
    QStringList faults;
    QHash<const mvx::CDockWidget*, int> places;
    for (const mvx::CDockContainerWidget* container : containersOf(manager)) {
        for (const mvx::CDockAreaWidget* area : container->dockAreas()) {
            for (const mvx::CDockWidget* dockWidget : area->dockWidgets()) {
                ++places[dockWidget];
                if (dockWidget->dockAreaWidget() != area)
                    faults << nameOf(dockWidget) + QStringLiteral(" is listed by an area it does not name");
            }
        }
    }
    for (const mvx::CDockWidget* dockWidget : manager.dockWidgetsMap()) {
        const int count = places.take(dockWidget);
        if (count > 1)
            faults << nameOf(dockWidget) + QStringLiteral(" lies in %1 places").arg(count);
        if (count == 0 && !dockWidget->isClosed() && !dockWidget->isAutoHide())
            faults << nameOf(dockWidget) + QStringLiteral(" is open but lies in no area nor on a side bar");
        if (count == 0 && dockWidget->dockAreaWidget())
            faults << nameOf(dockWidget) + QStringLiteral(" names an area outside the layout");
    }
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        faults << nameOf(it.key()) + QStringLiteral(" lies in the layout but not in dockWidgetsMap()");
    return faults;
}

// dockWidgetsMap() is keyed by the names the dock widgets carry, so two
// dock widgets of one name cannot both be found.
inline QStringList mapAgreesWithTheDockWidgets(const mvx::CDockManager& manager) {
    QStringList faults;
    const QMap<QString, mvx::CDockWidget*> map = manager.dockWidgetsMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value()->objectName() != it.key())
            faults << QStringLiteral("dockWidgetsMap() has %1 under \"%2\"").arg(nameOf(it.value()), it.key());
        if (it.value()->dockManager() != &manager)
            faults << nameOf(it.value()) + QStringLiteral(" belongs to another manager");
        if (manager.findDockWidget(it.key()) != it.value())
            faults << QStringLiteral("findDockWidget(\"%1\") disagrees with dockWidgetsMap()").arg(it.key());
    }
    return faults;
}

inline QStringList noVisibleEmptyArea(const mvx::CDockManager& manager) {
    QStringList faults;
    for (const mvx::CDockContainerWidget* container : containersOf(manager)) {
        for (const mvx::CDockAreaWidget* area : container->dockAreas()) {
            if (area->isVisible() && area->openDockWidgetsCount() == 0)
                faults << QStringLiteral("an area with no open dock widget is visible");
        }
    }
    return faults;
}

// The container a splitter belongs to: the nearest one above it, so that
// splitters of managers nested in dock widgets are left to those managers.
inline const mvx::CDockContainerWidget* containerOf(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto* container = qobject_cast<const mvx::CDockContainerWidget*>(up))
            return container;
    }
    return nullptr;
}

inline QStringList noSplitterWithFewerThanTwoChildren(const mvx::CDockManager& manager) {
    QStringList faults;
    for (const mvx::CDockContainerWidget* container : containersOf(manager)) {
        for (const mvx::CDockSplitter* splitter : container->findChildren<mvx::CDockSplitter*>()) {
            if (containerOf(splitter) == container && splitter->count() < 2)
                faults << QStringLiteral("a splitter has %1 children").arg(splitter->count());
        }
    }
    return faults;
}

// The widgets of one manager in words: each tree of splitters and areas
// ("H(...)", "V(...)", "[a *b c-]" with the current tab starred and closed
// ones marked, "~" before what is hidden), each container's list of areas,
// and the auto-hidden dock widgets by side.
inline QString describeView(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("-");
    const QString hidden = widget->isHidden() ? QStringLiteral("~") : QString();
    if (auto* area = qobject_cast<const mvx::CDockAreaWidget*>(widget)) {
        QStringList tabs;
        for (const mvx::CDockWidget* dockWidget : area->dockWidgets())
            tabs << (dockWidget == area->currentDockWidget() ? QStringLiteral("*") : QString()) +
                        dockWidget->objectName() + (dockWidget->isClosed() ? QStringLiteral("-") : QString());
        return hidden + QLatin1Char('[') + tabs.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    auto* splitter = qobject_cast<const mvx::CDockSplitter*>(widget);
    if (!splitter)
        return QStringLiteral("?");
    QStringList children;
    for (int i = 0; i < splitter->count(); ++i)
        children << describeView(splitter->widget(i));
    return hidden +
           (splitter->orientation() == Qt::Horizontal ? QStringLiteral("H(") : QStringLiteral("V(")) +
           children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

inline QString describeViews(const mvx::CDockManager& manager) {
    QStringList parts;
    for (const mvx::CDockContainerWidget* container : containersOf(manager)) {
        QStringList areas;
        for (const mvx::CDockAreaWidget* area : container->dockAreas())
            areas << describeView(area);
        parts << describeView(container->rootWidget()) + QStringLiteral(" listing ") +
                     areas.join(QLatin1Char(' '));
    }
    QStringList pinned;
    for (const mvx::CDockWidget* dockWidget : manager.dockWidgetsMap()) {
        if (dockWidget->isAutoHide())
            pinned << QStringLiteral("%1@%2%3")
                          .arg(dockWidget->objectName())
                          .arg(int(dockWidget->autoHideLocation()))
                          .arg(dockWidget->isClosed() ? QStringLiteral("-") : QString());
    }
    return parts.join(QStringLiteral(" | ")) + QStringLiteral(" pinned ") + pinned.join(QLatin1Char(' '));
}

// The widgets follow each change of the layout by redoing only what it
// changed: they must be those a manager builds whole from the same layout.
inline QStringList viewsAreThoseOfAWholeBuild(const mvx::CDockManager& manager) {
    mvx::CDockManager whole;
    whole.setDockWidgetFactory([](const QString& name) { return new mvx::CDockWidget(name); });
    if (!whole.restoreState(manager.saveState()))
        return {QStringLiteral("a new manager refused what saveState() wrote")};
    const QString followed = describeViews(manager);
    const QString built = describeViews(whole);
    if (followed == built)
        return {};
    return {QStringLiteral("the widgets are %1, built whole they are %2").arg(followed, built)};
}

// Restores the manager's own state: what it saves it must read back as is.
inline QStringList saveRestoreSaveIsStable(const mvx::CDockManager& constManager) {
    auto& manager = const_cast<mvx::CDockManager&>(constManager);
    settle();
    const QByteArray saved = manager.saveState();
    if (!manager.restoreState(saved))
        return {QStringLiteral("restoreState() refused what saveState() wrote")};
    settle();
    if (manager.saveState() != saved)
        return {QStringLiteral("save, restore and save again gave other bytes")};
    return {};
}

struct Check {
    const char* name;
    QStringList (*run)(const mvx::CDockManager&);
    // A fault already known and being mended: reported, not failed, until
    // the mend lands; then the mark goes.
    bool knownOpen;
};

inline const QList<Check>& checks() {
    static const QList<Check> all = {
        {"every dock widget in one place", &everyDockWidgetInOnePlace, false},
        {"dockWidgetsMap() agrees", &mapAgreesWithTheDockWidgets, false},
        {"no splitter with fewer than two children", &noSplitterWithFewerThanTwoChildren, false},
        {"no visible empty area", &noVisibleEmptyArea, false},
        // Before the restore of the next check, which rebuilds everything.
        {"views those of a whole build", &viewsAreThoseOfAWholeBuild, false},
        {"save, restore, save stable", &saveRestoreSaveIsStable, false},
    };
    return all;
}

struct Report {
    QStringList faults;
    QStringList knownOpenFaults;
};

// The manager is settled first; the stability check restores its own state.
// With MVX_STRICT_INVARIANTS set, known open faults fail like any other.
inline Report check(const mvx::CDockManager& manager) {
    settle();
    const bool strict = qEnvironmentVariableIsSet("MVX_STRICT_INVARIANTS");
    Report report;
    for (const Check& check : checks()) {
        for (const QString& fault : check.run(manager))
            (check.knownOpen && !strict ? report.knownOpenFaults : report.faults)
                << QLatin1String(check.name) + QStringLiteral(": ") + fault;
    }
    return report;
}

} // namespace LayoutInvariants
