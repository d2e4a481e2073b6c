#include "DemoRows.h"

#include "DockingRows.h"

#include <DockInDockManager.h>
#include <DockInDockWidget.h>
#include <PerspectivesManager.h>

#include <qtmorvex/DockWidget.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>

#include <array>

namespace bench {

namespace {

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;

struct TreeShape {
    Scale scale;
    int topPanels;
    int groups;
    int panelsPerGroup;
    int subgroupPanels; // a subgroup inside each group, when positive
};

// The demo program's own tree, and wide trees of groups × panels.
const std::vector<TreeShape>& treeShapes() {
    static const std::vector<TreeShape> shapes = {
        {{QStringLiteral("demo"), 15, false}, 3, 2, 3, 3},
        {{QStringLiteral("10x10"), 100}, 0, 10, 10, 0},
        {{QStringLiteral("50x10"), 500}, 0, 50, 10, 0},
    };
    return shapes;
}

const TreeShape& shapeWithPanels(int panels) {
    for (const TreeShape& shape : treeShapes()) {
        if (shape.scale.panels == panels)
            return shape;
    }
    qFatal("no group tree of %d panels", panels);
}

// The panels of the tree's managers as flat groups, in the order the demo's
// perspectives move them on: the top level's own, then each group's and its
// subgroup's.
std::vector<int> flatGroupSizes(const TreeShape& shape) {
    std::vector<int> sizes;
    if (shape.topPanels > 0)
        sizes.push_back(shape.topPanels);
    for (int group = 0; group < shape.groups; ++group) {
        sizes.push_back(shape.panelsPerGroup);
        if (shape.subgroupPanels > 0)
            sizes.push_back(shape.subgroupPanels);
    }
    return sizes;
}

// The demo's two perspectives as one flat layout does them.
std::array<Arrangement, 2> flatPerspectives(int panels) {
    const Arrangement built = Arrangement::ofSizes(flatGroupSizes(shapeWithPanels(panels)));
    return {built, built.firstPanelsMovedOn()};
}

mvx::CDockAreaWidget* addPanels(DockInDockWidget& group, const QString& prefix, int count) {
    mvx::CDockAreaWidget* area = nullptr;
    for (int index = 0; index < count; ++index) {
        const QString name = prefix + QString::number(index);
        area = group.addPanel(new QLabel(name), name, area);
    }
    return area;
}

using NamesByGroup = QMap<QString, QStringList>;

// A group tree shown in a window, with two perspectives that put panels into
// different groups: "A" as built, "B" with the first panel of every group
// moved into the next group. It is left in "A".
class GroupTree {
public:
    explicit GroupTree(const TreeShape& shape) : m_perspectives(m_folder.path()) {
        m_window.resize(1200, 800);
        m_root = new DockInDockWidget(&m_window, true, &m_perspectives);
        m_window.setCentralWidget(m_root);
        mvx::CDockAreaWidget* area = addPanels(*m_root, QStringLiteral("Top "), shape.topPanels);
        for (int index = 0; index < shape.groups; ++index) {
            const QString number = QString::number(index);
            DockInDockWidget* group = m_root->addChildGroup(QStringLiteral("Group ") + number, area);
            mvx::CDockAreaWidget* inner = addPanels(*group, QStringLiteral("Inner %1/").arg(number), shape.panelsPerGroup);
            if (shape.subgroupPanels > 0)
                addPanels(*group->addChildGroup(QStringLiteral("SubGroup ") + number, inner),
                          QStringLiteral("SubInner %1/").arg(number), shape.subgroupPanels);
        }
        m_window.show();
        settle();
        m_namesA = namesByGroup();
        m_perspectives.addPerspective(QStringLiteral("A"), *m_root);
        moveFirstPanelsOn();
        m_namesB = namesByGroup();
        m_perspectives.addPerspective(QStringLiteral("B"), *m_root);
        verifiedOpen(QStringLiteral("A"), m_namesA);
        verifiedOpen(QStringLiteral("B"), m_namesB);
        verifiedOpen(QStringLiteral("A"), m_namesA);
    }

    DockInDockWidget& root() { return *m_root; }

    void openOtherPerspective() {
        m_inB = !m_inB;
        m_perspectives.openPerspective(m_inB ? QStringLiteral("B") : QStringLiteral("A"), *m_root);
    }

private:
    NamesByGroup namesByGroup() const { return m_root->groupManager()->dockWidgetNamesByGroup(); }

    void moveFirstPanelsOn() {
        std::vector<std::pair<DockInDockManager*, mvx::CDockWidget*>> firstPanels;
        for (DockInDockManager* manager : m_root->groupManager()->managersInTree(true, true)) {
            for (mvx::CDockWidget* dockWidget : manager->orderedDockWidgets()) {
                if (!DockInDockManager::nestedManagerOf(dockWidget)) {
                    firstPanels.emplace_back(manager, dockWidget);
                    break;
                }
            }
        }
        for (std::size_t index = 0; index < firstPanels.size(); ++index)
            DockInDockManager::moveDockWidget(firstPanels[index].second,
                                              firstPanels[(index + 1) % firstPanels.size()].first);
        settle();
    }

