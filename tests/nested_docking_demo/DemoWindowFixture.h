#pragma once

#include "DockInDockWidget.h"
#include "MainWindow.h"
#include "TemporaryWorkingDirectory.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <memory>

// The demo window, built in a fresh working directory: the window keeps its
// perspectives in a folder relative to it, and no test may see another's.
class DemoWindowFixture {
public:
    DemoWindowFixture() : m_window(std::make_unique<MainWindow>()) {}

    MainWindow& window() { return *m_window; }
    QtMvxUtl::DockInDockWidget& rootGroup() {
        return *qobject_cast<QtMvxUtl::DockInDockWidget*>(m_window->centralWidget());
    }
    QMenu* viewMenu() { return m_window->menuBar()->actions().value(0)->menu(); }

private:
    // Declared first: the window saves its perspectives there when it goes.
    TemporaryWorkingDirectory m_workingDirectory;
    std::unique_ptr<MainWindow> m_window;
};
