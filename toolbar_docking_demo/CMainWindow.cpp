/*
 * Builds a main window with two labelled dock widgets side by side, each of which can be shown or
 * hidden from the View menu and from a tool bar. The form is set up first, then the docking flags,
 * the manager and the dock widgets, and last the menu and tool bar entries, which need the dock
 * widgets' actions.
 */
#include "CMainWindow.h"

#include "CMainWindowForm.h"

#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

CMainWindow::CMainWindow(QWidget* parent) : QMainWindow(parent), ui(new CMainWindowForm) {
    ui->setupForm(this);
    // Added after the form's own bar, so it comes second in the row.
    QToolBar* topToolBar = addToolBar(QStringLiteral("Top Toolbar"));

    // A manager reads the process-wide flags once, when it is created.
    configureDocking();
    auto* dockManager = new mvx::CDockManager(this);

    mvx::CDockWidget* dock1 =
        createLabelDockWidget(dockManager, QStringLiteral("Dock 1"), QStringLiteral("Docking widget 1"));
    dockManager->addDockWidget(mvx::LeftDockWidgetArea, dock1, nullptr, -1);
    mvx::CDockWidget* dock2 =
        createLabelDockWidget(dockManager, QStringLiteral("Dock 2"), QStringLiteral("Docking widget 2"));
    dockManager->addDockWidget(mvx::RightDockWidgetArea, dock2, nullptr, -1);

    // Both places share each dock widget's one toggle action, so they never disagree.
    ui->menuView->addAction(dock1->toggleViewAction());
    ui->menuView->addAction(dock2->toggleViewAction());
    topToolBar->addAction(dock1->toggleViewAction());
    topToolBar->addAction(dock2->toggleViewAction());
}

CMainWindow::~CMainWindow() {
    delete ui;
}

void CMainWindow::configureDocking() {
    using Manager = mvx::CDockManager;
    // Replaces the whole set, whatever was there before. Nine flags go in and the three calls
    // below take out one each, leaving six.
    Manager::setConfigFlags(Manager::ActiveTabHasCloseButton | Manager::DockAreaHasCloseButton |
                            Manager::OpaqueSplitterResize | Manager::CompressedState |
                            Manager::DragPreviewShowsContentPixmap | Manager::DockAreaHasUndockButton |
                            Manager::DockAreaHasTabsMenuButton | Manager::FloatingContainerHasWidgetTitle |
                            Manager::DoubleClickUndocksWidget);
    // The title bars keep only the tabs: closing goes through the tab's own button.
    Manager::setConfigFlag(Manager::DockAreaHasCloseButton, false);
    Manager::setConfigFlag(Manager::DockAreaHasUndockButton, false);
    Manager::setConfigFlag(Manager::DockAreaHasTabsMenuButton, false);
}

// The title is also the name the manager finds the dock widget by. The result is not in the layout
// yet; the caller has to add it.
mvx::CDockWidget* CMainWindow::createLabelDockWidget(mvx::CDockManager* dockManager, const QString& title,
                                                     const QString& text) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);

    mvx::CDockWidget* dockWidget = dockManager->createDockWidget(title, nullptr);
    dockWidget->setWidget(label, mvx::CDockWidget::AutoScrollArea);
    return dockWidget;
}
