/*
 * Measures docking operations on windows of the library, of Qt and of the floor, with one trial
 * class for each operation. A trial gets its side and panel count from a factory, reaches its
 * window only through DockingWindow, and does the measured work in run(). What must exist
 * beforehand is built in the constructor or in prepare(), and where the window has to outlive
 * run() for counting, finish() releases it. rowOf() joins the factories of the three sides into a
 * row, so that they go through the same steps with the same arrangements. regroupingRestore()
 * lends the restore trial to rows defined elsewhere.
 */
#include "DockingRows.h"

#include <QtGui/QBackingStore>
#include <QtWidgets/QWidget>

#include <array>

namespace bench {

namespace {

// The arrangement is in place before the window is shown, so the first layout and paint already
// have all panels where they belong. Zero panels with blocks(0) gives a bare window.
std::unique_ptr<DockingWindow> shownWindow(Side side, const Arrangement& arrangement, int panels) {
    std::unique_ptr<DockingWindow> window = makeDockingWindow(side, panels);
    window->arrange(arrangement);
    window->show();
    return window;
}

// What the window's backing store holds: the heap of its pixels, which grows
// with the window when least sizes make it larger than asked for.
double backingStoreBytes(QWidget& window) {
    const QBackingStore* store = window.backingStore();
    if (!store)
        return 0;
    // The store's size is in logical pixels, so the device pixel ratio turns it into real ones. At
    // 4 bytes a pixel, 1200 × 800 comes to 3,840,000 bytes at ratio 1 and to four times that at
    // ratio 2.
    const QSize pixels = store->size() * window.devicePixelRatio();
    return double(pixels.width()) * pixels.height() * 4;
}

// An empty window's heap apart from its backing store, which the trial
// counts with the window it really shows.
double emptyWindowHeap(Side side) {
    // The window is still alive while the return expression is evaluated, so the second reading
    // includes it. It is destroyed only afterwards.
    const double before = heapInUse();
    std::unique_ptr<DockingWindow> window = shownWindow(side, Arrangement::blocks(0), 0);
    return heapInUse() - before - backingStoreBytes(window->window());
}

// Build and show; with the window destroyed inside run() for the time, and
// kept until finish() so that the heap it holds can be counted.
class BuildTrial : public Trial {
public:
    // The empty window is measured once here, ahead of the first run(), so its heap traffic stays
    // out of the measured work.
    BuildTrial(Side side, int panels, bool destroyInRun)
        : m_side(side), m_panels(panels), m_destroyInRun(destroyInRun), m_emptyWindowHeap(emptyWindowHeap(side)) {}

    void run() override {
        m_window = shownWindow(m_side, Arrangement::blocks(m_panels), m_panels);
        // This has to be read before the reset below, after which there is no window to ask.
        m_backingStoreBytes = backingStoreBytes(m_window->window());
        if (m_destroyInRun)
            m_window.reset();
    }

    void finish() override { m_window.reset(); }
    // The share of the heap that does not come from the panels. The pixel part is that of the
    // window last shown by run(), and it is 0 before the first run.
    double fixedHeapBytes() const override { return m_emptyWindowHeap + m_backingStoreBytes; }

private:
    Side m_side;
    int m_panels;
    bool m_destroyInRun;
    double m_emptyWindowHeap;
    double m_backingStoreBytes = 0;
    std::unique_ptr<DockingWindow> m_window;
};

// The window built and shown untimed; run() destroys it, deferred deletes
// included.
class DestroyTrial : public Trial {
public:
    DestroyTrial(Side side, int panels) : m_side(side), m_panels(panels) {}
    void prepare() override { m_window = shownWindow(m_side, Arrangement::blocks(m_panels), m_panels); }
    // Each run needs a prepare() of its own, because the pointer is null afterwards and a second
    // reset would destroy nothing.
    void run() override { m_window.reset(); }

private:
    Side m_side;
    int m_panels;
    std::unique_ptr<DockingWindow> m_window;
};

// Restores back and forth between two states of one window, having checked
// once that each restore really changes the layout into the expected one.
class RestoreTrial : public Trial {
public:
    // Ten panels go from blocks {0-4}, {5-9} to dealt {0,3,6,9}, {1,4,7}, {2,5,8}. With sizesOnly
    // the dealt arrangement is passed along but not used.
    RestoreTrial(Side side, int panels, bool sizesOnly)
        : RestoreTrial(side, panels, {Arrangement::blocks(panels), Arrangement::dealt(panels)}, sizesOnly) {}

