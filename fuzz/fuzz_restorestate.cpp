// restoreState on a split, tabbed and floating layout: a refusal leaves the
// saved bytes exactly as they were; an acceptance leaves the layout whole.
#include "SampleLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SampleLayout* sample = new SampleLayout;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray before = sample->manager->saveState();
    if (!sample->manager->restoreState(input)) {
        if (sample->manager->saveState() != before)
            FuzzSupport::fail(QStringLiteral("a refused state changed the layout"));
        return 0;
    }
    sample->requireWhole("an accepted state");
    sample->reset();
    return 0;
}
