/*
 * Puts three ways of docking panels behind the DockingWindow interface: the library's dock
 * manager, Qt's own dock widgets, and plain splitters with tab widgets. An Arrangement says which
 * panel indices share a tab group and over how many columns the groups are spread, and each window
 * translates it into its own calls. The constructor creates the panels, arrange() places them, and
 * saving, restoring, reshaping and toggling work on the result. Panels are identified by name
 * throughout, which is how a state saved in one window fits another and how holds() can compare
 * groupings across implementations.
 */
#include "DockingWindows.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QDataStream>
#include <QtCore/QHash>
#include <QtGui/QAction>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <cmath>

namespace bench {

// Index 7 gives "Panel 7". The name must depend on the index alone, since states are restored into
// windows other than the one that saved them.
QString panelName(int index) {
    return QStringLiteral("Panel %1").arg(index);
}

namespace {

// The same starting size for all sides, so that they lay out and paint comparable areas.
constexpr QSize WindowSize(1200, 800);

// Makes the grid of groups roughly square: 7 groups get 3 columns, 20 groups get 5. Group g
// belongs in column g % columns, so the rows fill from left to right. No groups still give 1
// column, which keeps that modulo valid.
Arrangement inColumns(std::vector<std::vector<int>> groups) {
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(groups.size())))));
    return {std::move(groups), columns};
}

using Grouping = std::vector<QStringList>;

// Order-free, so that each framework can list its areas its own way.
Grouping normalised(Grouping grouping) {
    // The names inside each group are sorted first, because ordering the groups compares their
    // names from the front.
    for (QStringList& names : grouping)
        names.sort();
    std::sort(grouping.begin(), grouping.end());
    return grouping;
}

// Compares only which panels are together. The order of tabs, the place of a group and its size do
// not count.
bool sameGrouping(const Grouping& grouping, const Arrangement& arrangement) {
    Grouping expected;
    for (const std::vector<int>& group : arrangement.groups) {
        QStringList names;
        for (int panel : group)
            names << panelName(panel);
        expected.push_back(names);
    }
    return normalised(grouping) == normalised(expected);
}

// Whichever of the first two children is the larger now becomes the
// smaller: alternating weights of 2 and 1 over the splitter's extent.
QList<int> reshapedSizes(const QList<int>& current) {
    // Sizes {400, 800} give weights {200, 100}, and {800, 400} give {100, 200}, so repeated calls
    // keep changing the layout. Equal sizes count as the first not being larger. A single child
    // gets {200}, which changes nothing as it has the whole extent anyway.
    const bool firstWasLarger = current.size() > 1 && current[0] > current[1];
    QList<int> weights;
    for (int index = 0; index < current.size(); ++index)
        weights << ((index % 2 == 0) != firstWasLarger ? 200 : 100);
    return weights;
}

// setSizes() spreads the splitter's actual extent in proportion to the numbers given, so these
// need not add up to it.
void reshapeSplitter(QSplitter* splitter) {
    splitter->setSizes(reshapedSizes(splitter->sizes()));
}

// The same for the splits of a saved layout: the library's sizes are its
// layout's, which a restore changes.
void reshapeSplits(mvx::LayoutNodeState& node) {
    // An area is a leaf with nothing to divide. Every split below the root is reshaped too, each
    // by its own current sizes.
    if (node.isArea())
        return;
    node.sizes = reshapedSizes(node.sizes);
    for (mvx::LayoutNodeState& child : node.children)
        reshapeSplits(child);
}

// Two whole passes instead of two triggers per panel: after the first pass every panel has been
// switched, so the layout goes through its fully closed state before anything is reopened.
template <typename Panel> void toggleViewActionsTwice(const std::vector<Panel*>& panels) {
    for (Panel* panel : panels)
        panel->toggleViewAction()->trigger();
    for (Panel* panel : panels)
        panel->toggleViewAction()->trigger();
}

class LibraryWindow : public DockingWindow {
public:
    // The panels are only created here and get their places in arrange(). m_panels[i] is the panel
    // of index i, which lets an arrangement's numbers address it directly.
    explicit LibraryWindow(int panels) : m_manager(new mvx::CDockManager(&m_window)) {
        m_window.resize(WindowSize);
        for (int index = 0; index < panels; ++index) {
            mvx::CDockWidget* panel = m_manager->createDockWidget(panelName(index));
            panel->setWidget(new QLabel(panelName(index)));
            m_panels.push_back(panel);
        }
    }