    RestoreTrial(Side side, int panels, const std::array<Arrangement, 2>& arrangements, bool sizesOnly = false)
        : m_side(side), m_panels(panels) {
        m_window = shownWindow(side, arrangements[0], panels);
        m_states[0] = m_window->saveState();
        // With sizesOnly both entries are the same arrangement, so the check after a restore
        // demands that the grouping stayed while the saved bytes changed.
        m_arrangements = {arrangements[0], sizesOnly ? arrangements[0] : arrangements[1]};
        if (sizesOnly) {
            m_window->reshape();
            settle();
            m_states[1] = m_window->saveState();
            // The window was reshaped in place and is therefore in the second state now, unlike in
            // the other branch, where a temporary window supplies that state.
            m_current = 1;
        } else {
            m_states[1] = shownWindow(side, m_arrangements[1], panels)->saveState();
        }
        if (m_states[0] == m_states[1])
            qFatal("%s: both states of %d panels are the same", sideName(side), panels);
        // Once to the other state and once back: both directions are checked, and m_current ends
        // where it began.
        verifiedRestore(1 - m_current);
        verifiedRestore(1 - m_current);
    }

    void run() override {
        // m_current must name the state the window is in. If it did not, the restore would go into
        // the layout already shown and measure next to nothing.
        m_current = 1 - m_current;
        m_window->restoreState(m_states[m_current]);
    }

private:
    void verifiedRestore(int target) {
        const QByteArray before = m_window->saveState();
        const bool restored = m_window->restoreState(m_states[target]);
        settle();
        // The first failing test supplies the wording, and a null pointer means that the restore
        // passed all three.
        const char* failure = !restored                                   ? "refused"
                              : m_window->saveState() == before           ? "changed nothing"
                              : !m_window->holds(m_arrangements[target]) ? "grouped otherwise"
                                                                          : nullptr;
        if (failure)
            qFatal("%s: a restore of %d panels %s", sideName(m_side), m_panels, failure);
        m_current = target;
    }

    Side m_side;
    int m_panels;
    std::unique_ptr<DockingWindow> m_window;
    std::array<QByteArray, 2> m_states;
    std::array<Arrangement, 2> m_arrangements;
    int m_current = 0;
};

// The result is kept in a member, so each save replaces the bytes of the one before it.
class SaveTrial : public Trial {
public:
    SaveTrial(Side side, int panels) : m_window(shownWindow(side, Arrangement::blocks(panels), panels)) {}
    void run() override { m_state = m_window->saveState(); }

private:
    std::unique_ptr<DockingWindow> m_window;
    QByteArray m_state;
};

// A run switches the panels off and on again, so the next run finds them shown and can repeat the
// same work.
class ToggleTrial : public Trial {
public:
    ToggleTrial(Side side, int panels)
        : m_window(shownWindow(side, Arrangement::blocks(panels), panels)) {}
    void run() override { m_window->toggleEveryPanel(); }

private:
    std::unique_ptr<DockingWindow> m_window;
};

// The extra arguments follow side and panels in the trial's constructor: a bool is destroyInRun
// for BuildTrial and sizesOnly for RestoreTrial. They are captured by value because the factory
// outlives this call.
template <typename TrialType, typename... Arguments>
TrialFactory factory(Side side, Arguments... arguments) {
    return [=](int panels) { return std::make_unique<TrialType>(side, panels, arguments...); };
}

template <typename TrialType, typename... Arguments>
Row rowOf(const QString& id, const QString& title, std::vector<Scale> scales, Arguments... arguments) {
    return {id,
            title,
            Measure::Milliseconds,
            std::move(scales),
            factory<TrialType>(Side::Library, arguments...),
            factory<TrialType>(Side::Qt, arguments...),
            factory<TrialType>(Side::Floor, arguments...)};
}

} // namespace

// The arrangements are computed anew for each trial from its panel count, and both must hold
// exactly that many panels.
TrialFactory regroupingRestore(Side side, std::function<std::array<Arrangement, 2>(int panels)> arrangements) {
    return [=](int panels) { return std::make_unique<RestoreTrial>(side, panels, arrangements(panels)); };
}

std::vector<Row> dockingRows() {
    const std::vector<Scale> scales = panelScales({10, 100, 1000});
    const std::vector<Scale> restoreScales = panelScales({10, 40, 100, 1000});
    // Passing false keeps the window alive after run(), without which there would be no panels
    // left on the heap to count. The measure is replaced below because rowOf() sets milliseconds.
    Row heap = rowOf<BuildTrial>(QStringLiteral("heap"), QStringLiteral("heap per panel, built and shown (KB)"),
                                 scales, false);
    heap.measure = Measure::HeapKilobytesPerPanel;
    return {
        rowOf<BuildTrial>(QStringLiteral("build"), QStringLiteral("build + show + destroy"), scales, true),
        rowOf<DestroyTrial>(QStringLiteral("destroy"), QStringLiteral("destroy alone"), scales),
        rowOf<RestoreTrial>(QStringLiteral("restore"), QStringLiteral("restore into another grouping"),
                            restoreScales, false),
        rowOf<RestoreTrial>(QStringLiteral("restore-sizes"), QStringLiteral("restore changing sizes and tabs only"),
                            restoreScales, true),
        rowOf<SaveTrial>(QStringLiteral("save"), QStringLiteral("save"), scales),
        rowOf<ToggleTrial>(QStringLiteral("toggle"), QStringLiteral("toggle every panel off and on"), scales),
        heap,
    };
}

} // namespace bench
