// Renders the scenes of the README under a (virtual) display:
//   docking_scenes <folder>
#include "SceneMouse.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "MainWindow.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>

#include <memory>

namespace {

// Runs a nested event loop for the given time, so that layouts, repaints and timers go on while
// the scene waits; a plain sleep would stop them.
void settle(int milliseconds = 300) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QPoint centerOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// The screen around the given windows.
bool saveShot(const QString& path, const QList<QWidget*>& windows) {
    // Gives pending repaints time to reach the screen, which is what gets copied.
    settle();
    // Uniting a null rectangle with another gives the other one, so the first window needs no
    // special case.
    QRect around;
    for (const QWidget* window : windows)
        around |= window->frameGeometry();
    // Window 0 means the whole screen, so overlays and floating windows are in the picture as
    // well.
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    // Leaves a margin of 8 pixels: a frame at (60, 60) of 900 x 560 is cut out from (52, 52) at
    // 916 x 576.
    const QImage image = shot.copy(around.adjusted(-8, -8, 8, 8)).toImage();
    return image.save(path);
}

// Several overlays can have the same name, so the visible one is taken. Returns null when none is
// showing; the scenes then leave the mouse where it is.
QWidget* indicator(const QWidget* window, const char* overlay, const char* side) {
    for (const QWidget* over : window->findChildren<QWidget*>(QLatin1String(overlay))) {
        if (over->isVisible())
            return over->findChild<QWidget*>(QLatin1String(side));
    }
    return nullptr;
}

struct Workbench {
    QMainWindow window;
    mvx::CDockManager* manager = nullptr;

    explicit Workbench(mvx::CDockManager::ConfigFlags flags = mvx::CDockManager::DefaultConfig) {
        // The flags are global and read when a manager is created. They are swapped just around
        // that moment, so one scene's flags do not carry over to the next.
        const auto saved = mvx::CDockManager::configFlags();
        mvx::CDockManager::setConfigFlags(flags);
        manager = new mvx::CDockManager(&window);
        mvx::CDockManager::setConfigFlags(saved);
        window.setWindowTitle(QStringLiteral("Morvex"));
        window.setGeometry(60, 60, 900, 560);
        // The editor comes first and the others are arranged around it: Project on the left with
        // Outline below it, Output at the bottom with Problems as a second tab.
        add(QStringLiteral("Editor"), mvx::CenterDockWidgetArea, nullptr, true);
        mvx::CDockAreaWidget* project = add(QStringLiteral("Project"), mvx::LeftDockWidgetArea);
        add(QStringLiteral("Outline"), mvx::BottomDockWidgetArea, project);
        mvx::CDockAreaWidget* output = add(QStringLiteral("Output"), mvx::BottomDockWidgetArea);
        add(QStringLiteral("Problems"), mvx::CenterDockWidgetArea, output);
        window.show();
        // The scenes compute screen positions from the widgets, so the window has to be laid out
        // before they start.
        settle();
    }

