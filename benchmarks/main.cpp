// Times the docking library against Qt's QMainWindow/QDockWidget and against
// plain splitters and tab widgets on the same work, and prints one table.
//   bench_docking [--rounds N] [--rows id,id...] [--sides library,qt,floor] [--scales 100,1000]   the table
//   bench_docking --list                           row ids and scales
//   bench_docking --callgrind ROW SIDE SCALE       one side once, for callgrind
// Run with QT_QPA_PLATFORM=offscreen; scripts/bench.sh builds and runs it.

#include "DemoRows.h"
#include "DragRows.h"
#include "DockingRows.h"
#include "Harness.h"

#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

std::vector<bench::Row> rows() {
    std::vector<bench::Row> all = bench::dockingRows();
    for (bench::Row& row : bench::demoRows())
        all.push_back(std::move(row));
    for (bench::Row& row : bench::dragRows())
        all.push_back(std::move(row));
    return all;
}

void listRows(const std::vector<bench::Row>& all) {
    for (const bench::Row& row : all) {
        QStringList scales;
        for (const bench::Scale& scale : row.scales)
            scales << scale.label;
        std::printf("%-16s %-52s %s\n", qPrintable(row.id), qPrintable(row.title), qPrintable(scales.join(' ')));
    }
}

// The offscreen platform chatters about every window shown; the figures are
// what this program is for.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// "library,floor": the sides to run, for a table without Qt's slow side.
bool addSides(bench::Options& options, const QString& names) {
    for (const QString& name : names.split(',')) {
        const std::optional<bench::Side> side = bench::sideNamed(name);
        if (!side) {
            std::fprintf(stderr, "unknown side %s (library, qt or floor)\n", qPrintable(name));
            return false;
        }
        options.sides.insert(*side);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropPlatformChatter);
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const std::vector<bench::Row> all = rows();
    if (arguments.value(0) == QLatin1String("--list")) {
        listRows(all);
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--callgrind")) {
        if (arguments.size() != 4) {
            std::fprintf(stderr, "usage: bench_docking --callgrind ROW SIDE SCALE\n");
            return 2;
        }
        return bench::runForCallgrind(all, arguments[1], arguments[2], arguments[3]);
    }
    bench::Options options;
    for (int index = 0; index + 1 < arguments.size(); index += 2) {
        if (arguments[index] == QLatin1String("--rounds"))
            options.rounds = std::max(1, arguments[index + 1].toInt());
        else if (arguments[index] == QLatin1String("--rows"))
            options.rowIds = arguments[index + 1].split(',');
        else if (arguments[index] == QLatin1String("--scales"))
            options.scaleLabels = arguments[index + 1].split(',');
        else if (arguments[index] == QLatin1String("--sides") && !addSides(options, arguments[index + 1]))
            return 2;
    }
    bench::printTable(all, options);
    return 0;
}
