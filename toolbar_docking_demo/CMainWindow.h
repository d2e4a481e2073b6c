#pragma once

#include <QtWidgets/QMainWindow>

struct CMainWindowForm;

namespace mvx {
class CDockManager;
class CDockWidget;
} // namespace mvx

// A window whose dock manager fills the central area, with every dock
// widget switchable from the View menu and from the "Top Toolbar".
class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainWindow(QWidget* parent = nullptr);
    ~CMainWindow() override;

private:
    static void configureDocking();
    static mvx::CDockWidget* createLabelDockWidget(mvx::CDockManager* dockManager, const QString& title,
                                                   const QString& text);

    CMainWindowForm* ui;
};
