#include "Harness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace bench {

const char* sideName(Side side) {
    switch (side) {
    case Side::Library:
        return "library";
    case Side::Qt:
        return "qt";
    case Side::Floor:
        return "floor";
    }
    return "";
}

std::optional<Side> sideNamed(const QString& name) {
    for (Side side : AllSides) {
        if (name == QLatin1String(sideName(side)))
            return side;
    }
    return std::nullopt;
}

const TrialFactory& factoryOf(const Row& row, Side side) {
    switch (side) {
    case Side::Qt:
        return row.qt;
    case Side::Floor:
        return row.floor;
    case Side::Library:
        break;
    }
    return row.library;
}

std::vector<Scale> panelScales(std::initializer_list<int> counts) {
    std::vector<Scale> scales;
    for (int count : counts)
        scales.push_back({QString::number(count), count});
    return scales;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Kept out of line and named apart: callgrind collects inside it alone.
Q_NEVER_INLINE void measuredRun(Trial& trial) {
    trial.run();
    settle();
}

double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

namespace {

struct Sample {
    double milliseconds;
    double heapKilobytesPerPanel;
    double reported(Measure measure) const {
        return measure == Measure::Milliseconds ? milliseconds : heapKilobytesPerPanel;
    }
};

Sample measureOnce(Trial& trial, int panels) {
    trial.prepare();
    settle();
    const double heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    measuredRun(trial);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    const double heapAfter = heapInUse();
    trial.finish();
    settle();
    return {elapsed, (heapAfter - heapBefore - trial.fixedHeapBytes()) / 1024.0 / panels};
}

// The untimed first round: caches, fonts and lazily built Qt internals are
// ready before anything is counted.
void runUnmeasured(Trial& trial) {
    trial.prepare();
    settle();
    trial.run();
    settle();
    trial.finish();
    settle();
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// Large scales take seconds a round on the slow side; fewer rounds keep the
// whole table within minutes, and heap deltas hardly vary at all.
constexpr int LargeScale = 100;

int largeScaleRounds(const Options& options) {
    return std::min(options.rounds, std::max(3, options.rounds / 3));
}

int roundsFor(const Row& row, const Scale& scale, const Options& options) {
    if (row.measure == Measure::HeapKilobytesPerPanel || scale.panels > LargeScale)
        return largeScaleRounds(options);
    return options.rounds;
}

// Qt's own docking spends minutes a round on some rows at a thousand
// panels; one round of such a side says enough and keeps the table in minutes.
constexpr double SlowRunMilliseconds = 3000;

using Figures = std::map<Side, double>;

// The order of the sides in a round: each round starts with another side,
// and every other round runs backwards, so that no side always follows the
// same one (Qt's slow rounds leave the heap and caches to whoever comes next).
std::size_t turnOrder(std::size_t turn, int round, std::size_t sides) {
    const std::size_t step = round % 2 ? sides - 1 - turn : turn;
    return (step + std::size_t(round / 2)) % sides;
}

// Every side does one untimed round first, then the sides take turns round
// by round in turnOrder(), so that drift and neighbours' load fall on all of
// them alike.
Figures measureScale(const Row& row, const Scale& scale, const Options& options, std::set<Side>& measuredOnce) {
    std::vector<std::pair<Side, std::unique_ptr<Trial>>> trials;
    for (Side side : AllSides) {
        const bool chosen = options.sides.empty() || options.sides.count(side);
        if (const TrialFactory& factory = factoryOf(row, side); factory && chosen) {
            if (std::unique_ptr<Trial> trial = factory(scale.panels))
                trials.emplace_back(side, std::move(trial));
        }
    }
    // Past a hundred panels the smaller scales have warmed the process, and
    // one more round of Qt's own docking at a thousand panels takes half a minute.
    if (scale.panels <= LargeScale) {
        for (auto& entry : trials)
            runUnmeasured(*entry.second);
    }
    std::map<Side, std::vector<double>> samples;
    const int rounds = roundsFor(row, scale, options);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < trials.size(); ++turn) {
            auto& [side, trial] = trials[turnOrder(turn, round, trials.size())];
            if (measuredOnce.count(side))
                continue;
            const Sample sample = measureOnce(*trial, scale.panels);
            samples[side].push_back(sample.reported(row.measure));
            if (sample.milliseconds > SlowRunMilliseconds)
                measuredOnce.insert(side);
        }
    }
    trials.clear();
    settle();
    Figures figures;
    for (auto& [side, values] : samples)
        figures[side] = median(values);
    return figures;
}

QString figure(const Figures& figures, const std::set<Side>& measuredOnce, Side side, int decimals) {
    const auto found = figures.find(side);
    if (found == figures.end())
        return QStringLiteral("-");
    return QString::number(found->second, 'f', decimals) + (measuredOnce.count(side) ? QStringLiteral("*") : QString());
}

QString ratio(const Figures& figures, Side over) {
    const auto library = figures.find(Side::Library);
    const auto other = figures.find(over);
    if (library == figures.end() || other == figures.end() || other->second <= 0)
        return QStringLiteral("-");
    return QString::number(library->second / other->second, 'f', 2);
}

void printLine(const QString& title, const QString& scale, const QStringList& cells) {
    std::printf("%-44s %6s", qPrintable(title), qPrintable(scale));
    for (const QString& cell : cells)
        std::printf(" %10s", qPrintable(cell));
    std::printf("\n");
    std::fflush(stdout);
}

void printFigures(const Row& row, const Scale& scale, const Figures& figures, const std::set<Side>& measuredOnce) {
    const int decimals = row.measure == Measure::Milliseconds ? 3 : 1;
    QStringList cells;
    for (Side side : AllSides)
        cells << figure(figures, measuredOnce, side, decimals);
    printLine(row.title, scale.label, cells << ratio(figures, Side::Qt) << ratio(figures, Side::Floor));
}

// Between the last two sloped scales, where growth shows: for times the
// slope d log(value) / d log(panels) (1.0 is linear, 2.0 quadratic), for heap
// the marginal kilobytes of one more panel.
void printGrowth(const Row& row, const std::vector<std::pair<Scale, Figures>>& measured) {
    std::vector<const std::pair<Scale, Figures>*> sloped;
    for (const auto& entry : measured) {
        if (entry.first.sloped)
            sloped.push_back(&entry);
    }
    if (sloped.size() < 2)
        return;
    const auto& [first, firstFigures] = *sloped[sloped.size() - 2];
    const auto& [last, lastFigures] = *sloped.back();
    const bool heap = row.measure == Measure::HeapKilobytesPerPanel;
    QStringList cells;
    for (Side side : AllSides) {
        const auto from = firstFigures.find(side);
        const auto to = lastFigures.find(side);
        if (from == firstFigures.end() || to == lastFigures.end()) {
            cells << QStringLiteral("-");
        } else if (heap) {
            const double marginal =
                (to->second * last.panels - from->second * first.panels) / (last.panels - first.panels);
            cells << QString::number(marginal, 'f', 1);
        } else if (from->second > 0 && to->second > 0) {
            const double span = std::log(double(last.panels) / first.panels);
            cells << QString::number(std::log(to->second / from->second) / span, 'f', 2);
        } else {
            cells << QStringLiteral("-");
        }
    }
    const QString what = heap ? QStringLiteral("  marginal %1-%2") : QStringLiteral("  slope %1-%2");
    printLine(what.arg(first.label, last.label), QString(), cells);
}

} // namespace

