#include "DockInDockWidget.h"

#include "DockInDockManager.h"
#include "PerspectiveActions.h"
#include "PerspectivesManager.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>

#include <QtCore/QPointer>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

namespace QtMvxUtl {

DockInDockWidget::DockInDockWidget(QWidget* parent, bool groupEditingAllowed,
                                   PerspectivesManager* perspectivesManager)
    : DockInDockWidget(parent, nullptr, perspectivesManager) {
    m_groupEditingAllowed = groupEditingAllowed;
    m_topLevelGroup = this;
}

DockInDockWidget::DockInDockWidget(QWidget* parent, DockInDockWidget* topLevelGroup,
                                   PerspectivesManager* perspectivesManager)
    : QWidget(parent), m_groupManager(nullptr), m_topLevelGroup(topLevelGroup),
      m_groupEditingAllowed(topLevelGroup ? topLevelGroup->groupEditingAllowed() : false),
      m_perspectivesManager(perspectivesManager) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupManager = new DockInDockManager(*this);
    layout->addWidget(m_groupManager);
}

DockInDockWidget::~DockInDockWidget() = default;

DockInDockManager* DockInDockWidget::groupManager() const {
    return m_groupManager;
}

DockInDockWidget* DockInDockWidget::topLevelGroup() const {
    return m_topLevelGroup;
}

bool DockInDockWidget::groupEditingAllowed() const {
    return m_groupEditingAllowed;
}

PerspectivesManager* DockInDockWidget::perspectivesManager() const {
    return m_perspectivesManager;
}

bool DockInDockWidget::isRootGroup() const {
    return objectName().isEmpty();
}

mvx::CDockAreaWidget* DockInDockWidget::addPanel(QWidget* widget, const QString& name,
                                                 mvx::CDockAreaWidget* targetArea) {
    return addPanel(widget, name, QIcon(), targetArea);
}

mvx::CDockAreaWidget* DockInDockWidget::addPanel(QWidget* widget, const QString& name, const QIcon& icon,
                                                 mvx::CDockAreaWidget* targetArea) {
    // Panels and group hosts share one name space over the whole tree.
    const QString error = checkDockWidgetName(name);
    if (!error.isEmpty()) {
        QMessageBox::critical(this, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton);
        return nullptr;
    }
    mvx::CDockWidget* dockWidget = m_groupManager->createDockWidget(name);
    dockWidget->setWidget(widget, mvx::CDockWidget::AutoScrollArea);
    dockWidget->setIcon(icon);
    return m_groupManager->addDockWidget(mvx::CenterDockWidgetArea, dockWidget, targetArea, -1);
}

QString DockInDockWidget::checkDockWidgetName(const QString& name) const {
    for (const auto& [manager, dockWidget] : m_topLevelGroup->groupManager()->dockWidgetsInTree(true, true)) {
        if (dockWidget->objectName() == name)
            return tr("Name '%1' already in use").arg(name);
    }
    return QString();
}

QString DockInDockWidget::checkGroupName(const QString& name) {
    if (name.isEmpty())
        return tr("Group must have a non-empty name");
    for (DockInDockManager* manager : m_groupManager->managersInTree(true, true)) {
        if (manager->hostObjectName() == name)
            return tr("Group name '%1' already used").arg(name);
    }
    return QString();
}

DockInDockWidget* DockInDockWidget::addChildGroup(const QString& name, mvx::CDockAreaWidget*& insertArea) {
    return addChildGroup(name, QIcon(), insertArea);
}

DockInDockWidget* DockInDockWidget::addChildGroup(const QString& name, const QIcon& icon,
                                                  mvx::CDockAreaWidget*& insertArea) {
    // Group names are compared with group names; the dock widget that will
    // host the group carries the name too, and no manager of the tree takes a
    // second dock widget of a name that it may already hold.
    QString error = checkGroupName(name);
    if (error.isEmpty())
        error = checkDockWidgetName(name);
    if (!error.isEmpty()) {
        QMessageBox::critical(nullptr, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton);
        return nullptr;
    }
    auto* group = new DockInDockWidget(this, m_topLevelGroup, m_perspectivesManager);
    group->setObjectName(name);

    mvx::CDockWidget* dockWidget = m_groupManager->createDockWidget(name);
    dockWidget->setWidget(group, mvx::CDockWidget::AutoScrollArea);
    dockWidget->setIcon(icon);
    mvx::CDockAreaWidget* area = m_groupManager->addDockWidget(mvx::CenterDockWidgetArea, dockWidget, insertArea, -1);
    if (!area) {
        // Not reached while the checks above know every refusal of the
        // library; a group in no area would be in no menu either.
        delete dockWidget;
        return nullptr;
    }
    insertArea = area;
    return group;
}

void DockInDockWidget::dissolveGroup(DockInDockWidget* group) {
    DockInDockWidget* topLevel = group ? group->topLevelGroup() : nullptr;
    if (!topLevel || group == topLevel)
        return;
    DockInDockManager* topLevelManager = topLevel->groupManager();
    DockInDockManager* groupManager = group->groupManager();
    // Floating and closed dock widgets go too; they would die with the
    // group's manager. All of them or none: one that the top-level manager
    // refuses would die with the group, so then nothing changes at all.
    const std::vector<mvx::CDockWidget*> dockWidgets = groupManager->treeDockWidgets();
    for (mvx::CDockWidget* dockWidget : dockWidgets) {
        if (!DockInDockManager::canMoveDockWidget(dockWidget, topLevelManager))
            return;
    }
    for (mvx::CDockWidget* dockWidget : dockWidgets) {
        if (!DockInDockManager::moveDockWidget(dockWidget, topLevelManager))
            return; // the group stays, with what it still holds
    }

    mvx::CDockWidget* host = topLevel->hostingDockWidgetOf(group);
    if (!host)
        return;
    host->dockManager()->removeDockWidget(host);
    delete host;
}

