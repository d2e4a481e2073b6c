/*
 * Turns a layout state into bytes and back. Encoding runs the same writing code twice, first over
 * a counter and then over a buffer of the counted size, and deflates the body on request. Decoding
 * goes through three stages that each can refuse with a reason: the envelope is checked and the
 * body inflated, the body is read into a state under bounds on counts, depth and lengths, and the
 * finished state is checked for meaning. The writer and the reader must name the same fields in
 * the same order, under the same version conditions.
 */
#include "LayoutStateCodec.h"

#include "model/LayoutBounds_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QSet>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>

// Layout of the bytes (big-endian):
//   "MVXL", quint16 format version, qint32 caller's version,
//   quint8 compressed, quint32 payload size, payload.
// The payload is the body, or qCompress() of it. The body:
//   quint8 has docked tree, [node], quint32 floating count,
//   per floating window: qint32 x, y, width, height, node.
//   From format version 2 on, then: quint32 side-bar tab count, per tab:
//   quint8 location (0 left, 1 right, 2 top, 3 bottom), string name,
//   quint8 closed, qint32 panel size.
//   From format version 3 on, then: string central dock widget name.
//   node: quint8 kind (0 area, 1 splitter), then
//     area: quint32 tab count, per tab: string name, quint8 closed;
//           string current name
//     splitter: quint8 orientation (1 horizontal, 2 vertical),
//               quint32 size count, qint32 sizes, quint32 child count, nodes
//   string: quint32 UTF-16 unit count, quint16 units.

