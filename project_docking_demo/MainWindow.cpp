/*
 * Builds a window that switches between a welcome page and a dock manager stacked in its central
 * widget. The constructor creates the form, both pages and one dock widget, then ends in the
 * closed state. The File actions and the welcome button lead to the two slots, which switch the
 * visible page and keep the menus in step with it.
 */
#include "MainWindow.h"

#include "MainWindowForm.h"

#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new MainWindowForm), welcomeWidget(nullptr), dockingManager(nullptr),
      stackedLayout(nullptr) {
    // Must come first: the central widget, the View menu and both actions used below are null
    // until the form is set up.
    ui->setupForm(this);

    stackedLayout = new QStackedLayout;
    ui->centralWidget->setLayout(stackedLayout);

    welcomeWidget = createWelcomePage();

    dockingManager = new mvx::CDockManager(ui->centralWidget);
    mvx::CDockWidget* labelDockWidget = createLabelDockWidget();
    ui->menuView->addAction(labelDockWidget->toggleViewAction());

    connect(ui->actionOpen, SIGNAL(triggered()), this, SLOT(openProject()));
    connect(ui->actionClose, SIGNAL(triggered()), this, SLOT(closeProject()));

    // With no target area, the dock widget goes to the top edge of the whole manager; -1 would
    // matter only for a tab position.
    dockingManager->addDockWidget(mvx::TopDockWidgetArea, labelDockWidget, nullptr, -1);

    stackedLayout->addWidget(welcomeWidget);
    stackedLayout->addWidget(dockingManager);

    // A new window starts without a project, exactly as after closing one.
    closeProject();
}

MainWindow::~MainWindow() {
    // Frees only the struct of pointers; the widgets are deleted afterwards by the base class, as
    // children of the window.
    delete ui;
}

QWidget* MainWindow::createWelcomePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The stretches around the button centre it vertically; it keeps the page's width.
    layout->addStretch(0);
    auto* openButton = new QPushButton(tr("Open project"));
    layout->addWidget(openButton, 0);
    layout->addStretch(0);
    connect(openButton, SIGNAL(clicked()), this, SLOT(openProject()));
    return page;
}

// Needs dockingManager to be set already. "Label 1" becomes both the tab title and the object
// name, so it must stay unique within the manager.
mvx::CDockWidget* MainWindow::createLabelDockWidget() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(QStringLiteral("Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "));

    mvx::CDockWidget* dockWidget = dockingManager->createDockWidget(QStringLiteral("Label 1"), nullptr);
    dockWidget->setWidget(label, mvx::CDockWidget::AutoScrollArea);
    return dockWidget;
}

void MainWindow::openProject() {
    ui->actionOpen->setEnabled(false);
    ui->actionClose->setEnabled(true);
    ui->menuView->setEnabled(true);
    // Showing the manager also brings back the floating windows that closeProject() hid with it.
    stackedLayout->setCurrentWidget(dockingManager);
}

void MainWindow::closeProject() {
    ui->actionOpen->setEnabled(true);
    ui->actionClose->setEnabled(false);
    ui->menuView->setEnabled(false);
    // The stacked layout hides only the manager itself; its floating windows
    // are top-level and must be hidden by the manager.
    dockingManager->hideManagerAndFloatingWidgets();
    stackedLayout->setCurrentWidget(welcomeWidget);
}