    // Each group's first panel makes its area, column by column; the rest
    // join it as tabs.
    void arrange(const Arrangement& arrangement) override {
        // A null entry means that the column has no area yet. Such a column starts at the right
        // edge, and later groups go below the column's last area. With 3 columns, groups 0 to 2
        // open them and group 3 goes under group 0.
        std::vector<mvx::CDockAreaWidget*> lastInColumn(arrangement.columns, nullptr);
        std::vector<mvx::CDockAreaWidget*> areas;
        for (std::size_t group = 0; group < arrangement.groups.size(); ++group) {
            // Every group needs at least one panel, as front() has no meaning on an empty one.
            mvx::CDockWidget* head = m_panels[arrangement.groups[group].front()];
            // A reference, so that the assignment below also records the new area as the last in
            // its column.
            mvx::CDockAreaWidget*& column = lastInColumn[group % arrangement.columns];
            column = column ? m_manager->addDockWidget(mvx::BottomDockWidgetArea, head, column)
                            : m_manager->addDockWidget(mvx::RightDockWidgetArea, head);
            areas.push_back(column);
        }
        // areas[group] is the area made for that group above, so the tabs find their target
        // whatever the column order was.
        for (std::size_t group = 0; group < arrangement.groups.size(); ++group) {
            for (std::size_t member = 1; member < arrangement.groups[group].size(); ++member)
                m_manager->addDockWidget(mvx::CenterDockWidgetArea, m_panels[arrangement.groups[group][member]],
                                         areas[group]);
        }
    }

    QByteArray saveState() const override { return m_manager->saveState(); }
    bool restoreState(const QByteArray& state) override { return m_manager->restoreState(state); }
    void toggleEveryPanel() override { toggleViewActionsTwice(m_panels); }

    void reshape() override {
        for (int index = 0; index < m_manager->dockAreaCount(); ++index) {
            mvx::CDockAreaWidget* area = m_manager->dockArea(index);
            // Moves on to the next tab and wraps at the end: of 5 tabs, index 4 is followed by 0.
            // An area with one tab stays as it is.
            area->setCurrentIndex((area->currentIndex() + 1) % area->dockWidgetsCount());
        }
        // Saved after the tabs were switched, so that restoring the altered state keeps the new
        // current tabs along with the new sizes. If decoding yields nothing, only the tabs have
        // changed.
        std::optional<mvx::LayoutState> state = mvx::LayoutStateCodec::decode(m_manager->saveState(), 0);
        if (state && state->root)
            reshapeSplits(*state->root);
        if (state)
            m_manager->restoreState(mvx::LayoutStateCodec::encode(*state, 0, false));
    }

    // Each dock area of the manager counts as one group, made of the object names of its panels.
    bool holds(const Arrangement& arrangement) const override {
        Grouping grouping;
        for (int index = 0; index < m_manager->dockAreaCount(); ++index) {
            QStringList names;
            for (mvx::CDockWidget* panel : m_manager->dockArea(index)->dockWidgets())
                names << panel->objectName();
            grouping.push_back(names);
        }
        return sameGrouping(grouping, arrangement);
    }

    QWidget& window() override { return m_window; }

private:
    QMainWindow m_window;
    mvx::CDockManager* m_manager;
    std::vector<mvx::CDockWidget*> m_panels;
};

// The same panels as dock widgets of a QMainWindow, without any library code.
class QtWindow : public DockingWindow {
public:
    explicit QtWindow(int panels) {
        m_window.resize(WindowSize);
        for (int index = 0; index < panels; ++index) {
            auto* panel = new QDockWidget(panelName(index), &m_window);
            // QMainWindow identifies dock widgets in a saved state by their object names, so a
            // restore could not match them up without this.
            panel->setObjectName(panelName(index));
            panel->setWidget(new QLabel(panelName(index)));
            m_panels.push_back(panel);
        }
    }

    // Qt tabs a split-off widget in when its neighbour is tabbed already, so
    // all splits come before the first tab.
    void arrange(const Arrangement& arrangement) override {
        // Kept for reshape(), which needs the groups. It describes the last arrange() call and
        // does not follow a restore.
        m_arrangement = arrangement;
        std::vector<QDockWidget*> lastInColumn(arrangement.columns, nullptr);
        for (std::size_t group = 0; group < arrangement.groups.size(); ++group) {
            QDockWidget* head = m_panels[arrangement.groups[group].front()];
            // Group 0 starts the layout, the other groups of the first row split off to the right
            // of their neighbour, and later rows split off below. With 7 groups in 3 columns,
            // group 1 goes right of 0, 3 below 0 and 6 below 3. A column is still empty only in
            // the first row after group 0, so column - 1 is then at least 0 and already filled.
            const std::size_t column = group % arrangement.columns;
            if (group == 0)
                m_window.addDockWidget(Qt::LeftDockWidgetArea, head);
            else if (!lastInColumn[column])
                m_window.splitDockWidget(lastInColumn[column - 1], head, Qt::Horizontal);
            else
                m_window.splitDockWidget(lastInColumn[column], head, Qt::Vertical);
            // The next group of this column splits off from this one.
            lastInColumn[column] = head;
        }
        for (const std::vector<int>& group : arrangement.groups) {
            for (std::size_t member = 1; member < group.size(); ++member)
                m_window.tabifyDockWidget(m_panels[group.front()], m_panels[group[member]]);
        }
    }

