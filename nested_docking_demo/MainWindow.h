#pragma once

#include <QtWidgets/QMainWindow>

#include <memory>

namespace QtMvxUtl {
class DockInDockWidget;
class PerspectivesManager;
} // namespace QtMvxUtl

// The demo window: one top-level group holding panels and nested groups, and
// the "View" menu through which groups and perspectives are managed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    void buildDemoArrangement();

    QtMvxUtl::DockInDockWidget* m_rootGroup;
    std::unique_ptr<QtMvxUtl::PerspectivesManager> m_perspectivesManager;
};