    void verifiedOpen(const QString& name, const NamesByGroup& expected) {
        m_perspectives.openPerspective(name, *m_root);
        settle();
        if (m_namesA == m_namesB || namesByGroup() != expected)
            qFatal("opening perspective %s did not regroup the panels", qPrintable(name));
        m_inB = name == QLatin1String("B");
    }

    QTemporaryDir m_folder;
    QtMvxUtl::PerspectivesManager m_perspectives;
    QMainWindow m_window;
    DockInDockWidget* m_root;
    NamesByGroup m_namesA;
    NamesByGroup m_namesB;
    bool m_inB = false;
};

class PerspectiveTrial : public Trial {
public:
    explicit PerspectiveTrial(int panels) : m_tree(shapeWithPanels(panels)) {}
    void run() override { m_tree.openOtherPerspective(); }

private:
    GroupTree m_tree;
};

// What the demo does to its menu before it fills it again.
void emptyMenu(QMenu& menu) {
    qDeleteAll(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu.clear();
}

// The menu is about to show, as when the user opens it.
class ViewMenuTrial : public Trial {
public:
    explicit ViewMenuTrial(int panels) : m_tree(shapeWithPanels(panels)) { m_tree.root().bindViewMenu(&m_menu); }
    void run() override { emit m_menu.aboutToShow(); }
    QMenu& menu() { return m_menu; }

private:
    GroupTree m_tree;
    QMenu m_menu;
};

// An entry of a menu as the user sees it. A borrowed action belongs to
// something other than the menu (a toggle-view action): a rebuild reuses it.
struct MenuEntry {
    QString text;
    bool separator = false;
    QAction* borrowed = nullptr;
    bool isSubmenu = false;
    std::vector<MenuEntry> entries;
};

std::vector<MenuEntry> recordedEntries(const QMenu& menu) {
    std::vector<MenuEntry> entries;
    for (QAction* action : menu.actions()) {
        MenuEntry entry{action->text(), action->isSeparator(), nullptr, false, {}};
        if (QMenu* submenu = QMenu::menuInAction(action)) {
            entry.isSubmenu = true;
            entry.entries = recordedEntries(*submenu);
        } else if (!qobject_cast<QMenu*>(action->parent())) {
            entry.borrowed = action;
        }
        entries.push_back(entry);
    }
    return entries;
}

// The floor of the View menu: the very menu the demo builds for the same
// tree, rebuilt the same way (submenus deleted, menu cleared) by plain code.
// It shows the same toggle-view actions, those of a group tree of its own:
// a menu reads each action it takes in (QMenu casts the action's parent and
// connects to it uniquely), where fresh actions made for the floor would lie
// together and warm. The Move menus, which the demo fills when they open,
// are empty submenus here with a connection of their own.
class HandBuiltMenuTrial : public Trial {
public:
    explicit HandBuiltMenuTrial(int panels) : m_demo(panels) {
        m_demo.run();
        m_entries = recordedEntries(m_demo.menu());
        // The actions are then in the floor's menu alone, as in the demo's.
        emptyMenu(m_demo.menu());
    }

    void run() override {
        emptyMenu(m_menu);
        fill(&m_menu, m_entries);
    }

private:
    static void fill(QMenu* menu, const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.separator) {
                menu->addSeparator();
            } else if (entry.isSubmenu) {
                QMenu* submenu = menu->addMenu(entry.text);
                if (entry.entries.empty())
                    QObject::connect(
                        submenu, &QMenu::aboutToShow, menu, [] {}, Qt::SingleShotConnection);
                fill(submenu, entry.entries);
            } else if (entry.borrowed) {
                menu->addAction(entry.borrowed);
            } else {
                QAction* action = menu->addAction(entry.text);
                QObject::connect(action, &QAction::triggered, menu, [] {});
            }
        }
    }

    ViewMenuTrial m_demo;
    QMenu m_menu;
    std::vector<MenuEntry> m_entries;
};

std::vector<Scale> treeScales() {
    std::vector<Scale> scales;
    for (const TreeShape& shape : treeShapes())
        scales.push_back(shape.scale);
    return scales;
}

template <typename TrialType> TrialFactory factory() {
    return [](int panels) { return std::make_unique<TrialType>(panels); };
}

} // namespace

std::vector<Row> demoRows() {
    return {
        {QStringLiteral("view-menu"), QStringLiteral("demo: View menu rebuild (floor: same QMenu tree)"),
         Measure::Milliseconds, treeScales(), factory<ViewMenuTrial>(), {}, factory<HandBuiltMenuTrial>()},
        // Every side moves the first panel of each group on: the demo across
        // its nested managers, Qt and the floor in one flat layout.
        {QStringLiteral("perspective"), QStringLiteral("demo: perspective open (floor: flat restore)"),
         Measure::Milliseconds, treeScales(), factory<PerspectiveTrial>(), regroupingRestore(Side::Qt, flatPerspectives),
         regroupingRestore(Side::Library, flatPerspectives)},
    };
}

} // namespace bench
