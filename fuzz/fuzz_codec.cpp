// The layout state codec alone: whatever it accepts it writes back, plain
// and compressed, to bytes that decode to the very same state.
#include <qtmorvex/LayoutStateCodec.h>

#include "FuzzSupport.h"

using mvx::LayoutStateCodec;

namespace {

// Run once per output form, so a fault in compression alone is told by the second call. fail does
// not return, so again holds a value at the comparison.
void requireStableThrough(const mvx::LayoutState& state, bool compressed) {
    const QByteArray encoded = LayoutStateCodec::encode(state, 0, compressed);
    QString error;
    const std::optional<mvx::LayoutState> again = LayoutStateCodec::decode(encoded, 0, &error);
    if (!again)
        FuzzSupport::fail(QStringLiteral("an encoded state is refused"), {error});
    if (*again != state)
        FuzzSupport::fail(QStringLiteral("decode, encode, decode changed the state"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(&FuzzSupport::quietHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Nothing is copied here: input points into the fuzzer's buffer and is used only during this
    // call.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<mvx::LayoutState> state = LayoutStateCodec::decode(input, 0, &error);
    if (!state) {
        // Refusing random bytes is a normal outcome, but a refusal has to fill in error.
        if (error.isEmpty())
            FuzzSupport::fail(QStringLiteral("a refusal without a reason"));
        return 0;
    }
    requireStableThrough(*state, false);
    requireStableThrough(*state, true);
    return 0;
}