    QByteArray saveState() const override { return m_window.saveState(); }
    bool restoreState(const QByteArray& state) override { return m_window.restoreState(state); }
    void toggleEveryPanel() override { toggleViewActionsTwice(m_panels); }

    void reshape() override {
        QList<QDockWidget*> heads;
        QList<int> sizes;
        for (const std::vector<int>& group : m_arrangement.groups) {
            // Brings the second panel of the group to the front, or the only one if there is no
            // second.
            m_panels[group[group.size() > 1 ? 1 : 0]]->raise();
            heads << m_panels[group.front()];
            // The count is taken before the new entry, so the weights run 100, 200, 100 and so on.
            sizes << (sizes.size() % 2 ? 200 : 100);
        }
        // One dock widget stands for its whole group, since tabbed ones share their place. Both
        // directions are needed because the groups form a grid.
        m_window.resizeDocks(heads, sizes, Qt::Horizontal);
        m_window.resizeDocks(heads, sizes, Qt::Vertical);
    }

    bool holds(const Arrangement& arrangement) const override {
        Grouping grouping;
        // Holds panels already listed with an earlier one. If 0, 1 and 2 are tabbed, visiting 0
        // records all three, and 1 and 2 are then skipped rather than listed as groups again.
        QSet<QDockWidget*> seen;
        for (QDockWidget* panel : m_panels) {
            if (seen.contains(panel))
                continue;
            // tabifiedDockWidgets() leaves out the panel it is asked about, so the list starts
            // with that one.
            QStringList names{panel->objectName()};
            for (QDockWidget* tabbed : m_window.tabifiedDockWidgets(panel)) {
                names << tabbed->objectName();
                seen.insert(tabbed);
            }
            grouping.push_back(names);
        }
        return sameGrouping(grouping, arrangement);
    }

    QWidget& window() override { return m_window; }

private:
    QMainWindow m_window;
    std::vector<QDockWidget*> m_panels;
    Arrangement m_arrangement;
};

// The floor: what the same layout costs with nothing but splitters and tab
// widgets, and a state format that says no more than the layout holds.
class PlainWindow : public DockingWindow {
public:
    // The labels belong to the window at first and move into tab widgets when build() runs. They
    // are looked up by name, which is all a saved state says about them.
    explicit PlainWindow(int panels) {
        m_window.resize(WindowSize);
        for (int index = 0; index < panels; ++index) {
            auto* label = new QLabel(panelName(index), &m_window);
            label->setObjectName(panelName(index));
            m_labels.insert(label->objectName(), label);
        }
    }

    // The layout carries no sizes here, as build() does not read any, and the splitters divide the
    // space by themselves.
    void arrange(const Arrangement& arrangement) override {
        Layout layout;
        for (int column = 0; column < arrangement.columns; ++column)
            layout.columns.push_back({});
        for (std::size_t group = 0; group < arrangement.groups.size(); ++group) {
            Tabs tabs;
            for (int panel : arrangement.groups[group])
                tabs.names << panelName(panel);
            layout.columns[group % arrangement.columns].tabs.push_back(tabs);
        }
        build(layout);
    }

    // Writes the root's sizes and column count, then for each column its sizes and tab widget
    // count, then for each tab widget the current index and the names. restoreState() reads in
    // exactly this order and with the same integer widths, so the two must change together.
    QByteArray saveState() const override {
        QByteArray state;
        QDataStream stream(&state, QIODevice::WriteOnly);
        const Layout layout = capture();
        stream << layout.sizes << qint32(layout.columns.size());
        for (const Column& column : layout.columns) {
            stream << column.sizes << qint32(column.tabs.size());
            for (const Tabs& tabs : column.tabs)
                stream << qint32(tabs.current) << tabs.names;
        }
        return state;
    }