void printTable(const std::vector<Row>& rows, const Options& options) {
    std::printf("median of %d interleaved rounds (%d beyond %d panels and for heap); ms, heap in KB per panel\n",
                options.rounds, largeScaleRounds(options), LargeScale);
    std::printf("* one round only: it took over %.0f s\n", SlowRunMilliseconds / 1000);
    printLine(QStringLiteral("row"), QStringLiteral("N"),
              {QStringLiteral("library"), QStringLiteral("Qt"), QStringLiteral("floor"), QStringLiteral("lib/Qt"),
               QStringLiteral("lib/floor")});
    for (const Row& row : rows) {
        if (!options.rowIds.isEmpty() && !options.rowIds.contains(row.id))
            continue;
        std::vector<std::pair<Scale, Figures>> measured;
        for (const Scale& scale : row.scales) {
            if (!options.scaleLabels.isEmpty() && !options.scaleLabels.contains(scale.label))
                continue;
            std::set<Side> measuredOnce;
            measured.emplace_back(scale, measureScale(row, scale, options, measuredOnce));
            printFigures(row, scale, measured.back().second, measuredOnce);
        }
        printGrowth(row, measured);
    }
}

int runForCallgrind(const std::vector<Row>& rows, const QString& rowId, const QString& sideText,
                    const QString& scaleLabel) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& candidate) { return candidate.id == rowId; });
    const std::optional<Side> side = sideNamed(sideText);
    if (row == rows.end() || !side || !factoryOf(*row, *side)) {
        std::fprintf(stderr, "no such row and side: %s %s\n", qPrintable(rowId), qPrintable(sideText));
        return 2;
    }
    const auto scale = std::find_if(row->scales.begin(), row->scales.end(),
                                    [&](const Scale& candidate) { return candidate.label == scaleLabel; });
    if (scale == row->scales.end()) {
        std::fprintf(stderr, "row %s has no scale %s\n", qPrintable(rowId), qPrintable(scaleLabel));
        return 2;
    }
    std::unique_ptr<Trial> trial = factoryOf(*row, *side)(scale->panels);
    if (!trial) {
        std::fprintf(stderr, "row %s has no %s side at scale %s\n", qPrintable(rowId), qPrintable(sideText),
                     qPrintable(scaleLabel));
        return 2;
    }
    runUnmeasured(*trial);
    measureOnce(*trial, scale->panels);
    return 0;
}

} // namespace bench
