#include "IdeWindow.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // QSettings() finds the saved layout and perspectives by these names.
    QApplication::setOrganizationName(QStringLiteral("Morvex"));
    QApplication::setApplicationName(QStringLiteral("IDE example"));
    IdeWindow window;
    window.show();
    return QApplication::exec();
}
