#pragma once

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The fixed widgets of the tool bar window, built in code the way a designer
// form would build them. The pointers do not own: the window owns every
// object through Qt parenthood.
struct CMainWindowForm {
    QWidget* centralwidget = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* menuView = nullptr;
    QToolBar* toolBar = nullptr;

    void setupForm(QMainWindow* mainWindow);
    void retranslateForm(QMainWindow* mainWindow);
};