mvx::CDockWidget* DockInDockWidget::hostingDockWidgetOf(DockInDockWidget* group) const {
    for (const auto& [manager, dockWidget] : m_groupManager->dockWidgetsInTree(true, true)) {
        if (dockWidget->widget() == group)
            return dockWidget;
    }
    return nullptr;
}

void DockInDockWidget::dumpLayout(std::ostream& out, std::string indent) {
    out << indent << "Group: " << m_groupManager->hostObjectName().toStdString() << std::endl;
    indent += "   ";
    // The tree lists the docked dock widgets first; the rest lie in no docked area.
    const std::vector<mvx::CDockWidget*> dockWidgets = m_groupManager->treeDockWidgets();
    const std::size_t dockedCount = m_groupManager->orderedDockWidgets().size();
    for (std::size_t index = 0; index != dockWidgets.size(); ++index)
        dumpDockWidget(out, dockWidgets[index], indent, index < dockedCount ? std::string() : " (closed)");
}

void DockInDockWidget::dumpDockWidget(std::ostream& out, mvx::CDockWidget* dockWidget, const std::string& indent,
                                      std::string suffix) {
    if (DockInDockManager* nested = DockInDockManager::nestedManagerOf(dockWidget)) {
        nested->hostWidget()->dumpLayout(out, indent);
        return;
    }
    out << indent << dockWidget->objectName().toStdString() << suffix << std::endl;
}

void DockInDockWidget::bindViewMenu(QMenu* menu) {
    connect(menu, SIGNAL(aboutToShow()), this, SLOT(autoFillAttachedViewMenu()));
}

void DockInDockWidget::autoFillAttachedViewMenu() {
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // clear() deletes the actions the menu owns, but not the submenus made as
    // its children for the previous showing.
    qDeleteAll(menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu->clear();
    fillAttachedViewMenu(menu);
}

void DockInDockWidget::fillAttachedViewMenu(QMenu* menu) {
    // The Move menus of every level list targets from this group's tree.
    if (!hasPerspectiveCommands()) {
        fillGroupMenu(menu, *m_groupManager);
        return;
    }
    fillGroupMenu(menu->addMenu(tr("Organize")), *m_groupManager);
    buildPerspectivesMenu(menu->addMenu(tr("Perspectives")));
}

bool DockInDockWidget::hasPerspectiveCommands() const {
    return m_topLevelGroup == this && m_perspectivesManager;
}

void DockInDockWidget::fillGroupMenu(QMenu* menu, DockInDockManager& treeTop) {
    m_groupManager->populateViewMenu(menu, treeTop);
    menu->addSeparator();
    // Filled when it opens, from one walk of the tree as it is then: it
    // lists every dock widget of the group with every group it may go to,
    // which few openings of the View menu ever look at.
    QMenu* moveMenu = menu->addMenu(tr("Move"));
    const QPointer<DockInDockManager> top = &treeTop;
    connect(
        moveMenu, &QMenu::aboutToShow, this,
        [this, moveMenu, top] {
            if (top)
                m_groupManager->populateMoveMenu(moveMenu, MoveTargets(*top));
        },
        Qt::SingleShotConnection);
}

void DockInDockWidget::buildPerspectivesMenu(QMenu* menu) {
    menu->addAction(tr("Create perspective..."), this, SLOT(createPerspective()));
    const QStringList names = m_perspectivesManager ? m_perspectivesManager->perspectiveNames() : QStringList();
    if (names.isEmpty())
        return;
    QMenu* loadMenu = menu->addMenu(tr("Load perspective"));
    for (const QString& name : names)
        loadMenu->addAction(new LoadPerspectiveAction(loadMenu, name, *this));
    QMenu* removeMenu = menu->addMenu(tr("Remove perspective"));
    for (const QString& name : names)
        removeMenu->addAction(new RemovePerspectiveAction(removeMenu, name, *this));
}

void DockInDockWidget::setDefaultPerspectiveName(const QString& name) {
    m_defaultPerspectiveName = name;
}

QString DockInDockWidget::proposedPerspectiveName() const {
    if (m_defaultPerspectiveName.isEmpty())
        return QString();
    const QStringList existing = m_perspectivesManager->perspectiveNames();
    QString proposal = m_defaultPerspectiveName;
    for (int counter = 2; existing.contains(proposal); ++counter)
        proposal = QStringLiteral("%1 (%2)").arg(m_defaultPerspectiveName, QString::number(counter));
    return proposal;
}

void DockInDockWidget::createPerspective() {
    if (!m_perspectivesManager)
        return;
    QString name = proposedPerspectiveName();
    for (;;) {
        bool accepted = false;
        name = QInputDialog::getText(nullptr, tr("Create perspective"), tr("Enter perspective name"),
                                     QLineEdit::Normal, name, &accepted, Qt::WindowFlags(), Qt::ImhNone);
        if (!accepted)
            return;
        if (name.isEmpty()) {
            QMessageBox::critical(nullptr, tr("Error"), tr("Perspective name cannot be empty"), QMessageBox::Ok,
                                  QMessageBox::NoButton);
            continue;
        }
        if (!m_perspectivesManager->perspectiveNames().contains(name))
            break;
        const QMessageBox::StandardButton answer =
            QMessageBox::critical(nullptr, tr("Error"), tr("Perspective '%1' already exists, overwrite it?").arg(name),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::No)
            break;
    }
    m_perspectivesManager->addPerspective(name, *this);
}

} // namespace QtMvxUtl
