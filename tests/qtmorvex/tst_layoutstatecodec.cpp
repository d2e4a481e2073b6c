/*
 * Checks a codec that turns a docking layout into bytes and back: states must survive the trip
 * unchanged, and damaged or invalid input must be refused with a message. Small helpers build
 * states from short tab lists, and build envelopes and bodies field by field for input that no
 * state can express. The data slots turn these into rows, and the test slots decode them and
 * compare states, bytes or error texts. The last tests cut and mutate encoded states in bulk.
 * Random data comes from fixed seeds, so each run sees the same input.
 */
#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using mvx::LayoutAreaState;
using mvx::LayoutFloatingState;
using mvx::LayoutNodeState;
using mvx::LayoutState;
using mvx::LayoutStateCodec;
using mvx::LayoutTabState;

// Needed so that a whole state can be a test column and be read back with QFETCH.
Q_DECLARE_METATYPE(mvx::LayoutState)

namespace {

// "name" is open, "-name" closed, "*name" open and current.
LayoutNodeState area(const QStringList& tabs) {
    // {"*A", "-B"} gives the tabs A, open, and B, closed, with A as the current name. Without a
    // star the current name stays empty, which is right only when all tabs are closed;
    // badInput_data() uses that to build areas the decoder must refuse.
    LayoutAreaState state;
    for (const QString& tab : tabs) {
        const bool closed = tab.startsWith(u'-');
        const bool current = tab.startsWith(u'*');
        const QString name = closed || current ? tab.mid(1) : tab;
        state.tabs.append(LayoutTabState{name, closed});
        if (current)
            state.currentName = name;
    }
    return LayoutNodeState::makeArea(state);
}

LayoutNodeState split(Qt::Orientation orientation, std::vector<LayoutNodeState> children,
                      const QList<int>& sizes) {
    // Nothing checks that there are as many sizes as children, so the bad-input rows can build
    // splitters where the two differ.
    return LayoutNodeState::makeSplitter(orientation, std::move(children), sizes);
}

LayoutState docked(const LayoutNodeState& root) {
    LayoutState state;
    state.root = root;
    return state;
}

LayoutState withFloating(LayoutState state, const QRect& geometry, const LayoutNodeState& root) {
    // The state is taken and returned by value, so calls can be chained. The order of the calls is
    // the order of the windows, which the decoder's messages count from 1.
    state.floatingWindows.append(LayoutFloatingState{geometry, root});
    return state;
}

// A chain of single-child splitters around one area: depth counts the area.
LayoutNodeState nested(int depth) {
    LayoutNodeState node = area({"*leaf"});
    // nested(1) is the bare area. nested(3) runs levels 1 and 2: a horizontal splitter around the
    // leaf, then a vertical one around that.
    for (int level = 1; level < depth; ++level)
        node = split(level % 2 ? Qt::Horizontal : Qt::Vertical, {node}, {10});
    return node;
}

// A realistic layout: docked splits and tabs, and two floating windows.
LayoutState richState() {
    // Meant to touch many cases at once: closed tabs, an area with no open tab (Locals), a size of
    // 0 and a negative window position. Names must stay distinct, as the decoder refuses a name
    // that appears twice.
    LayoutState state =
        docked(split(Qt::Horizontal,
                     {area({"*Files", "-Search"}),
                      split(Qt::Vertical, {area({"Editor 1", "*Editor 2"}), area({"*Output"})}, {300, 120})},
                     {150, 650}));
    state = withFloating(state, QRect(40, 60, 300, 200), area({"*Help", "-Log"}));
    return withFloating(state, QRect(-1200, 10, 640, 480),
                        split(Qt::Vertical, {area({"*Watch"}), area({"-Locals"})}, {200, 0}));
}

// Builds the envelope by hand, so tests can set every field, right or wrong.
QByteArray envelope(const QByteArray& payload, int userVersion = 0, quint8 compressed = 0,
                    quint16 formatVersion = LayoutStateCodec::FormatVersion,
                    const QByteArray& marker = "MVXL") {
    // Append mode makes the stream write behind the marker. The fields then sit at fixed offsets,
    // big-endian: marker at 0, format version at 4, caller's version at 6, compressed flag at 10,
    // payload size at 11, payload from 15 on.
    QByteArray data = marker;
    QDataStream stream(&data, QIODevice::Append);
    stream << formatVersion << qint32(userVersion) << compressed << quint32(payload.size());
    // Written raw, because streaming a QByteArray would put a second length in front of the
    // payload.
    stream.writeRawData(payload.constData(), int(payload.size()));
    return data;
}

// The body of an encoded state, as it stands behind the envelope.
QByteArray bodyOf(const LayoutState& state) {
    // Marker, format version, caller's version, compressed flag and payload size add up to 15
    // bytes. This must change together with envelope().
    const int envelopeSize = 4 + 2 + 4 + 1 + 4;
    return LayoutStateCodec::encode(state, 0, false).mid(envelopeSize);
}

// Raw body bytes, for what no LayoutState can express.
class RawBody {
public:
    // The stream writes straight into m_bytes. Each writer returns the object itself, so a body
    // can be spelled out as one chain in field order.
    RawBody() : m_stream(&m_bytes, QIODevice::WriteOnly) {}
    RawBody& u8(quint8 value) { return put(value); }
    RawBody& u32(quint32 value) { return put(value); }
    RawBody& i32(qint32 value) { return put(value); }
    // A name is its count of UTF-16 units in 32 bits, then each unit in 16 bits: "A" becomes 00 00
    // 00 01 00 41. QDataStream's own QString format counts bytes instead, so it cannot be used
    // here.
    RawBody& string(const QString& text) {
        u32(quint32(text.size()));
        for (QChar unit : text)
            put(quint16(unit.unicode()));
        return *this;
    }
    // An area with one open tab that is current.
    RawBody& simpleArea(const QString& name) { return u8(0).u32(1).string(name).u8(0).string(name); }
    QByteArray bytes() const { return m_bytes; }

private:
    // The type T decides how many bytes are written, so the parameter types of the public writers
    // fix the width of each field.
    template <typename T> RawBody& put(T value) {
        m_stream << value;
        return *this;
    }
    // Must be declared before m_stream: members are built in this order, and the stream opens on
    // this array.
    QByteArray m_bytes;
    QDataStream m_stream;
};

// Deflated bytes that claim a size of their own choosing.
QByteArray compressedClaiming(const QByteArray& body, quint32 claimedSize) {
    QByteArray packed = qCompress(body);
    // qCompress() puts the uncompressed size in front as four big-endian bytes. The stream starts
    // at position 0 and overwrites just these, leaving the deflated data behind them as it was.
    QDataStream(&packed, QIODevice::ReadWrite) << claimedSize;
    return packed;
}

QByteArray incompressible(qsizetype size) {
    // The array may start uninitialized because the loop fills every byte. The seed is fixed, so
    // the same size gives the same bytes in each run.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Corrupt deflate streams make qUncompress() warn; the codec's own answer is
// what these tests check, so those warnings are dropped while they run.
class InflaterWarningsMuted {
public:
    // One instance at a time: a second one inside its lifetime would save handle() itself as the
    // previous handler, and any message passed on would then call itself without end.
    InflaterWarningsMuted() { s_previous = qInstallMessageHandler(&InflaterWarningsMuted::handle); }
    ~InflaterWarningsMuted() { qInstallMessageHandler(s_previous); }

private:
    // Other messages still reach the handler that was installed before, so real warnings are not
    // lost.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("qUncompress")))
            s_previous(type, context, message);
    }
    // Static because a message handler is a plain function pointer and has no object to read from.
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestLayoutStateCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void badInput_data();
    void badInput();
    void equalityNoticesEveryField_data();
    void equalityNoticesEveryField();
    void dockWidgetNamesDockedFirstInTreeOrder();
    void compressedLargeStateIsStoredPlain();
    void everyTruncationIsRejected_data();
    void everyTruncationIsRejected();
    void mutationsNeverCrashAndAcceptedStatesAreValid();
};

// The rows sit on the edges of what the decoder accepts: the longest name, the deepest nesting,
// the largest splitter size and coordinate. badInput_data() goes one past several of these and
// expects a refusal.
void TestLayoutStateCodec::roundTrip_data() {
    QTest::addColumn<LayoutState>("state");
    QTest::addColumn<int>("version");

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
    // Each state runs twice. The version doubles as the switch for compression: 0 means plain, 7
    // means compressed, so a caller's version other than 0 is covered as well.
    for (const auto& [name, state] : states) {
        QTest::addRow("%s, plain", name) << state << 0;
        QTest::addRow("%s, compressed, version 7", name) << state << 7;
    }
}

void TestLayoutStateCodec::roundTrip() {
    QFETCH(LayoutState, state);
    QFETCH(int, version);
    const bool compressed = version != 0;

    const QByteArray bytes = LayoutStateCodec::encode(state, version, compressed);
    // encode() may store a state plain although compression was asked for, as
    // compressedLargeStateIsStoredPlain() shows. Without this check such a row would pass and test
    // the plain form twice.
    QCOMPARE(bytes.at(10) == 1, compressed); // the compressed flag: the deflated form really is read

    QString error;
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(bytes, version, &error);
    QVERIFY2(decoded, qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY(*decoded == state);
    // Encoding has to be repeatable: the same state gives the same bytes, not just an equal state
    // after decoding.
    QCOMPARE(LayoutStateCodec::encode(*decoded, version, compressed), bytes);
}

// The reason is a piece of the expected message. It shows that the input was refused for the fault
// the row is about and not for something else on the way, so the other fields of a row should stay
// valid.
void TestLayoutStateCodec::badInput_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");

    const QByteArray good = LayoutStateCodec::encode(richState(), 0, false);
    const QByteArray goodCompressed = LayoutStateCodec::encode(richState(), 0, true);
    const QByteArray goodBody = bodyOf(richState());
    auto add = [](const char* name, const QByteArray& data, const char* reason) {
        QTest::newRow(name) << data << QString::fromLatin1(reason);
    };
    // encode() does not validate: it writes these states as they are, and the refusal has to come
    // from decode().
    auto addState = [&](const char* name, const LayoutState& state, const char* reason) {
        add(name, LayoutStateCodec::encode(state, 0, false), reason);
    };

    // The envelope.
    add("empty", QByteArray(), "empty");
    add("wrong marker", envelope(goodBody, 0, 0, 1, "MVXX"), "wrong marker");
    add("text", "<layout/>", "wrong marker");
    add("marker only", "MVXL", "truncated");
    // Twelve bytes end one byte into the four-byte payload size.
    add("truncated header", good.left(12), "truncated");
    add("other format version", envelope(goodBody, 0, 0, 2), "format version 2");
    add("other caller version", LayoutStateCodec::encode(richState(), 3, false), "version 3, expected 0");
    add("compressed flag 2", envelope(goodBody, 0, 2), "compressed flag");
    // The envelope still states the full size, so one byte is missing. In the next row there is
    // one more than stated.
    add("payload cut short", good.chopped(1), "truncated");
    add("trailing garbage", good + "x", "1 trailing bytes");
    add("trailing garbage after compressed data", goodCompressed + "xyz", "3 trailing bytes");

    // Compressed payloads.
    add("compressed payload without size", envelope(QByteArray(2, '\0'), 0, 1), "truncated");
    // The body itself is small. Only the size it claims passes the bound, so that claim alone has
    // to be enough for a refusal.
    add("inflates past the bound",
        envelope(compressedClaiming(goodBody, LayoutStateCodec::MaxInflatedSize + 1), 0, 1), "would inflate");
    // The claimed size has to match what comes out exactly. Four bytes are too few for this body,
    // and the 1 << 20 of the next row are far too many.
    add("claims less than it inflates to", envelope(compressedClaiming(goodBody, 4), 0, 1), "corrupt");
    add("claims more than it inflates to", envelope(compressedClaiming(goodBody, 1 << 20), 0, 1), "corrupt");
    // The length is given because the literal begins with zero bytes, at which a plain C string
    // would end. The four bytes claim a size of 16.
    add("not a deflate stream", envelope(QByteArray("\0\0\0\x10", 4) + "definitely not zlib", 0, 1),
        "corrupt");
    // Random bytes hardly shrink, so here it is the deflated payload that is too large, whatever
    // it would inflate to.
    add("deflated too large to trust", envelope(qCompress(incompressible(64 * 1024)), 0, 1),
        "compressed layout state has");
    // The envelope is consistent, and the extra byte only appears after inflating.
    add("compressed body with trailing bytes", envelope(qCompress(goodBody + "x"), 0, 1), "1 trailing bytes");

    // Wrong types and hostile sizes in the body.
    add("root flag 2", envelope(RawBody().u8(2).bytes()), "docked tree flag");
    add("unknown node kind", envelope(RawBody().u8(1).u8(7).bytes()), "node kind 7");
    // Field by field: a docked tree, kind 1 for a splitter, orientation 3, one size of 5, one
    // child, the area A, no floating windows. Only the orientation is wrong.
    add("unknown orientation",
        envelope(RawBody().u8(1).u8(1).u8(3).u32(1).i32(5).u32(1).simpleArea("A").u32(0).bytes()),
        "orientation 3");
    add("closed flag 5", envelope(RawBody().u8(1).u8(0).u32(1).string("A").u8(5).string("A").u32(0).bytes()),
        "closed flag");
    add("absurd tab count", envelope(RawBody().u8(1).u8(0).u32(0xffffffff).bytes()), "more than 10000");
    // 5000 is under the bound, so the count itself passes, and the refusal has to come from the
    // missing data.
    add("tab count beyond the data", envelope(RawBody().u8(1).u8(0).u32(5000).bytes()), "truncated");
    add("absurd name length", envelope(RawBody().u8(1).u8(0).u32(1).u32(0x7fffffff).bytes()),
        "longer than 4096");
    // 1000 units are an allowed length but need 2000 bytes, and only four follow.
    add("name length beyond the data", envelope(RawBody().u8(1).u8(0).u32(1).u32(1000).i32(0).bytes()),
        "truncated");
    // The top bit is set, so this count would turn negative if it were read as a signed number and
    // slip under an upper bound.
    add("absurd floating count", envelope(RawBody().u8(0).u32(0x80000000).bytes()), "more than 10000");
    add("body ends early", envelope(goodBody.chopped(3)), "truncated");
    add("body with trailing bytes", envelope(goodBody + "x"), "1 trailing bytes");
    {
        // Far deeper than any stack should have to go: refused at the bound.
        RawBody deep;
        deep.u8(1);
        // Each level is a splitter with one size and one child and takes 14 bytes. No leaf follows
        // the last one, so a decoder that missed the depth bound would report a truncation
        // instead.
        for (int level = 0; level < 100000; ++level)
            deep.u8(1).u8(1).u32(1).i32(10).u32(1);
        add("hostile nesting", envelope(deep.bytes()), "deeper than 64");
    }
    {
        // Many small areas: each is cheap, together they pass the bound.
        RawBody wide;
        // With the bound of 10000 that the message names, 5000 areas and their 5000 tabs reach it,
        // and the splitter around them goes one over. Neither count is too large by itself.
        const int areas = LayoutStateCodec::MaxNodes / 2;
        wide.u8(1).u8(1).u8(1).u32(areas);
        for (int i = 0; i < areas; ++i)
            wide.i32(1);
        wide.u32(areas);
        // Numbered names keep the tabs distinct, so that a repeated name cannot be the reason for
        // the refusal.
        for (int i = 0; i < areas; ++i)
            wide.simpleArea(QString::number(i));
        add("too many elements", envelope(wide.u32(0).bytes()), "more than 10000");
    }

    // States that code can build but the decoder must refuse.
    addState("nesting one deeper than the bound", docked(nested(LayoutStateCodec::MaxDepth + 1)),
             "deeper than 64");
    addState("over-long name", docked(area({"*" + QString(LayoutStateCodec::MaxNameLength + 1, u'n')})),
             "longer than 4096");
    addState("empty name", docked(area({"*A", ""})), "empty name");
    // The prefixes are stripped, so both entries have the name A; being open or closed makes no
    // difference.
    addState("name twice in an area", docked(area({"*A", "-A"})), "\"A\" appears twice");
    addState("name twice across areas", docked(split(Qt::Horizontal, {area({"*A"}), area({"*A"})}, {1, 1})),
             "\"A\" appears twice");
    addState("docked name again floating",
             withFloating(docked(area({"*A"})), QRect(0, 0, 9, 9), area({"*A"})),
             "floating window 1: the dock widget \"A\" appears twice");
    addState("name twice across floating windows",
             withFloating(withFloating(LayoutState(), QRect(0, 0, 9, 9), area({"*F"})), QRect(0, 0, 9, 9),
                          area({"G", "*F"})),
             "floating window 2: the dock widget \"F\" appears twice");
    // Set by hand, because area() can only make a listed, open tab current. The next state does
    // the same with a tab that is listed but closed.
    LayoutNodeState unknownCurrent = area({"A"});
    unknownCurrent.area.currentName = "B";
    addState("current not a tab", docked(unknownCurrent), "current tab \"B\"");
    LayoutNodeState closedCurrent = area({"A", "-B"});
    closedCurrent.area.currentName = "B";
    addState("current is closed", docked(closedCurrent), "current tab \"B\"");
    addState("open tabs without current", docked(area({"A", "B"})), "no current tab");
    addState("area without tabs", docked(area({})), "docked tree: an area has no tabs");
    // A default node counts as an area without tabs, and the message has to say which window it is
    // in.
    addState("floating window without tabs",
             withFloating(LayoutState(), QRect(0, 0, 9, 9), LayoutNodeState()),
             "floating window 1: an area has no tabs");
    addState("splitter without children", docked(split(Qt::Vertical, {}, {})), "no children");
    addState("fewer sizes than children", docked(split(Qt::Vertical, {area({"*A"}), area({"*B"})}, {5})),
             "1 sizes for 2 children");
    addState("no sizes", docked(split(Qt::Vertical, {area({"*A"})}, {})), "0 sizes for 1 children");
    addState("negative splitter size", docked(split(Qt::Vertical, {area({"*A"}), area({"*B"})}, {5, -1})),
             "size -1");
    addState("absurd splitter size",
             docked(split(Qt::Vertical, {area({"*A"})}, {LayoutStateCodec::MaxSplitterSize + 1})),
             "out of range");
    addState("negative floating width", withFloating(LayoutState(), QRect(0, 0, -5, 10), area({"*F"})),
             "geometry");
    addState("absurd floating position",
             withFloating(LayoutState(), QRect(LayoutStateCodec::MaxGeometryCoordinate + 1, 0, 10, 10),
                          area({"*F"})),
             "geometry");
    // The fields are x, y, width and height. QRect keeps the right edge as x + width - 1, here
    // 2147483392 + 2147483646, which does not fit into an int. The values therefore have to be
    // checked before they become a QRect, and the row is written as raw bytes for the same reason.
    add("geometry that would overflow",
        envelope(
            RawBody().u8(0).u32(1).i32(0x7fffff00).i32(0).i32(0x7fffffff).i32(1).simpleArea("F").bytes()),
        "geometry");
}

void TestLayoutStateCodec::badInput() {
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    const InflaterWarningsMuted muted;

    QString error;
    QVERIFY(!LayoutStateCodec::decode(data, 0, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The message has to stay on one line, also when it quotes names from the data.
    QVERIFY2(!error.contains(u'\n'), qPrintable(error));
    QVERIFY(!LayoutStateCodec::decode(data, 0)); // no error pointer: still refused, no crash
}

void TestLayoutStateCodec::equalityNoticesEveryField_data() {
    QTest::addColumn<LayoutState>("changed");

    const LayoutState base = richState();
    // Each row starts from a fresh copy of the base and changes one thing, so a comparison that
    // skips this field fails in a row that names it.
    auto add = [&](const char* name, const std::function<void(LayoutState&)>& change) {
        LayoutState state = base;
        change(state);
        QTest::newRow(name) << state;
    };
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // changes would be lost. This is the area with Files and Search.
    auto firstArea = [](LayoutState& state) -> LayoutAreaState& { return state.root->children[0].area; };
    add("tab name", [&](LayoutState& s) { firstArea(s).tabs[1].name = "Replace"; });
    add("tab closed", [&](LayoutState& s) { firstArea(s).tabs[1].closed = false; });
    add("tab order", [&](LayoutState& s) { firstArea(s).tabs.swapItemsAt(0, 1); });
    // Search is closed, so this state would not decode. That does not matter here, as the states
    // are only compared and encoded.
    add("current tab", [&](LayoutState& s) { firstArea(s).currentName = "Search"; });
    add("node kind", [](LayoutState& s) { s.root->children[1] = area({"*X"}); });
    add("orientation", [](LayoutState& s) { s.root->orientation = Qt::Vertical; });
    add("sizes", [](LayoutState& s) { s.root->sizes[1] += 1; });
    add("children", [](LayoutState& s) { s.root->children.pop_back(); });
    add("no docked tree", [](LayoutState& s) { s.root.reset(); });
    add("floating geometry", [](LayoutState& s) { s.floatingWindows[0].geometry.translate(1, 0); });
    add("floating tree", [](LayoutState& s) { s.floatingWindows[1].root.sizes = {200, 1}; });
    add("floating order", [](LayoutState& s) { s.floatingWindows.swapItemsAt(0, 1); });
}

void TestLayoutStateCodec::equalityNoticesEveryField() {
    QFETCH(LayoutState, changed);
    // Both operators are checked, as they must not disagree. The bytes have to differ too, or the
    // changed field would be lost on saving.
    QVERIFY(changed != richState());
    QVERIFY(!(changed == richState()));
    QVERIFY(LayoutStateCodec::encode(changed, 0, false) != LayoutStateCodec::encode(richState(), 0, false));
}

void TestLayoutStateCodec::dockWidgetNamesDockedFirstInTreeOrder() {
    LayoutState state = richState();
    // Fields that an area does not use do not make it differ.
    state.root->children[0].sizes = {1, 2};
    QVERIFY(state == richState());
    // Closed dock widgets are listed too. Floating windows follow the docked tree in their own
    // order, each walked from its first child to its last.
    QCOMPARE(state.dockWidgetNames(), QStringList({"Files", "Search", "Editor 1", "Editor 2", "Output",
                                                   "Help", "Log", "Watch", "Locals"}));
}

void TestLayoutStateCodec::compressedLargeStateIsStoredPlain() {
    // Names that deflate badly: a state whose deflated form the decoder could
    // not bound is stored plain, and still reads back.
    const QByteArray noise = incompressible(20000).toBase64();
    QStringList tabs;
    // The number in front keeps the names distinct and makes sure that none begins with a minus or
    // a star, which area() would strip.
    for (int i = 0; i < 260; ++i)
        tabs.append(QString::number(i) + QString::fromLatin1(noise.mid(i * 100, 100)));
    // Without a current tab the decoder would refuse the state, since its tabs are open.
    tabs[0].prepend(u'*');
    const LayoutState state = docked(area(tabs));

    const QByteArray bytes = LayoutStateCodec::encode(state, 0, true);
    // The flag is 0 although compression was asked for: the encoder fell back to the plain form.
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
    // Here the payload size in the envelope stays that of the whole, so from offset 15 on it
    // promises more bytes than there are. Cut 0 is the empty input.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        QString error;
        QVERIFY2(!LayoutStateCodec::decode(whole.left(cut), 0, &error), qPrintable(QString::number(cut)));
        QVERIFY(!error.isEmpty());
    }
    // Here the envelope is built anew around each cut and its size is right, so the inflater or
    // the reading of the body has to notice the missing end.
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
    // The rounds take the four seeds in turn, 5000 rounds each, with one to four changes per
    // round.
    for (int round = 0; round < 20000; ++round) {
        QByteArray data = seeds.at(round % seeds.size());
        const int mutations = 1 + generator.bounded(4);
        for (int m = 0; m < mutations; ++m) {
            // The position is drawn anew from the current length, as earlier changes in the same
            // round may have made the data longer or shorter.
            const qsizetype at = generator.bounded(int(data.size()));
            switch (generator.bounded(5)) {
            case 0:
                data[at] = char(data.at(at) ^ (1 << generator.bounded(8)));
                break;
            case 1:
                data[at] = char(generator.bounded(256));
                break;
            case 2:
                // The extreme values turn counts, sizes and flags into very large or zero ones
                // more often than random bytes would.
                data[at] = generator.bounded(2) ? '\xff' : '\0';
                break;
            case 3:
                // Inserting or removing bytes shifts all that follows, so later fields are read
                // from the wrong places.
                data.insert(at, char(generator.bounded(256)));
                break;
            case 4:
                data.remove(at, 1 + generator.bounded(8));
                break;
            }
            // A position cannot be drawn from empty data, so the round stops changing it and
            // decodes it as it is.
            if (data.isEmpty())
                break;
        }
        QString error;
        const std::optional<LayoutState> decoded = LayoutStateCodec::decode(data, 0, &error);
        if (!decoded) {
            // Refusing is a fine outcome, but it has to come with a reason.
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

// The codec is used with QtCore types alone, so a QCoreApplication is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestLayoutStateCodec)
#include "tst_layoutstatecodec.moc"
