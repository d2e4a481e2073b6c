/*
 * Shows the main window, which is destroyed before the QApplication it needs.
 */
#include "CMainWindow.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CMainWindow window;
    window.show();
    return QApplication::exec();
}
