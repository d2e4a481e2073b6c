#pragma once

#include <QtWidgets/QMainWindow>

class QStackedLayout;
struct MainWindowForm;

namespace mvx {
class CDockManager;
class CDockWidget;
} // namespace mvx

// A window that starts on a welcome page and shows its dock manager while a
// project is open. The manager lives as long as the window: closing a project
// only hides it, so the arrangement the user made survives until reopening.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

private Q_SLOTS:
    void openProject();
    void closeProject();

private:
    QWidget* createWelcomePage();
    mvx::CDockWidget* createLabelDockWidget();

    MainWindowForm* ui;
    QWidget* welcomeWidget;
    mvx::CDockManager* dockingManager;
    QStackedLayout* stackedLayout;
};
