/*
 * Creates the window's actions, menus, bars and central widget, all parented directly or
 * indirectly to the window passed in. Setup builds and names the objects first, then fills in
 * their texts through the separate translation step, which can run again later because it only
 * sets texts.
 */
#include "MainWindowForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

void MainWindowForm::setupForm(QMainWindow* mainWindow) {
    // A name the caller has already given the window is kept.
    if (mainWindow->objectName().isEmpty())
        mainWindow->setObjectName("MainWindow");
    mainWindow->resize(400, 300);

    actionOpen = new QAction(mainWindow);
    actionOpen->setObjectName("actionOpen");
    actionClose = new QAction(mainWindow);
    actionClose->setObjectName("actionClose");

    centralWidget = new QWidget(mainWindow);
    centralWidget->setObjectName("centralWidget");
    mainWindow->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(mainWindow);
    menuBar->setObjectName("menuBar");
    menuBar->setGeometry(QRect(0, 0, 400, 26));
    menuView = new QMenu(menuBar);
    menuView->setObjectName("menuView");
    menuFile = new QMenu(menuBar);
    menuFile->setObjectName("menuFile");
    mainWindow->setMenuBar(menuBar);

    statusBar = new QStatusBar(mainWindow);
    statusBar->setObjectName("statusBar");
    mainWindow->setStatusBar(statusBar);

    // The bar shows File before View, following these calls and not the order of creation. View is
    // left empty here for the window to fill.
    menuBar->addAction(menuFile->menuAction());
    menuBar->addAction(menuView->menuAction());
    menuFile->addAction(actionOpen);
    menuFile->addAction(actionClose);

    // Needs every action and menu to exist, since it dereferences them.
    retranslateForm(mainWindow);
    // Matches slots named on_object_signal to the object names set above; MainWindow declares
    // none, so its own connect() calls do the wiring.
    QMetaObject::connectSlotsByName(mainWindow);
}

void MainWindowForm::retranslateForm(QMainWindow* mainWindow) {
    mainWindow->setWindowTitle(QCoreApplication::translate("MainWindow", "MainWindow", nullptr, -1));
    actionOpen->setText(QCoreApplication::translate("MainWindow", "Open project", nullptr, -1));
    actionClose->setText(QCoreApplication::translate("MainWindow", "Close project", nullptr, -1));
    menuView->setTitle(QCoreApplication::translate("MainWindow", "View", nullptr, -1));
    menuFile->setTitle(QCoreApplication::translate("MainWindow", "File", nullptr, -1));
}
