/*
 * Installs the translator before the notebook window is built, then runs the event loop.
 */
#include "NotesWindow.h"

#include <QtWidgets/QApplication>

#include <qtmorvex/Translator.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mvx::installTranslator();
    NotesWindow window;
    window.show();
    return QApplication::exec();
}
