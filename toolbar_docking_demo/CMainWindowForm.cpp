/*
 * Builds the window's central widget, menu bar and tool bar, then sets their visible texts.
 * setupForm must run before retranslateForm, which dereferences the menu and tool bar created
 * there.
 */
#include "CMainWindowForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

void CMainWindowForm::setupForm(QMainWindow* mainWindow) {
    // A name the caller has already set is kept.
    if (mainWindow->objectName().isEmpty())
        mainWindow->setObjectName("CMainWindow");
    mainWindow->resize(1284, 757);

    centralwidget = new QWidget(mainWindow);
    centralwidget->setObjectName("centralwidget");
    mainWindow->setCentralWidget(centralwidget);

    menubar = new QMenuBar(mainWindow);
    menubar->setObjectName("menubar");
    menubar->setGeometry(QRect(0, 0, 1284, 21));
    menuView = new QMenu(menubar);
    menuView->setObjectName("menuView");
    mainWindow->setMenuBar(menubar);

    toolBar = new QToolBar(mainWindow);
    toolBar->setObjectName("toolBar");
    mainWindow->addToolBar(Qt::TopToolBarArea, toolBar);

    // Being the menu's parent does not list it in the bar; adding its action does.
    menubar->addAction(menuView->menuAction());

    retranslateForm(mainWindow);
    // Matches slots to children by object name, so it must follow the naming above.
    QMetaObject::connectSlotsByName(mainWindow);
}

void CMainWindowForm::retranslateForm(QMainWindow* mainWindow) {
    mainWindow->setWindowTitle(QCoreApplication::translate("CMainWindow", "MainWindow", nullptr, -1));
    menuView->setTitle(QCoreApplication::translate("CMainWindow", "View", nullptr, -1));
    toolBar->setWindowTitle(QCoreApplication::translate("CMainWindow", "toolBar", nullptr, -1));
}
