#include "IdeWindow.h"

#include <QtWidgets/QApplication>

#include <qtmorvex/Translator.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // QSettings() finds the saved layout and perspectives by these names.
    QApplication::setOrganizationName(QStringLiteral("Morvex"));
    QApplication::setApplicationName(QStringLiteral("IDE example"));
    // The library's menus and tooltips in the user's language.
    mvx::installTranslator();
    IdeWindow window;
    window.show();
    return QApplication::exec();
}
