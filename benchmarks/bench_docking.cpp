// Times the docking library against QMainWindow/QDockWidget on the same work
// and prints the ratio (library time / Qt time) for each scenario.
// Run: QT_QPA_PLATFORM=offscreen build/benchmarks/bench_docking [rounds]

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds the same forty labelled panels in the docking library and in Qt's own dock widgets, then
// times both on four pieces of work and prints a line of medians and their ratio for each.
// Building is timed on throwaway windows, while toggling, saving and restoring share one
// long-lived window per framework. The order matters there: the toggles finish before the states
// are saved, and the restores use those saved states.
constexpr int PanelCount = 40;

QString panelName(int index) { return QStringLiteral("Panel %1").arg(index); }

// Needs at least one round, since an empty sample list has no middle element. With 15 rounds it
// returns index 7, the eighth smallest; with an even count such as 4 it returns index 2, the upper
// of the two middle samples, without averaging.
double medianMilliseconds(int rounds, const std::function<void()>& work) {
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Four columns of tabbed panels in each framework.
struct MvxWindow {
    QMainWindow window;
    mvx::CDockManager* manager = new mvx::CDockManager(&window);
    std::vector<mvx::CDockWidget*> panels;

    MvxWindow() {
        window.resize(1200, 800);
        mvx::CDockAreaWidget* columns[4] = {};
        for (int i = 0; i < PanelCount; ++i) {
            auto* panel = manager->createDockWidget(panelName(i));
            panel->setWidget(new QLabel(panelName(i)));
            // Panels are dealt out in turn: 0 to 3 each open a column, then panel 4 joins panel
            // 0's area as a tab, so forty panels give ten per column.
            const int column = i % 4;
            columns[column] = columns[column]
                                  ? manager->addDockWidget(mvx::CenterDockWidgetArea, panel, columns[column])
                                  : manager->addDockWidget(mvx::RightDockWidgetArea, panel);
            panels.push_back(panel);
        }
    }
};

struct QtWindow {
    QMainWindow window;
    std::vector<QDockWidget*> panels;

    QtWindow() {
        window.resize(1200, 800);
        window.setCentralWidget(new QLabel("central"));
        QDockWidget* columns[4] = {};
        for (int i = 0; i < PanelCount; ++i) {
            auto* panel = new QDockWidget(panelName(i), &window);
            // QMainWindow's saveState() and restoreState() identify dock widgets by object name,
            // so each needs a unique one.
            panel->setObjectName(panelName(i));
            panel->setWidget(new QLabel(panelName(i)));
            const int column = i % 4;
            window.addDockWidget(column < 2 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, panel);
            // The slot keeps the column's first panel, and later ones are tabbed onto it.
            if (columns[column])
                window.tabifyDockWidget(columns[column], panel);
            else
                columns[column] = panel;
            panels.push_back(panel);
        }
    }
};

// The window is destroyed on leaving this function, so its teardown falls inside the timed work.
template <typename Window> void buildShowAndDestroy() {
    auto window = std::make_unique<Window>();
    window->window.show();
    QCoreApplication::processEvents();
}

// Two passes, so that every panel has been triggered once before any is triggered back. Events are
// processed only at the end, which puts the queued work of both passes into the measured time.
template <typename Window> void toggleEveryPanel(Window& window) {
    for (auto* panel : window.panels)
        panel->toggleViewAction()->trigger();
    for (auto* panel : window.panels)
        panel->toggleViewAction()->trigger();
    QCoreApplication::processEvents();
}

void report(const char* scenario, double mvxMs, double qtMs) {
    // A Qt time of zero prints a ratio of 0.00 instead of dividing by it.
    std::printf("%-28s mvx %9.3f ms   Qt %9.3f ms   ratio %6.2f\n", scenario, mvxMs, qtMs,
                qtMs > 0 ? mvxMs / qtMs : 0.0);
}

// The offscreen platform chatters about every window shown; the figures are
// what this program is for.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    // Installed before QApplication exists, so that messages from platform start-up are filtered
    // too.
    qInstallMessageHandler(dropPlatformChatter);
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to one round, which keeps the median
    // valid.
    const int rounds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 15;
    std::printf("%d panels, median of %d rounds\n", PanelCount, rounds);

    report("build, show, destroy", medianMilliseconds(rounds, buildShowAndDestroy<MvxWindow>),
           medianMilliseconds(rounds, buildShowAndDestroy<QtWindow>));

    MvxWindow mvxWindow;
    QtWindow qtWindow;
    mvxWindow.window.show();
    qtWindow.window.show();
    QCoreApplication::processEvents();

    report("close and reopen all", medianMilliseconds(rounds, [&] { toggleEveryPanel(mvxWindow); }),
           medianMilliseconds(rounds, [&] { toggleEveryPanel(qtWindow); }));

    const QByteArray mvxState = mvxWindow.manager->saveState();
    const QByteArray qtState = qtWindow.window.saveState();
    report("save state", medianMilliseconds(rounds, [&] { mvxWindow.manager->saveState(); }),
           medianMilliseconds(rounds, [&] { qtWindow.window.saveState(); }));
    report("restore state", medianMilliseconds(rounds, [&] {
               mvxWindow.manager->restoreState(mvxState);
               // Events that the restore queues are handled within the timed round, so they don't
               // spill into the next one.
               QCoreApplication::processEvents();
           }),
           medianMilliseconds(rounds, [&] {
               qtWindow.window.restoreState(qtState);
               QCoreApplication::processEvents();
           }));
    std::printf("state size: mvx %lld bytes, Qt %lld bytes\n", static_cast<long long>(mvxState.size()),
                static_cast<long long>(qtState.size()));
    return 0;
}