    bool restoreState(const QByteArray& state) override {
        QDataStream stream(state);
        Layout layout;
        qint32 columns = 0;
        stream >> layout.sizes >> columns;
        // The status test ends the loop at the first failed read, so a count larger than the data
        // holds does not run on.
        for (qint32 column = 0; column < columns && stream.status() == QDataStream::Ok; ++column) {
            Column read;
            qint32 tabWidgets = 0;
            stream >> read.sizes >> tabWidgets;
            for (qint32 tab = 0; tab < tabWidgets && stream.status() == QDataStream::Ok; ++tab) {
                Tabs tabs;
                qint32 current = 0;
                stream >> current >> tabs.names;
                tabs.current = current;
                read.tabs.push_back(tabs);
            }
            layout.columns.push_back(read);
        }
        // The whole state is read before any widget is touched, so a truncated one is refused with
        // the window as it was.
        if (stream.status() != QDataStream::Ok)
            return false;
        // Only a new grouping needs new widgets; sizes and tabs apply in place.
        if (!sameStructure(layout, capture()))
            build(layout);
        // Needed after a rebuild as well, because build() takes over neither sizes nor current
        // tabs.
        applySizesAndTabs(layout);
        return true;
    }

    // All tabs are hidden before the first is shown again, matching the two passes of the other
    // windows.
    void toggleEveryPanel() override {
        for (bool visible : {false, true}) {
            for (QTabWidget* tabs : tabWidgets()) {
                for (int index = 0; index < tabs->count(); ++index)
                    tabs->setTabVisible(index, visible);
            }
        }
    }

    void reshape() override {
        // The modulo relies on each tab widget having at least one tab, which holds when no group
        // is empty.
        for (QTabWidget* tabs : tabWidgets())
            tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
        reshapeSplitter(m_root);
        for (QSplitter* column : columnSplitters())
            reshapeSplitter(column);
    }

    bool holds(const Arrangement& arrangement) const override {
        Grouping grouping;
        for (const Column& column : capture().columns) {
            for (const Tabs& tabs : column.tabs)
                grouping.push_back(tabs.names);
        }
        return sameGrouping(grouping, arrangement);
    }

    QWidget& window() override { return m_window; }

private:
    // The names are in tab order and current is an index into them.
    struct Tabs {
        int current = 0;
        QStringList names;
    };
    // One size for each tab widget, from top to bottom. The sizes are empty when the column comes
    // from an arrangement rather than from a capture or a saved state.
    struct Column {
        QList<int> sizes;
        std::vector<Tabs> tabs;
    };
    struct Layout {
        QList<int> sizes;
        std::vector<Column> columns;
    };

    // Each std::equal gets both ends, so different counts compare as unequal instead of reading
    // too far. The order of tabs matters: {A, B} and {B, A} lead to a rebuild. Sizes and current
    // tabs are ignored.
    static bool sameStructure(const Layout& one, const Layout& other) {
        return std::equal(one.columns.begin(), one.columns.end(), other.columns.begin(), other.columns.end(),
                          [](const Column& a, const Column& b) {
                              return std::equal(a.tabs.begin(), a.tabs.end(), b.tabs.begin(), b.tabs.end(),
                                                [](const Tabs& x, const Tabs& y) { return x.names == y.names; });
                          });
    }

    // The casts here and in tabWidgets() are unchecked and hold because build() puts nothing but
    // splitters into the root and nothing but tab widgets into a column. Before the first build()
    // the list is empty.
    QList<QSplitter*> columnSplitters() const {
        QList<QSplitter*> columns;
        for (int index = 0; m_root && index < m_root->count(); ++index)
            columns << static_cast<QSplitter*>(m_root->widget(index));
        return columns;
    }

    QList<QTabWidget*> tabWidgets() const {
        QList<QTabWidget*> result;
        for (QSplitter* column : columnSplitters()) {
            for (int index = 0; index < column->count(); ++index)
                result << static_cast<QTabWidget*>(column->widget(index));
        }
        return result;
    }

    // Reads the layout back from the widgets, so changes made to them directly are included. The
    // tab texts serve as panel names because build() sets them so.
    Layout capture() const {
        Layout layout;
        if (!m_root)
            return layout;
        layout.sizes = m_root->sizes();
        for (QSplitter* splitter : columnSplitters()) {
            Column column{splitter->sizes(), {}};
            for (int index = 0; index < splitter->count(); ++index) {
                auto* tabWidget = static_cast<QTabWidget*>(splitter->widget(index));
                Tabs tabs{tabWidget->currentIndex(), {}};
                for (int tab = 0; tab < tabWidget->count(); ++tab)
                    tabs.names << tabWidget->tabText(tab);
                column.tabs.push_back(tabs);
            }
            layout.columns.push_back(column);
        }
        return layout;
    }

