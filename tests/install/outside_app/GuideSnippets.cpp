/*
 * Takes one dock manager through three steps, each of which returns whether the manager ended up
 * as expected. The first sets a central widget and tabs a document into its area, the second
 * deletes that document and lets a factory make it again from the saved layout, the third ties a
 * menu action to the layout lock. The second looks for the document that the first one made, so
 * that order has to be kept.
 */
#include "GuideSnippets.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>

namespace {

QString tr(const char* text) {
    return QObject::tr(text);
}

} // namespace

bool centralDocumentArea(mvx::CDockManager* manager) {
    mvx::CDockWidget* start = manager->createDockWidget(tr("Start"));
    start->setObjectName("start");
    mvx::CDockAreaWidget* documents = manager->setCentralWidget(start);
    manager->setCentralAreaTakesTabs(true);
    mvx::CDockWidget* file = manager->createDockWidget("Parser.cpp");
    file->setObjectName("document:Parser.cpp");
    manager->addDockWidget(mvx::CenterDockWidgetArea, file, documents);
    return manager->centralWidget() == start && file->dockAreaWidget() == documents;
}

bool factoryRestoresDocuments(mvx::CDockManager* manager) {
    // Saved while the document still exists, so the layout names it and the restore has to ask the
    // factory for it.
    const QByteArray savedLayout = manager->saveState();
    delete manager->findDockWidget("document:Parser.cpp");
    manager->setDockWidgetFactory([manager](const QString& name) -> mvx::CDockWidget* {
        if (!name.startsWith("document:"))
            return nullptr;
        // The prefix "document:" has nine characters, so "document:Parser.cpp" gets the title
        // "Parser.cpp". The object name keeps the prefix, as the lookup after the restore uses it.
        mvx::CDockWidget* document = manager->createDockWidget(name.mid(9));
        document->setObjectName(name);
        document->setWidget(new QPlainTextEdit);
        return document;
    });
    manager->restoreState(savedLayout);
    const mvx::CDockWidget* made = manager->findDockWidget("document:Parser.cpp");
    return made && !made->isClosed();
}

bool lockFromAViewMenu(mvx::CDockManager* manager, QMenu* viewMenu) {
    QAction* lock = viewMenu->addAction(tr("Lock Layout"));
    lock->setCheckable(true);
    QObject::connect(lock, &QAction::toggled, manager, &mvx::CDockManager::setLayoutLocked);
    // The two connections do not chase each other: setChecked emits toggled only when the checked
    // state changes.
    QObject::connect(manager, &mvx::CDockManager::layoutLockedChanged, lock, &QAction::setChecked);
    lock->trigger();
    return manager->isLayoutLocked() && manager->property("layoutLocked").toBool();
}
