#pragma once

#include "DockInDockWidget.h"
#include "MainWindow.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <memory>

// The demo window, built in a fresh working directory: the window keeps its
// perspectives in a folder relative to it, and no test may see another's.
class DemoWindowFixture {
public:
    DemoWindowFixture() : m_previousDirectory(QDir::currentPath()) {
        QDir::setCurrent(m_directory.path());
        m_window = std::make_unique<MainWindow>();
    }
    ~DemoWindowFixture() {
        m_window.reset();
        QDir::setCurrent(m_previousDirectory);
    }

    MainWindow& window() { return *m_window; }
    QtMvxUtl::DockInDockWidget& rootGroup() {
        return *qobject_cast<QtMvxUtl::DockInDockWidget*>(m_window->centralWidget());
    }
    QMenu* viewMenu() { return m_window->menuBar()->actions().value(0)->menu(); }

private:
    QTemporaryDir m_directory;
    QString m_previousDirectory;
    std::unique_ptr<MainWindow> m_window;
};