    // The labels move into the new tree before the old one goes with its
    // replacement as the central widget.
    void build(const Layout& layout) {
        auto* root = new QSplitter(Qt::Horizontal);
        for (const Column& column : layout.columns) {
            // A widget created with a splitter as its parent is inserted into it, so the order of
            // creation is the order on screen.
            auto* splitter = new QSplitter(Qt::Vertical, root);
            for (const Tabs& tabs : column.tabs) {
                auto* tabWidget = new QTabWidget(splitter);
                for (const QString& name : tabs.names)
                    tabWidget->addTab(m_labels.value(name), name);
            }
        }
        // setCentralWidget() gives up the previous tree for deletion, so m_root has to name the
        // new one from here on.
        m_root = root;
        m_window.setCentralWidget(root);
    }

    // The widgets must already have the structure of the layout, since columns and tab widgets are
    // matched by index alone.
    void applySizesAndTabs(const Layout& layout) {
        m_root->setSizes(layout.sizes);
        const QList<QSplitter*> columns = columnSplitters();
        for (int column = 0; column < columns.size(); ++column) {
            const Column& wanted = layout.columns[column];
            columns[column]->setSizes(wanted.sizes);
            for (int index = 0; index < columns[column]->count(); ++index)
                static_cast<QTabWidget*>(columns[column]->widget(index))->setCurrentIndex(wanted.tabs[index].current);
        }
    }

    QMainWindow m_window;
    QHash<QString, QLabel*> m_labels;
    // Null until the first build(), then owned by the window as its central widget.
    QSplitter* m_root = nullptr;
};

} // namespace

// Neighbouring panels in groups of five: 12 panels give {0-4}, {5-9}, {10, 11}. Panel 0 opens the
// first group, so back() has something to return.
Arrangement Arrangement::blocks(int panels) {
    std::vector<std::vector<int>> groups;
    for (int panel = 0; panel < panels; ++panel) {
        if (panel % 5 == 0)
            groups.emplace_back();
        groups.back().push_back(panel);
    }
    return inColumns(std::move(groups));
}

// Deals the panels out in turn to groups of at most four, which separates neighbours that blocks()
// puts together: 5 panels give {0, 2, 4}, {1, 3}. From 1 to 4 panels there is a single group, the
// same as in blocks(). The minimum of 1 keeps the modulo valid for no panels, where the one group
// stays empty.
Arrangement Arrangement::dealt(int panels) {
    std::vector<std::vector<int>> groups(std::max(1, (panels + 3) / 4));
    for (int panel = 0; panel < panels; ++panel)
        groups[panel % groups.size()].push_back(panel);
    return inColumns(std::move(groups));
}

// Numbers the panels through from group to group: sizes {3, 2} give {0, 1, 2}, {3, 4}. A size of 0
// leaves an empty group.
Arrangement Arrangement::ofSizes(const std::vector<int>& sizes) {
    std::vector<std::vector<int>> groups;
    int next = 0;
    for (int size : sizes) {
        groups.emplace_back();
        for (int member = 0; member < size; ++member)
            groups.back().push_back(next++);
    }
    return inColumns(std::move(groups));
}

// {0, 1, 2}, {3, 4}, {5, 6} becomes {1, 2, 5}, {4, 0}, {6, 3}. Group sizes and columns stay the
// same, and every group must have a first panel.
Arrangement Arrangement::firstPanelsMovedOn() const {
    std::vector<std::vector<int>> moved = groups;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        moved[group].erase(moved[group].begin());
        // Reads from the untouched groups, since the copies may have lost their first panel
        // already. Adding the size before subtracting 1 keeps the unsigned index of group 0 from
        // wrapping, so it takes from the last group.
        moved[group].push_back(groups[(group + groups.size() - 1) % groups.size()].front());
    }
    return inColumns(std::move(moved));
}

DockingWindow::~DockingWindow() = default;

void DockingWindow::show() {
    window().show();
    settle();
}

// The library's case leaves the switch for the final return, which gives the function a result on
// every path.
std::unique_ptr<DockingWindow> makeDockingWindow(Side side, int panels) {
    switch (side) {
    case Side::Qt:
        return std::make_unique<QtWindow>(panels);
    case Side::Floor:
        return std::make_unique<PlainWindow>(panels);
    case Side::Library:
        break;
    }
    return std::make_unique<LibraryWindow>(panels);
}

} // namespace bench
