// Uses the installed library through both include forms, the umbrella
// header with the version it carries, and the translations it holds.
#include "DockWidget.h"
#include "GuideSnippets.h"
#include <qtmorvex/DockManager.h>
#include <qtmorvex/qtmorvex.h>

#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

// The exit code is the whole result: 0 when each check held, 1 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* manager = new mvx::CDockManager(&window);
    auto* dockWidget = manager->createDockWidget("Outside");
    dockWidget->setWidget(new QLabel("installed"));
    const bool placed = manager->addDockWidget(mvx::LeftDockWidgetArea, dockWidget) != nullptr;
    const bool central = window.centralWidget() == manager;
    const bool translated = mvx::installTranslator(QLocale(QLocale::German));
    // QT_VERSION_CHECK packs major, minor and patch into one number, so 0.1.0 becomes 256 and
    // versions compare as integers.
    const bool versioned = std::strlen(MVX_VERSION_STR) > 0 && MVX_VERSION >= QT_VERSION_CHECK(0, 1, 0);
    QMenu viewMenu;
    // The && keeps the snippets in the order they depend on and skips the rest once one has
    // failed.
    const bool snippets = centralDocumentArea(manager) && factoryRestoresDocuments(manager) &&
                          lockFromAViewMenu(manager, &viewMenu);
    // "Outside" is looked up last, so it must also have survived the layout restore in the
    // snippets.
    return placed && central && translated && versioned && snippets &&
                   manager->findDockWidget("Outside") == dockWidget
               ? 0
               : 1;
}
