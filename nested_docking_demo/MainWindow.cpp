#include "MainWindow.h"

#include "DockInDockWidget.h"
#include "PerspectivesManager.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>

namespace {

QLabel* createTextPanel() {
    auto* label = new QLabel();
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(QStringLiteral("Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "));
    return label;
}

// Adds three panels named prefix0 to prefix2 to the group, all in one area,
// and returns that area.
mvx::CDockAreaWidget* addThreePanels(QtMvxUtl::DockInDockWidget& group, const QString& prefix) {
    mvx::CDockAreaWidget* area = nullptr;
    for (int i = 0; i < 3; ++i)
        area = group.addPanel(createTextPanel(), prefix + QString::number(i), area);
    return area;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_rootGroup(nullptr),
      m_perspectivesManager(std::make_unique<QtMvxUtl::PerspectivesManager>(QStringLiteral("persist"))) {
    resize(QSize(400, 400));
    m_rootGroup = new QtMvxUtl::DockInDockWidget(this, true, m_perspectivesManager.get());
    setCentralWidget(m_rootGroup);
    m_rootGroup->bindViewMenu(menuBar()->addMenu(tr("View")));
    buildDemoArrangement();
    m_perspectivesManager->loadPerspectives();
}

// The working copies go with the perspectives manager, so they are saved first;
// both happen before the base class deletes the groups.
MainWindow::~MainWindow() {
    m_perspectivesManager->savePerspectives();
    m_perspectivesManager.reset();
}

void MainWindow::buildDemoArrangement() {
    mvx::CDockAreaWidget* groupArea = addThreePanels(*m_rootGroup, QStringLiteral("Top label "));
    for (int g = 0; g < 2; ++g) {
        const QString index = QString::number(g);
        QtMvxUtl::DockInDockWidget* group = m_rootGroup->addChildGroup(QStringLiteral("Group ") + index, groupArea);
        mvx::CDockAreaWidget* panelArea = addThreePanels(*group, QStringLiteral("ZInner ") + index + '/');
        QtMvxUtl::DockInDockWidget* subGroup = group->addChildGroup(QStringLiteral("SubGroup ") + index, panelArea);
        addThreePanels(*subGroup, QStringLiteral("SubInner ") + index + '/');
    }
}
