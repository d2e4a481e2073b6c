#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// A row of the table compares up to three sides doing the same work: the
// library, Qt's own QMainWindow/QDockWidget, and a floor of plain widgets.
//
// To add a row, write one Trial per side whose run() does one unit of that
// work, and append a Row naming them to the list that rows() in main.cpp
// returns; the table, the slope and --callgrind pick it up.
namespace bench {

// One side of a row at one scale. The harness calls prepare() and finish()
// untimed around each timed run(); whatever a trial keeps between runs (a
// window that is restored again and again) it builds in its constructor.
class Trial {
public:
    virtual ~Trial() = default;
    virtual void prepare() {}
    virtual void run() = 0;
    virtual void finish() {}
    // Heap that run() holds whatever the number of panels (an empty window and
    // its backing store), left out of the heap per panel.
    virtual double fixedHeapBytes() const { return 0; }
};

// Null where a side cannot do the work at that scale in reasonable time.
using TrialFactory = std::function<std::unique_ptr<Trial>(int scale)>;

enum class Side { Library, Qt, Floor };
constexpr Side AllSides[] = {Side::Library, Side::Qt, Side::Floor};
const char* sideName(Side side);
std::optional<Side> sideNamed(const QString& name);

// What a row reports per side: the wall time of run(), or the heap that
// run() leaves allocated, divided by the number of panels.
enum class Measure { Milliseconds, HeapKilobytesPerPanel };

struct Scale {
    QString label;
    int panels;
    // The slope is taken between the first and the last sloped scale; a scale
    // of another shape (the demo's own tree) is shown but not sloped.
    bool sloped = true;
};

struct Row {
    QString id;
    QString title;
    Measure measure = Measure::Milliseconds;
    std::vector<Scale> scales;
    TrialFactory library;
    TrialFactory qt;    // empty when Qt has no peer for the work
    TrialFactory floor; // empty when the work has no floor
};

const TrialFactory& factoryOf(const Row& row, Side side);

std::vector<Scale> panelScales(std::initializer_list<int> counts);

// Lets queued work finish: pending events, then the deferred deletes that a
// top-level processEvents() never delivers. Without them Qt's queued
// animations and deleteLater()s pile up and every later round walks them.
void settle();

// Bytes the process has allocated from the heap now.
double heapInUse();

struct Options {
    int rounds = 9;
    QStringList rowIds; // empty: every row
    std::set<Side> sides; // empty: every side a row has
    QStringList scaleLabels; // empty: every scale of a row
};

void printTable(const std::vector<Row>& rows, const Options& options);

// Runs one side of one row once, untimed, then once more inside
// measuredRun(), the only function that callgrind is told to collect.
int runForCallgrind(const std::vector<Row>& rows, const QString& rowId, const QString& side, const QString& scale);

} // namespace bench
