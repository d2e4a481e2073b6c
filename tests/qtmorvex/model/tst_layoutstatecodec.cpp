/*
 * Checks that a layout state survives encoding to bytes and decoding back, and that damaged bytes
 * are refused with an error text. Sample layouts are encoded plain or deflated, then compared both
 * as states and as bytes. The damage tests cut or mutate encoded data and hand it to decode(),
 * which must answer with an empty optional and a non-empty error, or else with a state that can be
 * encoded again. The tests share nothing but the Qt message handler, which a scoped guard replaces
 * and puts back.
 */
#include "../../data/LayoutStateSamples.h"

#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QDataStream>
#include <QtTest/QTest>

using mvx::LayoutAreaState;
using mvx::LayoutFloatingState;
using mvx::LayoutNodeState;
using mvx::LayoutState;
using mvx::LayoutStateCodec;
using mvx::LayoutTabState;

// addColumn() and QFETCH pass values through Qt's meta-type system, so the state type is
// registered for the data tables. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(mvx::LayoutState)

using namespace LayoutStateSamples;

namespace {

// Corrupt deflate streams make qUncompress() warn; the codec's own answer is
// what these tests check, so those warnings are dropped while they run.
class InflaterWarningsMuted {
public:
    // The old handler is kept in a static, so one guard may exist at a time: a second, nested one
    // would save handle() as its own predecessor and recurse on the first forwarded message.
    InflaterWarningsMuted() { s_previous = qInstallMessageHandler(&InflaterWarningsMuted::handle); }
    ~InflaterWarningsMuted() { qInstallMessageHandler(s_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Other messages still reach the previous handler, so unrelated warnings stay visible in
        // the test output.
        if (!message.startsWith(QLatin1String("qUncompress")))
            s_previous(type, context, message);
    }
    // Static because a Qt message handler is a plain function pointer and has no object to read
    // from.
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row added, so the two names must stay in step.
class TestLayoutStateCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void equalityNoticesEveryField_data();
    void equalityNoticesEveryField();
    void dockWidgetNamesDockedFirstInTreeOrder();
    void compressedLargeStateIsStoredPlain();
    void everyTruncationIsRejected_data();
    void everyTruncationIsRejected();
    void mutationsNeverCrashAndAcceptedStatesAreValid();
};

void TestLayoutStateCodec::roundTrip_data() {
    QTest::addColumn<LayoutState>("state");
    QTest::addColumn<int>("version");

    // The rows sit on the limits on purpose: splitter sizes of 0 and MaxSplitterSize, coordinates
    // at plus and minus MaxGeometryCoordinate, a name of MaxNameLength characters and a tree of
    // MaxDepth. A limit that is off by one in encode() or decode() shows up here.
    const QList<std::pair<const char*, LayoutState>> states = {
        {"nothing at all", LayoutState()},
        {"one area", docked(area({"*A"}))},
        {"horizontal split", docked(split(Qt::Horizontal, {area({"*A"}), area({"*B"})}, {100, 300}))},
        {"nested splits", docked(split(Qt::Vertical,
                                       {split(Qt::Horizontal, {area({"*A"}), area({"*B"}), area({"*C"})},
                                              {1, 2, LayoutStateCodec::MaxSplitterSize}),
                                        area({"*D"})},
                                       {0, 500}))},
        {"tabs, current in the middle, closed", docked(area({"A", "-B", "*C", "D"}))},
        {"all tabs closed", docked(area({"-A", "-B"}))},
        {"single-child splitter", docked(split(Qt::Vertical, {area({"*A"})}, {42}))},
        {"only floating windows", withFloating(LayoutState(), QRect(0, 0, 0, 0), area({"*F"}))},
        {"floating at the coordinate bounds",
         withFloating(LayoutState(),
                      QRect(-LayoutStateCodec::MaxGeometryCoordinate, LayoutStateCodec::MaxGeometryCoordinate,
                            LayoutStateCodec::MaxGeometryCoordinate, 1),
                      area({"*F"}))},
        {"docked and floating", richState()},
        {"names beyond Latin-1",
         docked(area({QString::fromUtf8("*Übersicht ✓"), QString::fromUtf8("日本語 😀")}))},
        {"longest name", docked(area({"*" + QString(LayoutStateCodec::MaxNameLength, u'n')}))},
        {"deepest nesting", docked(nested(LayoutStateCodec::MaxDepth))},
    };
    for (const auto& [name, state] : states) {
        // Each layout yields two rows, so the 13 layouts give 26 runs. Version 0 also stands for
        // "plain" and a non-zero version for "compressed"; roundTrip() derives the flag from it.
        QTest::addRow("%s, plain", name) << state << 0;
        QTest::addRow("%s, compressed, version 7", name) << state << 7;
    }
}

void TestLayoutStateCodec::roundTrip() {
    QFETCH(LayoutState, state);
    QFETCH(int, version);
    const bool compressed = version != 0;

    const QByteArray bytes = LayoutStateCodec::encode(state, version, compressed);
    QCOMPARE(bytes.at(10) == 1, compressed); // the compressed flag: the deflated form really is read

    QString error;
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(bytes, version, &error);
    QVERIFY2(decoded, qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY(*decoded == state);
    // Encoding the decoded state must give the same bytes again, which catches a value that
    // decode() alters but the comparison above overlooks.
    QCOMPARE(LayoutStateCodec::encode(*decoded, version, compressed), bytes);
}

void TestLayoutStateCodec::equalityNoticesEveryField_data() {
    QTest::addColumn<LayoutState>("changed");

    const LayoutState base = richState();
    // Every row starts from a fresh copy of the rich state and applies one change, so a failing
    // row names the one field that went unnoticed.
    auto add = [&](const char* name, const std::function<void(LayoutState&)>& change) {
        LayoutState state = base;
        change(state);
        QTest::newRow(name) << state;
    };
    // Relies on the rich sample having a split at its root with an area of at least two tabs as
    // first child. The rows below also need their new values to differ from the sample's, or the
    // test fails without a codec fault.
    auto firstArea = [](LayoutState& state) -> LayoutAreaState& { return state.root->children[0].area; };
    add("tab name", [&](LayoutState& s) { firstArea(s).tabs[1].name = "Replace"; });
    add("tab closed", [&](LayoutState& s) { firstArea(s).tabs[1].closed = false; });
    add("tab order", [&](LayoutState& s) { firstArea(s).tabs.swapItemsAt(0, 1); });
    add("current tab", [&](LayoutState& s) { firstArea(s).currentName = "Search"; });
    add("node kind", [](LayoutState& s) { s.root->children[1] = area({"*X"}); });
    add("orientation", [](LayoutState& s) { s.root->orientation = Qt::Vertical; });
    add("sizes", [](LayoutState& s) { s.root->sizes[1] += 1; });
    // Drops a child but leaves the sizes alone. That is fine here, as these states are compared
    // and encoded but not decoded.
    add("children", [](LayoutState& s) { s.root->children.pop_back(); });
    add("no docked tree", [](LayoutState& s) { s.root.reset(); });
    add("floating geometry", [](LayoutState& s) { s.floatingWindows[0].geometry.translate(1, 0); });
    add("floating tree", [](LayoutState& s) { s.floatingWindows[1].root.sizes = {200, 1}; });
    add("floating order", [](LayoutState& s) { s.floatingWindows.swapItemsAt(0, 1); });
}

void TestLayoutStateCodec::equalityNoticesEveryField() {
    QFETCH(LayoutState, changed);
    QVERIFY(changed != richState());
    // Both operators are called, since either could be wrong on its own.
    QVERIFY(!(changed == richState()));
    // The bytes must differ too: a field that the comparison sees but encode() leaves out would be
    // lost on saving.
    QVERIFY(LayoutStateCodec::encode(changed, 0, false) != LayoutStateCodec::encode(richState(), 0, false));
}

void TestLayoutStateCodec::dockWidgetNamesDockedFirstInTreeOrder() {
    LayoutState state = richState();
    // Fields that an area does not use do not make it differ.
    state.root->children[0].sizes = {1, 2};
    QVERIFY(state == richState());
    QCOMPARE(state.dockWidgetNames(), QStringList({"Files", "Search", "Editor 1", "Editor 2", "Output",
                                                   "Help", "Log", "Watch", "Locals"}));
}

void TestLayoutStateCodec::compressedLargeStateIsStoredPlain() {
    // Names that deflate badly: a state whose deflated form the decoder could
    // not bound is stored plain, and still reads back.
    const QByteArray noise = incompressible(20000).toBase64();
    QStringList tabs;
    for (int i = 0; i < 260; ++i)
        tabs.append(QString::number(i) + QString::fromLatin1(noise.mid(i * 100, 100)));
    tabs[0].prepend(u'*');
    const LayoutState state = docked(area(tabs));

    const QByteArray bytes = LayoutStateCodec::encode(state, 0, true);
    // Compression was requested, yet the flag byte must say plain, so a reader has to go by the
    // flag and not by what the caller asked for.
    QCOMPARE(bytes.at(10), '\0');
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(bytes, 0);
    QVERIFY(decoded);
    QVERIFY(*decoded == state);
}

void TestLayoutStateCodec::everyTruncationIsRejected_data() {
    QTest::addColumn<bool>("compressed");
    QTest::newRow("plain") << false;
    QTest::newRow("compressed") << true;
}

void TestLayoutStateCodec::everyTruncationIsRejected() {
    QFETCH(bool, compressed);
    const InflaterWarningsMuted muted;
    const QByteArray body = bodyOf(richState());
    const QByteArray payload = compressed ? qCompress(body) : body;

    // Cut in the envelope, or cut in the payload behind an envelope that
    // agrees with the cut: never accepted.
    const QByteArray whole = envelope(payload, 0, compressed);
    // Runs from the empty array up to one byte short of the whole, since the full length is the
    // valid encoding.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        QString error;
        QVERIFY2(!LayoutStateCodec::decode(whole.left(cut), 0, &error), qPrintable(QString::number(cut)));
        QVERIFY(!error.isEmpty());
    }
    // The envelope is rebuilt around each shortened payload, so its own fields give nothing away
    // and the inflater or the body parser has to notice the missing end.
    for (qsizetype cut = 0; cut < payload.size(); ++cut) {
        QString error;
        QVERIFY2(!LayoutStateCodec::decode(envelope(payload.left(cut), 0, compressed), 0, &error),
                 qPrintable(QString::number(cut)));
        QVERIFY(!error.isEmpty());
    }
}

void TestLayoutStateCodec::mutationsNeverCrashAndAcceptedStatesAreValid() {
    const InflaterWarningsMuted muted;
    const QList<QByteArray> seeds = {
        LayoutStateCodec::encode(richState(), 0, false),
        LayoutStateCodec::encode(richState(), 0, true),
        LayoutStateCodec::encode(docked(nested(LayoutStateCodec::MaxDepth)), 0, false),
        envelope(bodyOf(richState())),
    };
    QRandomGenerator generator(20240611); // fixed, so a failure repeats
    // The four seeds take turns, which gives each 5000 rounds of one to four mutations.
    for (int round = 0; round < 20000; ++round) {
        QByteArray data = seeds.at(round % seeds.size());
        const int mutations = 1 + generator.bounded(4);
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = generator.bounded(int(data.size()));
            switch (generator.bounded(5)) {
            case 0:
                data[at] = char(data.at(at) ^ (1 << generator.bounded(8)));
                break;
            case 1:
                data[at] = char(generator.bounded(256));
                break;
            case 2:
                // Bytes of all ones or all zeros push length and count fields to their extremes
                // more often than random values would.
                data[at] = generator.bounded(2) ? '\xff' : '\0';
                break;
            case 3:
                data.insert(at, char(generator.bounded(256)));
                break;
            case 4:
                // Removes one to eight bytes; QByteArray cuts the count short when it runs past
                // the end.
                data.remove(at, 1 + generator.bounded(8));
                break;
            }
            // Leaves the mutation loop, because bounded() needs a non-empty range to pick the next
            // position. The empty array still goes to decode() and has to be refused.
            if (data.isEmpty())
                break;
        }
        QString error;
        const std::optional<LayoutState> decoded = LayoutStateCodec::decode(data, 0, &error);
        if (!decoded) {
            QVERIFY(!error.isEmpty());
            continue;
        }
        // Whatever is accepted is a valid state: it survives its own round trip.
        const QByteArray again = LayoutStateCodec::encode(*decoded, 0, false);
        const std::optional<LayoutState> redecoded = LayoutStateCodec::decode(again, 0, &error);
        QVERIFY2(redecoded, qPrintable(error));
        QVERIFY(*redecoded == *decoded);
    }
}

// Runs with a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLayoutStateCodec)
#include "tst_layoutstatecodec.moc"
