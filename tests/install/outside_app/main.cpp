// Uses the installed library through both include forms.
#include <qtmorvex/DockManager.h>
#include "DockWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* manager = new mvx::CDockManager(&window);
    auto* dockWidget = manager->createDockWidget("Outside");
    dockWidget->setWidget(new QLabel("installed"));
    const bool placed = manager->addDockWidget(mvx::LeftDockWidgetArea, dockWidget) != nullptr;
    const bool central = window.centralWidget() == manager;
    return placed && central && manager->findDockWidget("Outside") == dockWidget ? 0 : 1;
}