namespace mvx {

namespace {

// Why a state is refused is told to users, in their language.
struct CodecText {
    Q_DECLARE_TR_FUNCTIONS(mvx::LayoutStateCodec)
};

constexpr char Marker[] = {'M', 'V', 'X', 'L'};
// Four bytes: the array is initialised from single characters, so no terminating zero is counted
// or written.
constexpr int MarkerSize = int(sizeof(Marker));
// Fixed, so that the encoding does not shift with the Qt version the program is built against.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// qCompress() puts the inflated size in front of the deflate stream.
constexpr qsizetype InflatedSizeHeaderSize = 4;
// The most a deflate stream can expand: 258 bytes from two bits. qUncompress()
// grows its buffer past the size header as far as the stream goes, so only a
// bound on the deflated size bounds the memory it takes.
constexpr qsizetype MaxDeflateRatio = 1032;
// The division rounds down, so a stream of this size, expanded at the full ratio, still stays
// within MaxInflatedSize.
constexpr qsizetype MaxDeflatedSize = LayoutStateCodec::MaxInflatedSize / MaxDeflateRatio;

// The public bounds are the model's, named for applications.
static_assert(LayoutStateCodec::MaxDepth == model::bounds::MaxDepth);
static_assert(LayoutStateCodec::MaxNodes == model::bounds::MaxNodes);
static_assert(LayoutStateCodec::MaxNameLength == model::bounds::MaxNameLength);
static_assert(LayoutStateCodec::MaxSplitterSize == model::bounds::MaxSplitterSize);
static_assert(LayoutStateCodec::MaxGeometryCoordinate == model::bounds::MaxGeometryCoordinate);

// These values are part of the saved bytes; renumbering them would make existing states unreadable
// or read as something else.
enum NodeTag : quint8 { AreaTag = 0, SplitterTag = 1 };
enum OrientationTag : quint8 { HorizontalTag = 1, VerticalTag = 2 };

void prepare(QDataStream& stream) {
    stream.setVersion(StreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
}

QString truncatedReason() {
    return CodecText::tr("the layout state is truncated");
}

// Used on both sides: encode() falls back to plain bytes where this fails, and inflate() refuses
// such data, so the two must share one bound. The size header is not part of the deflate stream
// and is taken off first.
bool fitsDeflateBound(const QByteArray& deflated) {
    return deflated.size() - InflatedSizeHeaderSize <= MaxDeflatedSize;
}

// Counts the bytes that a write takes, so that the buffer is sized once.
class ByteCounter {
public:
    // The methods have the names and parameters of ByteWriter's, so that BodyWriter and
    // writeEnvelope() can run over either. Each must count just what its counterpart writes.
    void u8(quint8) { m_size += 1; }
    void u16(quint16) { m_size += 2; }
    void u32(quint32) { m_size += 4; }
    void raw(const char*, qsizetype size) { m_size += size; }
    void units(const QString& text) { m_size += 2 * text.size(); }
    qsizetype size() const { return m_size; }

private:
    qsizetype m_size = 0;
};

// Writes big-endian, as the format has it, into a buffer sized beforehand.
class ByteWriter {
public:
    // The buffer must hold as many bytes as a ByteCounter counted for the same calls; the writer
    // itself does not look for the end.
    explicit ByteWriter(char* at) : m_at(at) {}
    void u8(quint8 value) { *m_at++ = char(value); }
    void u16(quint16 value) { put(value); }
    void u32(quint32 value) { put(value); }
    void raw(const char* data, qsizetype size) {
        std::memcpy(m_at, data, size_t(size));
        m_at += size;
    }
    void units(const QString& text) {
        for (QChar unit : text)
            put(quint16(unit.unicode()));
    }
    const char* end() const { return m_at; }

private:
    template <typename T> void put(T value) {
        // Converts whatever the byte order of the host, and writes to an address that need not be
        // aligned for T.
        qToBigEndian(value, m_at);
        m_at += sizeof(T);
    }
    char* m_at;
};

// Writes the body through either byte sink. Since counting and writing share this one code path, a
// field added here is sized correctly without further work, but BodyReader has to read it at the
// same place.
template <typename Bytes> class BodyWriter {
public:
    explicit BodyWriter(Bytes& bytes) : m_bytes(bytes) {}

    void write(const LayoutState& state, quint16 formatVersion) {
        m_bytes.u8(quint8(state.root.has_value()));
        if (state.root)
            writeNode(*state.root);
        m_bytes.u32(quint32(state.floatingWindows.size()));
        for (const LayoutFloatingState& floating : state.floatingWindows) {
            const QRect& g = floating.geometry;
            for (int coordinate : {g.x(), g.y(), g.width(), g.height()})
                i32(coordinate);
            writeNode(floating.root);
        }
        // The oldest format ends after the floating windows, and a reader of that version would
        // take anything more as trailing bytes.
        if (formatVersion < LayoutStateCodec::FormatVersion)
            return;
        // The count is written even when it is zero: a state with a central name but no side-bar
        // tabs still needs it, because the name follows it.
        m_bytes.u32(quint32(state.sideTabs.size()));
        for (const LayoutSideTabState& tab : state.sideTabs) {
            m_bytes.u8(quint8(tab.location));
            writeString(tab.name);
            m_bytes.u8(quint8(tab.closed));
            i32(tab.size);
        }
        if (formatVersion >= LayoutStateCodec::CentralFormatVersion)
            writeString(state.centralName);
    }

private:
    // The cast keeps the bit pattern, so -1 goes out as four bytes of 0xFF and is read back as -1
    // through a qint32.
    void i32(qint32 value) { m_bytes.u32(quint32(value)); }

    // Writes the tag before the content, parent before children, so the reader knows what follows
    // without looking ahead.
    void writeNode(const LayoutNodeState& node) {
        if (node.isArea()) {
            m_bytes.u8(quint8(AreaTag));
            writeArea(node.area);
            return;
        }
        m_bytes.u8(quint8(SplitterTag));
        m_bytes.u8(quint8(node.orientation == Qt::Horizontal ? HorizontalTag : VerticalTag));
        // Sizes and children carry separate counts, though a valid splitter has as many of one as
        // of the other; the validator compares them after reading.
        m_bytes.u32(quint32(node.sizes.size()));
        for (int size : node.sizes)
            i32(size);
        m_bytes.u32(quint32(node.children.size()));
        for (const LayoutNodeState& child : node.children)
            writeNode(child);
    }

    void writeArea(const LayoutAreaState& area) {
        m_bytes.u32(quint32(area.tabs.size()));
        for (const LayoutTabState& tab : area.tabs) {
            writeString(tab.name);
            m_bytes.u8(quint8(tab.closed));
        }
        writeString(area.currentName);
    }

    void writeString(const QString& text) {
        // The length counts UTF-16 units, not bytes: "ab" takes four bytes for the length and four
        // for the text.
        m_bytes.u32(quint32(text.size()));
        m_bytes.units(text);
    }

    Bytes& m_bytes;
};

// The envelope has a fixed size of 4 + 2 + 4 + 1 + 4 = 15 bytes. The payload size is that of the
// bytes that follow, deflated or not.
template <typename Bytes>
void writeEnvelope(Bytes& bytes, quint16 formatVersion, int userVersion, bool deflated,
                   qsizetype payloadSize) {
    bytes.raw(Marker, MarkerSize);
    bytes.u16(formatVersion);
    bytes.u32(quint32(qint32(userVersion)));
    bytes.u8(quint8(deflated));
    bytes.u32(quint32(payloadSize));
}

// The envelope and the payload in one buffer of the size they take.
template <typename WritePayload>
QByteArray enveloped(quint16 formatVersion, int userVersion, bool deflated, qsizetype payloadSize,
                     const WritePayload& writePayload) {
    ByteCounter envelope;
    writeEnvelope(envelope, formatVersion, userVersion, deflated, payloadSize);
    QByteArray data(envelope.size() + payloadSize, Qt::Uninitialized);
    ByteWriter writer(data.data());
    writeEnvelope(writer, formatVersion, userVersion, deflated, payloadSize);
    writePayload(writer);
    // The payload callback must write exactly payloadSize bytes; a shorter or longer write means
    // that counting and writing went different ways.
    Q_ASSERT(writer.end() == data.constData() + data.size());
    return data;
}

// Reads the body into a state, checking what the bytes themselves can get
// wrong: truncation, unknown tags, and the bounds that keep memory and
// recursion small. What the values mean is StateValidator's matter.
class BodyReader {
public:
    BodyReader(const QByteArray& body, quint16 formatVersion) : m_stream(body), m_formatVersion(formatVersion) {
        prepare(m_stream);
    }

    // The reason is set only on failure, and a partly read state is dropped rather than returned.
    std::optional<LayoutState> read(QString& reason) {
        LayoutState state;
        if (!readState(state)) {
            reason = m_reason;
            return std::nullopt;
        }
        return state;
    }

private:
    bool readState(LayoutState& state) {
        bool hasRoot = false;
        if (!readFlag(hasRoot, "docked tree"))
            return false;
        // The root is created first and filled in place. It is level 1 of the tree, and so is the
        // root of each floating window.
        if (hasRoot && !readNode(state.root.emplace(), 1))
            return false;
        quint32 floatingCount = 0;
        if (!readCount(floatingCount))
            return false;
        for (quint32 i = 0; i < floatingCount; ++i) {
            state.floatingWindows.append(LayoutFloatingState());
            // The window counts as one element and its nodes and tabs count on their own: a window
            // with a single area of two tabs takes 1 + 1 + 2 = 4.
            if (!countElement() || !readFloating(state.floatingWindows.last()))
                return false;
        }
        // These version conditions mirror those of BodyWriter::write(); for an older format the
        // members keep their defaults and no bytes are expected.
        if (m_formatVersion >= LayoutStateCodec::FormatVersion && !readSideTabs(state.sideTabs))
            return false;
        if (m_formatVersion >= LayoutStateCodec::CentralFormatVersion && !readString(state.centralName))
            return false;
        // Leftover bytes mean that the body is not what its format version says, so it is refused
        // rather than partly used.
        if (!m_stream.atEnd())
            return fail(CodecText::tr("the layout state has %1 trailing bytes")
                            .arg(m_stream.device()->bytesAvailable()));
        return true;
    }

    bool readFloating(LayoutFloatingState& floating) {
        qint32 x = 0, y = 0, width = 0, height = 0;
        if (!readValue(x) || !readValue(y) || !readValue(width) || !readValue(height))
            return false;
        // Where a window stood is no reason to refuse: it is put back on a
        // screen when restored. A size must make sense.
        if (!isExtent(width) || !isExtent(height))
            return fail(CodecText::tr("a floating window's geometry %1,%2 %3x%4 is out of range")
                            .arg(x)
                            .arg(y)
                            .arg(width)
                            .arg(height));
        // Far off is brought within bounds first: a rectangle's right edge
        // must not overflow, and a screen is found for it on restore.
        const auto bounded = [](qint32 value) {
            return qBound(-model::bounds::MaxGeometryCoordinate, value, model::bounds::MaxGeometryCoordinate);
        };
        floating.geometry = QRect(bounded(x), bounded(y), width, height);
        return readNode(floating.root, 1);
    }

    bool readSideTabs(QList<LayoutSideTabState>& tabs) {
        quint32 count = 0;
        if (!readCount(count))
            return false;
        for (quint32 i = 0; i < count; ++i) {
            LayoutSideTabState tab;
            quint8 location = 0;
            qint32 size = 0;
            if (!countElement() || !readValue(location) || !readString(tab.name) ||
                !readFlag(tab.closed, "closed") || !readValue(size))
                return false;
            // The byte is compared before it becomes an enum value: 3 is the last side bar, so 4
            // is refused and no tab with an unknown location is built.
            if (location > quint8(SideBarLocation::Bottom))
                return fail(CodecText::tr("unknown side bar %1").arg(location));
            if (size < 0 || size > model::bounds::MaxSplitterSize)
                return fail(CodecText::tr("the side-bar panel size %1 is out of range").arg(size));
            tab.location = SideBarLocation(location);
            tab.size = size;
            tabs.append(tab);
        }
        return true;
    }

    bool readNode(LayoutNodeState& node, int depth) {
        // Checked before anything of the node is read, so the depth of the recursion is bounded
        // however the bytes are made up. A splitter passes depth + 1 to its children.
        if (depth > model::bounds::MaxDepth)
            return fail(CodecText::tr("the splitter tree is nested deeper than %1 levels")
                            .arg(model::bounds::MaxDepth));
        quint8 tag = 0;
        if (!countElement() || !readValue(tag))
            return false;
        switch (tag) {
        case AreaTag:
            node.kind = LayoutNodeState::Kind::Area;
            return readArea(node.area);
        case SplitterTag:
            node.kind = LayoutNodeState::Kind::Splitter;
            return readSplitter(node, depth);
        default:
            return fail(CodecText::tr("unknown node kind %1").arg(tag));
        }
    }

    bool readArea(LayoutAreaState& area) {
        quint32 tabCount = 0;
        if (!readCount(tabCount))
            return false;
        for (quint32 i = 0; i < tabCount; ++i) {
            // A new tab for each round, appended only once both its name and its flag were read.
            LayoutTabState tab;
            if (!countElement() || !readString(tab.name) || !readFlag(tab.closed, "closed"))
                return false;
            area.tabs.append(tab);
        }
        return readString(area.currentName);
    }

    bool readSplitter(LayoutNodeState& node, int depth) {
        quint8 orientation = 0;
        if (!readValue(orientation))
            return false;
        if (orientation != HorizontalTag && orientation != VerticalTag)
            return fail(CodecText::tr("unknown splitter orientation %1").arg(orientation));
        node.orientation = orientation == HorizontalTag ? Qt::Horizontal : Qt::Vertical;
        quint32 sizeCount = 0;
        if (!readCount(sizeCount))
            return false;
        // Sizes are taken as they come. Their range, and whether there is one for each child, is
        // for StateValidator to decide.
        for (quint32 i = 0; i < sizeCount; ++i) {
            qint32 size = 0;
            if (!readValue(size))
                return false;
            node.sizes.append(size);
        }
        quint32 childCount = 0;
        if (!readCount(childCount))
            return false;
        for (quint32 i = 0; i < childCount; ++i) {
            // The child is added first and then read in place, which saves copying a whole subtree
            // into the vector.
            node.children.emplace_back();
            if (!readNode(node.children.back(), depth + 1))
                return false;
        }
        return true;
    }

    bool readString(QString& text) {
        quint32 length = 0;
        if (!readValue(length))
            return false;
        if (length > quint32(model::bounds::MaxNameLength))
            return fail(
                CodecText::tr("a name is longer than %1 characters").arg(model::bounds::MaxNameLength));
        // Compared before the text is resized, so a false length costs no memory. With 12 bytes
        // left, a length of 10 needs 20 and is refused; the 64-bit product cannot overflow.
        if (qint64(length) * 2 > m_stream.device()->bytesAvailable())
            return fail(truncatedReason());
        text.resize(qsizetype(length));
        for (QChar& unit : text) {
            quint16 value = 0;
            if (!readValue(value))
                return false;
            unit = QChar(value);
        }
        return true;
    }

    bool readFlag(bool& flag, const char* what) {
        quint8 value = 0;
        if (!readValue(value))
            return false;
        // Only 0 and 1 are written for a flag, so a 2 shows that the bytes are damaged or out of
        // step, and it is not taken as true.
        if (value > 1)
            return fail(CodecText::tr("the %1 flag has the value %2").arg(QLatin1String(what)).arg(value));
        flag = value == 1;
        return true;
    }

    // Every counted item takes at least one byte, so a count beyond the
    // bytes left is truncation, found before any loop runs.
    bool readCount(quint32& count) {
        if (!readValue(count))
            return false;
        // This bounds a single list; countElement() bounds the sum over the whole body.
        if (count > quint32(model::bounds::MaxNodes))
            return fail(tooManyElementsReason());
        if (qint64(count) > m_stream.device()->bytesAvailable())
            return fail(truncatedReason());
        return true;
    }

    template <typename T> bool readValue(T& value) {
        // The stream keeps its error status after a short read, so later reads fail as well. A bad
        // status yields the truncation reason and false in one expression.
        m_stream >> value;
        return m_stream.status() == QDataStream::Ok || fail(truncatedReason());
    }

    // Runs over the whole body, across docked tree, floating windows and side bars, so many short
    // lists cannot add up to more than MaxNodes.
    bool countElement() { return ++m_elements <= model::bounds::MaxNodes || fail(tooManyElementsReason()); }

    static QString tooManyElementsReason() {
        return CodecText::tr("the layout state has more than %1 areas, splitters, tabs and floating windows")
            .arg(model::bounds::MaxNodes);
    }

    static bool isExtent(qint32 value) { return value >= 0 && value <= model::bounds::MaxGeometryCoordinate; }

    // Returns false so that a check can record its reason and leave in a single return statement.
    bool fail(const QString& reason) {
        m_reason = reason;
        return false;
    }

    QDataStream m_stream;
    quint16 m_formatVersion;
    int m_elements = 0;
    QString m_reason;
};

// Checks what a well-formed state must mean to be applied: named, unique
// dock widgets, a current tab that is open, splitters with a size per child.
class StateValidator {
public:
    // Stops at the first problem found. One validator serves one state, because the names it has
    // seen pile up in m_names across the docked tree, the floating windows and the side bars; that
    // is how a dock widget placed in two of them is noticed.
    bool validate(const LayoutState& state, QString& reason) {
        m_where = CodecText::tr("docked tree");
        bool valid = !state.root || checkNode(*state.root);
        for (int i = 0; valid && i < state.floatingWindows.size(); ++i) {
            m_where = CodecText::tr("floating window %1").arg(i + 1);
            valid = checkNode(state.floatingWindows.at(i).root);
        }
        // Moving on to the next place after a failure does no harm: fail() has already put the
        // former place into the reason.
        m_where = CodecText::tr("side bars");
        for (int i = 0; valid && i < state.sideTabs.size(); ++i)
            valid = checkName(state.sideTabs.at(i).name);
        m_where = CodecText::tr("central area");
        // An empty central name means that there is none. Otherwise it must be open in the docked
        // tree; a tab in a floating window, a side bar or a closed tab does not count.
        if (valid && !state.centralName.isEmpty() && !isOpenTab(state.root, state.centralName))
            valid = fail(CodecText::tr("the central dock widget \"%1\" is no open tab of the docked tree")
                             .arg(state.centralName));
        reason = m_reason;
        return valid;
    }

private:
    static bool isOpenTab(const std::optional<LayoutNodeState>& root, const QString& name) {
        if (!root)
            return false;
        // Held in a std::function because the lambda calls itself for the children and needs a
        // name to do so.
        std::function<bool(const LayoutNodeState&)> holds = [&](const LayoutNodeState& node) {
            if (node.isArea())
                return std::any_of(node.area.tabs.cbegin(), node.area.tabs.cend(),
                                   [&](const LayoutTabState& tab) { return tab.name == name && !tab.closed; });
            return std::any_of(node.children.cbegin(), node.children.cend(), holds);
        };
        return holds(*root);
    }

    // Needs no depth limit of its own, as BodyReader has already refused trees that are too deep.
    bool checkNode(const LayoutNodeState& node) {
        return node.isArea() ? checkArea(node.area) : checkSplitter(node);
    }

    bool checkSplitter(const LayoutNodeState& splitter) {
        if (splitter.children.empty())
            return fail(CodecText::tr("a splitter has no children"));
        // Sizes and children belong together by index, so two sizes for three children would leave
        // one without a size.
        if (size_t(splitter.sizes.size()) != splitter.children.size())
            return fail(CodecText::tr("a splitter has %1 sizes for %2 children")
                            .arg(splitter.sizes.size())
                            .arg(splitter.children.size()));
        for (int size : splitter.sizes) {
            if (size < 0 || size > model::bounds::MaxSplitterSize)
                return fail(CodecText::tr("the splitter size %1 is out of range").arg(size));
        }
        for (const LayoutNodeState& child : splitter.children) {
            if (!checkNode(child))
                return false;
        }
        return true;
    }

    bool checkArea(const LayoutAreaState& area) {
        if (area.tabs.isEmpty())
            return fail(CodecText::tr("an area has no tabs"));
        bool hasOpenTab = false;
        bool currentIsOpen = false;
        for (const LayoutTabState& tab : area.tabs) {
            if (!checkName(tab.name))
                return false;
            hasOpenTab = hasOpenTab || !tab.closed;
            // The current tab must be open and in this area. With a closed and b open, b is
            // accepted as current and a is refused. If all tabs are closed, the current name has
            // to be empty.
            currentIsOpen = currentIsOpen || (!tab.closed && tab.name == area.currentName);
        }
        if (!area.currentName.isEmpty() && !currentIsOpen)
            return fail(CodecText::tr("the current tab \"%1\" is not an open tab of its area")
                            .arg(area.currentName));
        if (area.currentName.isEmpty() && hasOpenTab)
            return fail(CodecText::tr("an area with open tabs has no current tab"));
        return true;
    }

    bool checkName(const QString& name) {
        if (name.isEmpty())
            return fail(CodecText::tr("a dock widget has an empty name"));
        if (m_names.contains(name))
            return fail(CodecText::tr("the dock widget \"%1\" appears twice").arg(name));
        m_names.insert(name);
        return true;
    }

    bool fail(const QString& reason) {
        // Puts the place in front, as in "floating window 2: an area has no tabs"; windows are
        // numbered from 1 for the reader of the message.
        m_reason = m_where + QStringLiteral(": ") + reason;
        return false;
    }

    QSet<QString> m_names;
    QString m_where;
    QString m_reason;
};

// qCompress() data says how large it inflates to, but qUncompress() does not
// hold it to that; both the claim and the deflated size are bounded first.
std::optional<QByteArray> inflate(const QByteArray& payload, QString& reason) {
    // The claimed size is read from the first four bytes, so they must be there.
    if (payload.size() < InflatedSizeHeaderSize) {
        reason = truncatedReason();
        return std::nullopt;
    }
    QDataStream stream(payload);
    prepare(stream);
    quint32 inflatedSize = 0;
    stream >> inflatedSize;
    if (qint64(inflatedSize) > qint64(LayoutStateCodec::MaxInflatedSize)) {
        reason = CodecText::tr("the compressed layout state would inflate to %1 bytes, more than %2")
                     .arg(inflatedSize)
                     .arg(LayoutStateCodec::MaxInflatedSize);
        return std::nullopt;
    }
    if (!fitsDeflateBound(payload)) {
        reason = CodecText::tr("the compressed layout state has %1 bytes, more than %2")
                     .arg(payload.size() - InflatedSizeHeaderSize)
                     .arg(MaxDeflatedSize);
        return std::nullopt;
    }
    const QByteArray body = qUncompress(payload);
    // qUncompress() returns an empty array for data it cannot inflate, which this comparison
    // catches too. A claim of 0 bytes with an empty result passes here, and the empty body is then
    // refused as truncated when it is read.
    if (body.size() != qsizetype(inflatedSize)) {
        reason = CodecText::tr("the compressed layout state is corrupt");
        return std::nullopt;
    }
    return body;
}

// Checks the envelope and returns the body, inflated when it was deflated.
std::optional<QByteArray> readBody(const QByteArray& data, int userVersion, quint16& formatVersion,
                                   QString& reason) {
    if (data.isEmpty()) {
        reason = CodecText::tr("the layout state is empty");
        return std::nullopt;
    }
    // Compares only as many bytes as there are, so data cut off inside the marker, such as "MV",
    // is reported below as truncated and not as something foreign.
    if (QByteArray::fromRawData(Marker, MarkerSize).left(data.size()) != data.left(MarkerSize)) {
        reason = CodecText::tr("the data is not a layout state (wrong marker)");
        return std::nullopt;
    }
    QDataStream stream(data);
    prepare(stream);
    stream.skipRawData(MarkerSize);
    qint32 savedUserVersion = 0;
    quint8 compressed = 0;
    quint32 payloadSize = 0;
    stream >> formatVersion >> savedUserVersion >> compressed >> payloadSize;
    // One check covers all four reads, since the stream keeps the first error.
    if (stream.status() != QDataStream::Ok) {
        reason = truncatedReason();
        return std::nullopt;
    }
    if (formatVersion < LayoutStateCodec::FirstFormatVersion ||
        formatVersion > LayoutStateCodec::CentralFormatVersion) {
        reason = CodecText::tr("the layout format version %1 is not supported (expected at most %2)")
                     .arg(formatVersion)
                     .arg(LayoutStateCodec::CentralFormatVersion);
        return std::nullopt;
    }
    // The caller's version has to match exactly; an older state is refused just as a newer one is.
    if (savedUserVersion != userVersion) {
        reason = CodecText::tr("the layout state has version %1, expected %2")
                     .arg(savedUserVersion)
                     .arg(userVersion);
        return std::nullopt;
    }
    if (compressed > 1) {
        reason = CodecText::tr("the compressed flag has the value %1").arg(compressed);
        return std::nullopt;
    }
    const qint64 available = stream.device()->bytesAvailable();
    // The payload must fill the rest of the data exactly, so both missing and surplus bytes are
    // refused before anything is inflated.
    if (available != qint64(payloadSize)) {
        reason = available < qint64(payloadSize) ? truncatedReason()
                                                 : CodecText::tr("the layout state has %1 trailing bytes")
                                                       .arg(available - qint64(payloadSize));
        return std::nullopt;
    }
    // The bytes left were found equal to payloadSize, so the last payloadSize bytes are the
    // payload, without the envelope.
    const QByteArray payload = data.right(qsizetype(payloadSize));
    if (compressed)
        return inflate(payload, reason);
    return payload;
}

} // namespace

QByteArray LayoutStateCodec::encode(const LayoutState& state, int userVersion, bool compressed) {
    // Picks the oldest format that can hold the state, so that a layout with neither side-bar tabs
    // nor a central name stays readable where only the first format is known. A central name needs
    // the newest one even without side-bar tabs.
    const quint16 formatVersion = !state.centralName.isEmpty() ? CentralFormatVersion
                                  : state.sideTabs.isEmpty()   ? FirstFormatVersion
                                                               : FormatVersion;
    ByteCounter body;
    BodyWriter<ByteCounter>(body).write(state, formatVersion);
    const auto writeBody = [&](ByteWriter& writer) { BodyWriter<ByteWriter>(writer).write(state, formatVersion); };
    // Without compression the body goes straight into the final buffer behind the envelope, with
    // no copy in between.
    if (!compressed)
        return enveloped(formatVersion, userVersion, false, body.size(), writeBody);
    QByteArray plain(body.size(), Qt::Uninitialized);
    ByteWriter writer(plain.data());
    writeBody(writer);
    const QByteArray packed = qCompress(plain);
    // A body whose deflated form exceeds the bound is stored plain, with the flag at 0, even
    // though compression was asked for; decode() would refuse the deflated form.
    const bool deflated = fitsDeflateBound(packed);
    const QByteArray& payload = deflated ? packed : plain;
    return enveloped(formatVersion, userVersion, deflated, payload.size(), [&](ByteWriter& out) {
        out.raw(payload.constData(), payload.size());
    });
}

std::optional<LayoutState> LayoutStateCodec::decode(const QByteArray& data, int userVersion, QString* error) {
    QString reason;
    std::optional<LayoutState> state;
    quint16 formatVersion = 0;
    // The format version comes out of the envelope and decides which fields BodyReader expects, so
    // the envelope has to be read first.
    if (const std::optional<QByteArray> body = readBody(data, userVersion, formatVersion, reason)) {
        state = BodyReader(*body, formatVersion).read(reason);
        // A state that reads well but breaks a rule is dropped, so a caller gets either a valid
        // state or none.
        if (state && !StateValidator().validate(*state, reason))
            state.reset();
    }
    // The caller's string is written only on failure, and error may be null when the reason is not
    // wanted.
    if (!state && error)
        *error = reason;
    return state;
}

} // namespace mvx
