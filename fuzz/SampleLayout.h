#pragma once

// A shown window whose manager holds a split, a tabbed area and a floating
// window: H([a b] V([c] [d])) and {[e]}. Built once per fuzz run; after each
// input the baseline state puts it back.
#include "../tests/soak/LayoutInvariants.h"
#include "FuzzSupport.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

class SampleLayout {
public:
    SampleLayout() {
        window.resize(900, 700);
        manager = new mvx::CDockManager(&window);
        mvx::CDockAreaWidget* ab = manager->addDockWidget(mvx::CenterDockWidgetArea, panel("a"));
        manager->addDockWidget(mvx::CenterDockWidgetArea, panel("b"), ab);
        mvx::CDockAreaWidget* c = manager->addDockWidget(mvx::RightDockWidgetArea, panel("c"));
        manager->addDockWidget(mvx::BottomDockWidgetArea, panel("d"), c);
        mvx::CDockWidget* e = panel("e");
        manager->addDockWidget(mvx::RightDockWidgetArea, e);
        e->setFloating(true);
        window.show();
        LayoutInvariants::settle();
        baseline = manager->saveState();
    }

    // Fails the run when the layout is broken; known open faults are left
    // to their own tests unless MVX_STRICT_INVARIANTS is set.
    void requireWhole(const char* after) const {
        const LayoutInvariants::Report report = LayoutInvariants::check(*manager);
        if (!report.faults.isEmpty())
            FuzzSupport::fail(QStringLiteral("the layout is broken after ") + QLatin1String(after),
                              report.faults);
        if (manager->dockWidgetsMap().size() != 5)
            FuzzSupport::fail(QStringLiteral("a dock widget was lost after ") + QLatin1String(after));
    }

    void reset() {
        if (!manager->restoreState(baseline))
            FuzzSupport::fail(QStringLiteral("the baseline state is refused"));
        LayoutInvariants::settle();
    }

    // First: no widget may exist before the application.
    QApplication& application = FuzzSupport::application();
    QMainWindow window;
    mvx::CDockManager* manager = nullptr;
    QByteArray baseline;

private:
    mvx::CDockWidget* panel(const char* name) {
        mvx::CDockWidget* dockWidget = manager->createDockWidget(QLatin1String(name));
        dockWidget->setWidget(new QLabel(QLatin1String(name)));
        return dockWidget;
    }
};
