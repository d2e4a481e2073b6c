#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QWidget;

// The fixed widgets of the project window, built in code the way a designer
// form would build them. The pointers do not own: the window owns every
// object through Qt parenthood.
struct MainWindowForm {
    QAction* actionOpen = nullptr;
    QAction* actionClose = nullptr;
    QWidget* centralWidget = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuFile = nullptr;
    QStatusBar* statusBar = nullptr;

    void setupForm(QMainWindow* mainWindow);
    void retranslateForm(QMainWindow* mainWindow);
};
