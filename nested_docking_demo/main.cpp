#include "MainWindow.h"

#include <QtWidgets/QApplication>

#include <qtmorvex/Translator.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The library's menus and tooltips in the user's language.
    mvx::installTranslator();
    MainWindow window;
    window.show();
    return application.exec();
}
