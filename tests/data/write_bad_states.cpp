// Writes the corpus of malformed and hostile layout states, one file each,
// and its index: file name, what restoreState must do with it, and the words
// its refusal must contain (or, for a known open fault, what is wrong).
//   write_bad_states <folder>
// The committed files are the truth; this only makes them again on purpose.
#include "LayoutStateSamples.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <cstdio>

using namespace LayoutStateSamples;
using mvx::LayoutNodeState;
using mvx::LayoutState;
using mvx::LayoutStateCodec;

namespace {

// One row of the corpus. The file name has no suffix here, since main appends ".state". File,
// outcome and words become tab-separated columns of the index, so none of them may hold a tab or a
// line break. Words stay empty for an accepted state.
struct Case {
    QString file;
    QByteArray data;
    QString outcome; // "refused", "accepted", or "open" (to be accepted once a known fault is mended)
    QString words;
};

// Encodes without compression, so that a cut or an added byte hits a field at a known offset. The
// cases of meaning count on encode writing a state as it is given, broken rules included.
QByteArray plain(const LayoutState& state, int userVersion = 0) {
    return LayoutStateCodec::encode(state, userVersion, false);
}

// Deflated bytes that claim a size of their own choosing.
QByteArray compressedClaiming(const QByteArray& body, quint32 claimedSize) {
    // qCompress puts the inflated size in front of the deflated bytes, as four bytes with the
    // highest first.
    QByteArray packed = qCompress(body);
    // QDataStream writes big-endian by default and starts at offset 0, so this replaces just those
    // four bytes. ReadWrite without Truncate keeps the deflated stream behind them.
    QDataStream(&packed, QIODevice::ReadWrite) << claimedSize;
    return packed;
}

// H([n0] V([n1] H([n2] ...))): every level splits the other way.
LayoutNodeState alternatingSplits(int splits) {
    // Built from the inside out: the innermost area carries the highest number. With splits = 2
    // the node starts as [n2], level 1 makes V([n1] [n2]) and level 0 makes H([n0] V([n1] [n2])).
    LayoutNodeState node = area({"*n" + QString::number(splits)});
    // Counting down to 0 makes the root horizontal and gives exactly as many splitters as asked.
    // The nesting depth is one more, because the innermost area counts too: 70 splits are 71 deep.
    for (int level = splits - 1; level >= 0; --level)
        node = split(level % 2 ? Qt::Vertical : Qt::Horizontal, {area({"*n" + QString::number(level)}), node},
                     {100, 100});
    return node;
}

// Faults in the envelope, whose fields are the marker (4 bytes), format version (2), caller's
// version (4), compressed flag (1) and payload size (4), 15 bytes in all. So left(12) ends inside
// the size, which starts at offset 11, and replace(11, 4) overwrites exactly that size. The nine
// bytes of "text" are shorter than a header, yet must be refused for their marker, so the marker
// has to be looked at before the length.
QList<Case> envelopeCases() {
    // A complete valid state; the cases made from it cut its end or append to it, so that nothing
    // else is wrong with them.
    const QByteArray good = plain(richState());
    const QByteArray goodCompressed = LayoutStateCodec::encode(richState(), 0, true);
    // The body alone, to go behind an envelope with one wrong field. Envelope() stamps the first
    // format version unless told otherwise, so this body must end where that format ends.
    const QByteArray goodBody = bodyOf(richState());
    return {
        {"empty", {}, "refused", "empty"},
        {"wrong-marker", envelope(goodBody, 0, 0, 1, "MVXX"), "refused", "wrong marker"},
        {"text", "<layout/>", "refused", "wrong marker"},
        {"garbage", QByteArray(300, '\x7f'), "refused", "wrong marker"},
        {"marker-only", "MVXL", "refused", "truncated"},
        {"truncated-header", good.left(12), "refused", "truncated"},
        {"other-format-version", envelope(goodBody, 0, 0, 4), "refused", "format version 4"},
        {"other-caller-version", plain(richState(), 3), "refused", "version 3, expected 0"},
        {"negative-caller-version", plain(richState(), -1), "refused", "version -1, expected 0"},
        {"compressed-flag-2", envelope(goodBody, 0, 2), "refused", "compressed flag"},
        {"payload-cut-short", good.chopped(1), "refused", "truncated"},
        {"payload-cut-at-two-thirds", good.left(good.size() * 2 / 3), "refused", "truncated"},
        {"payload-size-absurd", envelope(goodBody).replace(11, 4, "\xff\xff\xff\xff"), "refused", "truncated"},
        {"trailing-garbage", good + "x", "refused", "1 trailing bytes"},
        {"trailing-garbage-after-compressed", goodCompressed + "xyz", "refused", "3 trailing bytes"},
    };
}

// Faults in compressed payloads, which begin with qCompress's four-byte size. Claims of 4 and of 1
// << 20 bytes must lie within the inflation bound, or they would be refused for their size and not
// as corrupt. The plain body marked as compressed begins with the bytes 1, 1, 1, 0 (tree flag,
// splitter, horizontal, high byte of the size count), which read as a claim of 16843008 bytes. The
// last three cases inflate well and must then meet the same checks as an uncompressed body.
QList<Case> compressionCases() {
    const QByteArray goodBody = bodyOf(richState());
    // The body itself is small; just the claim of 2147483647 bytes is absurd, so the refusal has
    // to come from the claim.
    QByteArray bomb = compressedClaiming(goodBody, 0x7fffffff);
    return {
        {"compressed-without-size", envelope(QByteArray(2, '\0'), 0, 1), "refused", "truncated"},
        {"compressed-inflates-past-bound",
         envelope(compressedClaiming(goodBody, LayoutStateCodec::MaxInflatedSize + 1), 0, 1), "refused",
         "would inflate"},
        {"compressed-bomb-claim", envelope(bomb, 0, 1), "refused", "would inflate"},
        {"compressed-claims-less", envelope(compressedClaiming(goodBody, 4), 0, 1), "refused", "corrupt"},
        {"compressed-claims-more", envelope(compressedClaiming(goodBody, 1 << 20), 0, 1), "refused", "corrupt"},
        {"compressed-not-deflate", envelope(QByteArray("\0\0\0\x10", 4) + "definitely not zlib", 0, 1),
         "refused", "corrupt"},
        {"compressed-plain-body", envelope(goodBody, 0, 1), "refused", "would inflate"},
        {"compressed-too-large-to-trust", envelope(qCompress(incompressible(17 * 1024)), 0, 1), "refused",
         "compressed layout state has"},
        {"compressed-body-trailing", envelope(qCompress(goodBody + "x"), 0, 1), "refused", "1 trailing bytes"},
        {"compressed-name-twice",
         envelope(qCompress(bodyOf(docked(split(Qt::Horizontal, {area({"*a"}), area({"*a"})}, {1, 1})))), 0, 1),
         "refused", "\"a\" appears twice"},
        {"compressed-nesting-too-deep",
         envelope(qCompress(bodyOf(docked(nested(LayoutStateCodec::MaxDepth + 1)))), 0, 1), "refused",
         "deeper than 64"},
    };
}

// Faults in the body, mostly written field by field: a flag for the docked tree, its nodes, then
// the counted floating windows. An area is kind 0 with its tabs and current name; a splitter is
// kind 1 with orientation, counted sizes and counted children. Counts appear in two forms: above
// the bound, to be refused as such, and within it but beyond the data, such as 5000 tabs with no
// bytes behind them, to be refused as truncated. The cut central name needs format version 3,
// where it follows the side tabs' count.
QList<Case> bodyCases() {
    const QByteArray goodBody = bodyOf(richState());
    // Each level takes 14 bytes: a horizontal splitter with one size, 10, and one child. The
    // innermost child is never written, so a reader that went on past the depth bound would report
    // a truncated body instead.
    RawBody deep;
    deep.u8(1);
    for (int level = 0; level < 2000; ++level)
        deep.u8(1).u8(1).u32(1).i32(10).u32(1);
    // Tabs are the cheapest counted element; deflated, the file stays small.
    RawBody wide;
    // One more than the bound, so that the count itself is the fault.
    const int tabs = LayoutStateCodec::MaxNodes + 1;
    // Tree flag, area kind and tab count, followed by exactly that many tabs, so the body is not
    // truncated.
    wide.u8(1).u8(0).u32(tabs);
    // An empty name and a closed flag make five bytes a tab, about 50 KB for 10001 tabs before
    // deflating. Empty names are refused elsewhere, so the count must be checked before the names
    // for the expected words to appear.
    for (int i = 0; i < tabs; ++i)
        wide.u32(0).u8(1);
    // The empty current name ends the area, and a count of zero says there are no floating
    // windows.
    wide.u32(0).u32(0);
    // Geometry is written as x, y, width and height. In the overflow case x is 2147483392 and the
    // width 2147483647, so their sum does not fit 32 bits.
    return {
        {"root-flag-2", envelope(RawBody().u8(2).bytes()), "refused", "docked tree flag"},
        {"unknown-node-kind", envelope(RawBody().u8(1).u8(7).bytes()), "refused", "node kind 7"},
        {"unknown-orientation",
         envelope(RawBody().u8(1).u8(1).u8(3).u32(1).i32(5).u32(1).simpleArea("a").u32(0).bytes()), "refused",
         "orientation 3"},
        {"closed-flag-5",
         envelope(RawBody().u8(1).u8(0).u32(1).string("a").u8(5).string("a").u32(0).bytes()), "refused",
         "closed flag"},
        {"absurd-tab-count", envelope(RawBody().u8(1).u8(0).u32(0xffffffff).bytes()), "refused",
         "more than 10000"},
        {"tab-count-beyond-data", envelope(RawBody().u8(1).u8(0).u32(5000).bytes()), "refused", "truncated"},
        {"absurd-name-length", envelope(RawBody().u8(1).u8(0).u32(1).u32(0x7fffffff).bytes()), "refused",
         "longer than 4096"},
        {"name-length-beyond-data", envelope(RawBody().u8(1).u8(0).u32(1).u32(1000).i32(0).bytes()),
         "refused", "truncated"},
        {"absurd-size-count", envelope(RawBody().u8(1).u8(1).u8(1).u32(0xffffffff).bytes()), "refused",
         "more than 10000"},
        {"absurd-child-count",
         envelope(RawBody().u8(1).u8(1).u8(1).u32(1).i32(5).u32(0x7fffffff).bytes()), "refused",
         "more than 10000"},
        {"absurd-floating-count", envelope(RawBody().u8(0).u32(0x80000000).bytes()), "refused",
         "more than 10000"},
        {"floating-count-beyond-data", envelope(RawBody().u8(0).u32(3).i32(0).bytes()), "refused",
         "truncated"},
        {"floating-geometry-cut", envelope(RawBody().u8(0).u32(1).i32(0).i32(0).i32(50).bytes()), "refused",
         "truncated"},
        {"body-ends-early", envelope(goodBody.chopped(3)), "refused", "truncated"},
        {"central-name-cut", envelope(RawBody().u8(1).simpleArea("a").u32(0).u32(0).u32(5).bytes(), 0, 0, 3),
         "refused", "truncated"},
        {"body-trailing-bytes", envelope(goodBody + "x"), "refused", "1 trailing bytes"},
        {"hostile-nesting", envelope(deep.bytes()), "refused", "deeper than 64"},
        {"too-many-elements", envelope(qCompress(wide.bytes()), 0, 1), "refused", "more than 10000"},
        {"geometry-that-would-overflow",
         envelope(RawBody().u8(0).u32(1).i32(0x7fffff00).i32(0).i32(0x7fffffff).i32(1).simpleArea("e").bytes()),
         "refused", "geometry"},
    };
}

// Sets the name without asking whether the docked tree has such a tab, which lets the cases name a
// closed, floating or absent one.
LayoutState withCentral(LayoutState state, const QString& central) {
    state.centralName = central;
    return state;
}

// Replaces the current name that area() chose. Area() takes it from a "*" tab, which is open, so a
// current tab that is closed or missing can be made just this way. The node must be an area.
LayoutNodeState withCurrent(LayoutNodeState node, const QString& current) {
    node.area.currentName = current;
    return node;
}

// States that are well formed as bytes but break a rule of meaning: names that are empty or used
// twice, a current or central name that is no open tab, empty nodes, sizes that don't match the
// children. Refusals number floating windows from 1. The two cases of far positions are accepted,
// which shows that a position, unlike a width or height, is no ground for refusal.
QList<Case> meaningCases() {
    // A valid geometry, so that a refusal can come from the floating window's tree alone.
    const QRect box(0, 0, 90, 90);
    // The position near the integer limit is written as raw numbers, because QRect keeps its right
    // edge as x + width - 1, and 2147483392 + 64128 - 1 does not fit an int.
    return {
        {"nesting-one-deeper-than-bound", plain(docked(nested(LayoutStateCodec::MaxDepth + 1))), "refused",
         "deeper than 64"},
        {"over-long-name", plain(docked(area({"*" + QString(LayoutStateCodec::MaxNameLength + 1, u'n')}))),
         "refused", "longer than 4096"},
        {"empty-name", plain(docked(area({"*a", ""}))), "refused", "empty name"},
        {"empty-name-floating", plain(withFloating(docked(area({"*a"})), box, area({"*"}))), "refused",
         "floating window 1: a dock widget has an empty name"},
        {"name-twice-in-an-area", plain(docked(area({"*a", "-a"}))), "refused", "\"a\" appears twice"},
        {"name-twice-across-areas", plain(docked(split(Qt::Horizontal, {area({"*a"}), area({"*a"})}, {1, 1}))),
         "refused", "\"a\" appears twice"},
        {"docked-name-again-floating", plain(withFloating(docked(area({"*a"})), box, area({"*a"}))), "refused",
         "floating window 1: the dock widget \"a\" appears twice"},
        {"name-twice-across-floating-windows",
         plain(withFloating(withFloating(LayoutState(), box, area({"*e"})), box, area({"b", "*e"}))), "refused",
         "floating window 2: the dock widget \"e\" appears twice"},
        {"current-not-a-tab", plain(docked(withCurrent(area({"a"}), "b"))), "refused", "current tab \"b\""},
        {"current-is-closed", plain(docked(withCurrent(area({"a", "-b"}), "b"))), "refused",
         "current tab \"b\""},
        {"current-names-a-closed-twin", plain(docked(withCurrent(area({"-a"}), "a"))), "refused",
         "current tab \"a\""},
        {"open-tabs-without-current", plain(docked(area({"a", "b"}))), "refused", "no current tab"},
        {"central-not-a-tab", plain(withCentral(docked(area({"*a"})), "b")), "refused",
         "central dock widget \"b\""},
        {"central-is-closed", plain(withCentral(docked(area({"*a", "-b"})), "b")), "refused",
         "central dock widget \"b\""},
        {"central-floating", plain(withCentral(withFloating(docked(area({"*a"})), box, area({"*e"})), "e")),
         "refused", "central dock widget \"e\""},
        {"central-without-docked-tree", plain(withCentral(LayoutState(), "a")), "refused",
         "central dock widget \"a\""},
        {"area-without-tabs", plain(docked(area({}))), "refused", "docked tree: an area has no tabs"},
        {"floating-window-without-tabs", plain(withFloating(LayoutState(), box, LayoutNodeState())), "refused",
         "floating window 1: an area has no tabs"},
        {"splitter-without-children", plain(docked(split(Qt::Vertical, {}, {}))), "refused", "no children"},
        {"floating-splitter-without-children",
         plain(withFloating(docked(area({"*a"})), box, split(Qt::Vertical, {}, {}))), "refused",
         "floating window 1: a splitter has no children"},
        {"fewer-sizes-than-children",
         plain(docked(split(Qt::Vertical, {area({"*a"}), area({"*b"})}, {5}))), "refused",
         "1 sizes for 2 children"},
        {"more-sizes-than-children", plain(docked(split(Qt::Vertical, {area({"*a"})}, {5, 6}))), "refused",
         "2 sizes for 1 children"},
        {"no-sizes", plain(docked(split(Qt::Vertical, {area({"*a"})}, {}))), "refused",
         "0 sizes for 1 children"},
        {"negative-splitter-size",
         plain(docked(split(Qt::Vertical, {area({"*a"}), area({"*b"})}, {5, -1}))), "refused", "size -1"},
        {"absurd-splitter-size",
         plain(docked(split(Qt::Vertical, {area({"*a"})}, {LayoutStateCodec::MaxSplitterSize + 1}))),
         "refused", "out of range"},
        {"negative-floating-width", plain(withFloating(LayoutState(), QRect(0, 0, -5, 10), area({"*e"}))),
         "refused", "geometry"},
        {"negative-floating-height", plain(withFloating(LayoutState(), QRect(0, 0, 10, -1), area({"*e"}))),
         "refused", "geometry"},
        {"floating-position-near-the-integer-limit",
         envelope(RawBody().u8(0).u32(1).i32(0x7fffff00).i32(0).i32(64128).i32(1).simpleArea("e").bytes()),
         "accepted", ""},
        {"absurd-floating-position",
         plain(withFloating(LayoutState(), QRect(LayoutStateCodec::MaxGeometryCoordinate + 1, 0, 10, 10),
                            area({"*e"}))),
         "accepted", ""},
    };
}

// The location comes as a plain number, so that a side bar that does not exist, such as 7, can be
// written too.
LayoutState withSideTab(LayoutState state, const QString& name, int location, int size) {
    state.sideTabs.append({name, mvx::SideBarLocation(location), false, size});
    return state;
}

// Side-bar tabs, which the second format version adds.
QList<Case> sideBarCases() {
    // The side tabs follow the floating windows in the body. Behind a first-format envelope the
    // reader therefore stops before them and finds them as trailing bytes. The case cut short
    // keeps its envelope's payload size, which then claims three bytes more than there are.
    // "Output" is already docked in richState().
    return {
        {"side-bar-unknown", plain(withSideTab(richState(), "Pinned", 7, 100)), "refused", "unknown side bar 7"},
        {"side-bar-negative-size", plain(withSideTab(richState(), "Pinned", 1, -5)), "refused",
         "panel size -5 is out of range"},
        {"side-bar-name-also-docked", plain(withSideTab(richState(), "Output", 2, 100)), "refused",
         "\"Output\" appears twice"},
        {"side-bar-empty-name", plain(withSideTab(richState(), "", 3, 100)), "refused", "empty name"},
        {"side-bar-cut-short", plain(withSideTab(richState(), "Pinned", 0, 100)).chopped(3), "refused",
         "truncated"},
        {"side-bar-in-first-format", envelope(bodyOf(withSideTab(richState(), "Pinned", 0, 100))), "refused",
         "trailing bytes"},
    };
}

// States that the library itself writes or must accept.
QList<Case> faultCases() {
    // The largest size that must be accepted; meaningCases() has the same bound plus one refused.
    const int big = LayoutStateCodec::MaxSplitterSize;
    // The first four are refused: 5000 characters exceed 4096, 70 splits nest 71 deep, and the
    // renames leave a name twice or empty. The rest must be accepted although they look odd, such
    // as an area whose tabs are all closed, or a name with one half of a surrogate pair.
    return {
        {"saved-name-of-5000-characters", plain(docked(area({"*" + QString(5000, u'w')}))), "refused",
         "longer than 4096"},
        {"saved-70-alternating-splits", plain(docked(alternatingSplits(70))), "refused", "deeper than 64"},
        {"saved-after-rename-to-taken-name",
         plain(docked(split(Qt::Horizontal, {area({"*a", "b"}), area({"*c", "a"})}, {200, 200}))), "refused",
         "\"a\" appears twice"},
        {"saved-after-rename-to-empty-name", plain(docked(area({"*a", "b", ""}))), "refused", "empty name"},
        {"unknown-names-only", plain(docked(area({"*zz", "-yy"}))), "accepted", ""},
        {"lone-surrogate-in-name", plain(docked(area({"*a", QString(QChar(0xd800))}))), "accepted", ""},
        {"every-dock-widget-closed", plain(docked(area({"-a", "-b", "-c", "-d", "-e"}))), "accepted", ""},
        {"floating-window-far-off-screen",
         plain(withFloating(docked(area({"*a"})), QRect(3000000, 40, 200, 150), area({"*e"}))), "accepted", ""},
        {"same-direction-splits-of-largest-sizes",
         plain(docked(split(Qt::Horizontal,
                            {area({"*a"}), split(Qt::Horizontal, {area({"*b"}), area({"*c"})}, {big, big})},
                            {big, big}))),
         "accepted", ""},
        {"area-with-only-closed-dock-widgets",
         plain(docked(split(Qt::Horizontal, {area({"*a"}), area({"-b", "-c"})}, {200, 200}))), "accepted", ""},
    };
}

// Replaces the file's former content. The flush is part of the result because QFile buffers
// writes: a full disk may show itself just there, and the destructor could not report it. Empty
// data counts as success, since 0 bytes written equals its size.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() &&
           file.flush();
}

} // namespace

// Returns 0 when everything is written, 1 when a file cannot be written and 2 for wrong arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_bad_states <folder>\n");
        return 2;
    }
    // The folder must exist already; it is not created here, and files left in it under other
    // names are not removed.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // This order is the order of the index's lines. File names must differ across all the lists,
    // because a later case would overwrite an earlier one's file.
    QList<Case> cases = envelopeCases() + compressionCases() + bodyCases() + meaningCases() + faultCases() + sideBarCases();
    QByteArray index = "# file\toutcome\twords of the refusal, or the open fault\n";
    // As_const keeps the loop from detaching the shared list.
    for (const Case& c : std::as_const(cases)) {
        const QString file = c.file + QStringLiteral(".state");
        if (!writeFile(folder.filePath(file), c.data)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(file)));
            return 1;
        }
        // An accepted case has no words, so its line ends with a tab and an empty third column.
        index += QStringList{file, c.outcome, c.words}.join(u'\t').toUtf8() + '\n';
    }
    // The index comes last: a run that fails at a state file returns before this and leaves the
    // former index in place.
    return writeFile(folder.filePath(QStringLiteral("index.tsv")), index) ? 0 : 1;
}