    // Returns the area the panel landed in, which callers pass back as the target for the next
    // one. The name serves as title and is also what panel() searches for.
    mvx::CDockAreaWidget* add(const QString& name, mvx::DockWidgetArea area, mvx::CDockAreaWidget* target = nullptr,
                              bool editor = false) {
        mvx::CDockWidget* panel = manager->createDockWidget(name);
        if (editor) {
            auto* text = new QPlainTextEdit(QStringLiteral("int main()\n{\n    return 0;\n}\n"));
            panel->setWidget(text, mvx::CDockWidget::ForceNoScrollArea);
        } else {
            auto* label = new QLabel(name);
            label->setAlignment(Qt::AlignCenter);
            panel->setWidget(label);
        }
        return manager->addDockWidget(area, panel, target);
    }
    mvx::CDockWidget* panel(const char* name) const { return manager->findDockWidget(QLatin1String(name)); }
};

bool dragWithIndicators(const QString& folder) {
    Workbench bench;
    SceneMouse mouse;
    mouse.press(bench.panel("Problems")->tabWidget());
    // Goes 80 pixels below the tab first, to pull the panel out of its tab row before heading for
    // the editor.
    mouse.moveTo(centerOf(bench.panel("Problems")->tabWidget()) + QPoint(0, 80));
    mouse.moveTo(centerOf(bench.panel("Editor")->dockAreaWidget()));
    if (QWidget* right = indicator(&bench.window, "dockAreaOverlay", "dropIndicatorRight"))
        mouse.moveTo(centerOf(right));
    // Taken while the button is still down, as the indicators belong to a running drag.
    const bool saved = saveShot(folder + QStringLiteral("/drag-indicators.png"), {&bench.window});
    mouse.release();
    return saved;
}

bool floatingWindowOfTwoAreas(const QString& folder) {
    Workbench bench;
    bench.panel("Output")->dockAreaWidget()->setFloating();
    // The fresh workbench had no floating window, so the first one is the one just made. It holds
    // Problems too, which shares the area with Output.
    mvx::CFloatingDockContainer* floating = bench.manager->floatingWidgets().first();
    // Moves Outline out of the main window to the right of Output, which gives the floating window
    // its second area.
    bench.manager->addDockWidget(mvx::RightDockWidgetArea, bench.panel("Outline"),
                                 bench.panel("Output")->dockAreaWidget());
    // Overlaps the lower right corner of the main window. Frames aside, the picture spans x from
    // 60 to 1220 and y from 60 to 680.
    floating->setGeometry(700, 380, 520, 300);
    return saveShot(folder + QStringLiteral("/floating-two-areas.png"), {&bench.window, floating});
}

bool sideBars(const QString& folder) {
    Workbench bench(mvx::CDockManager::DefaultConfig | mvx::CDockManager::DockAreaHasAutoHideButton);
    bench.panel("Project")->setAutoHide(true, mvx::SideBarLocation::Left);
    bench.panel("Outline")->setAutoHide(true, mvx::SideBarLocation::Left);
    bench.panel("Problems")->setAutoHide(true, mvx::SideBarLocation::Bottom);
    settle();
    // All side bar tabs have the same object name; the accessible name tells whose tab it is.
    for (QWidget* tab : bench.manager->findChildren<QWidget*>(QStringLiteral("sideBarTab"))) {
        if (tab->accessibleName() == QLatin1String("Project")) {
            // A press and a release without a move between them make a click, which opens the
            // panel.
            SceneMouse mouse;
            mouse.press(tab);
            mouse.release();
        }
    }
    // With the wait inside saveShot() this leaves 900 milliseconds after the click.
    settle(600);
    return saveShot(folder + QStringLiteral("/side-bars.png"), {&bench.window});
}

// Twelve panels in a narrow area: they scroll, the current one shows whole;
// then the keyboard's focus on one of them.
bool manyTabs(const QString& folder) {
    Workbench bench;
    mvx::CDockAreaWidget* narrow = nullptr;
    const QStringList titles{"Terminal", "Search Results", "Call Stack", "Breakpoints", "Locals", "Watch",
                             "Memory", "Registers", "Threads", "Modules", "Symbols", "Bookmarks"};
    // In the first round narrow is null and a new area opens on the right; the other eleven panels
    // join it as tabs.
    for (const QString& title : titles)
        narrow = bench.add(title, narrow ? mvx::CenterDockWidgetArea : mvx::RightDockWidgetArea, narrow);
    narrow->setCurrentDockWidget(bench.panel("Locals"));
    // Keeps 280 pixels for the second part: a splitter 900 wide is divided into 620 and 280.
    if (auto* splitter = qobject_cast<QSplitter*>(narrow->parentWidget()))
        splitter->setSizes({splitter->width() - 280, 280});
    const bool many = saveShot(folder + QStringLiteral("/many-tabs.png"), {&bench.window});
    // Focus shows only in the active window, and activation needs an answer from the window
    // system, hence the wait.
    bench.window.activateWindow();
    settle();
    // As the Tab key does: the style shows focus frames after a key moved the focus.
    bench.window.setAttribute(Qt::WA_KeyboardFocusChange);
    bench.panel("Watch")->tabWidget()->setFocus(Qt::TabFocusReason);
    // The second picture is taken only if the first was saved.
    return many && saveShot(folder + QStringLiteral("/tab-focus.png"), {&bench.window});
}

bool dragAcrossGroups(const QString& folder) {
    // The smart pointer destroys the window on every way out, including the early return.
    auto window = std::make_unique<MainWindow>();
    window->setGeometry(60, 60, 700, 560);
    window->show();
    settle();
    // The panels are found by the object names the demo window gives them; if one is missing the
    // scene fails. "Group 0" is asked for twice, and the type tells the nested group from the dock
    // widget around it.
    auto* dragged = window->findChild<mvx::CDockWidget*>(QStringLiteral("Top label 0"));
    auto* group = window->findChild<QtMvxUtl::DockInDockWidget*>(QStringLiteral("Group 0"));
    auto* host = window->findChild<mvx::CDockWidget*>(QStringLiteral("Group 0"));
    if (!dragged || !group || !host)
        return false;
    // The group beside the panels, so that both show.
    host->dockManager()->addDockWidget(mvx::RightDockWidgetArea, host);
    settle();
    // The first area of the group's own manager is the target, so the panel is dragged from the
    // outer manager towards an inner one.
    mvx::CDockAreaWidget* inner = group->groupManager()->dockArea(0);
    SceneMouse mouse;
    mouse.press(dragged->tabWidget());
    mouse.moveTo(centerOf(dragged->tabWidget()) + QPoint(0, 80));
    mouse.moveTo(centerOf(inner));
    if (QWidget* bottom = indicator(window.get(), "dockAreaOverlay", "dropIndicatorBottom"))
        mouse.moveTo(centerOf(bottom));
    const bool saved = saveShot(folder + QStringLiteral("/drag-across-groups.png"), {window.get()});
    mouse.release();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: docking_scenes <folder>");
        return 2;
    }
    // Made absolute before the working directory changes, or a relative folder would end up below
    // the temporary one.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The nested demo keeps perspectives in the working directory.
    QDir::setCurrent(QDir::tempPath());
    // Stops at the first scene that fails. The exit code is 0 when all were saved, 1 after a
    // failure and 2 for a wrong command line.
    const bool all = dragWithIndicators(folder) && floatingWindowOfTwoAreas(folder) && sideBars(folder) &&
                     manyTabs(folder) && dragAcrossGroups(folder);
    return all ? 0 : 1;
}
