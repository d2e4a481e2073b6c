#pragma once

// Layout states for tests, the corpus writer and the fuzzers: short
// builders of described states, and states built byte by byte, so that every
// field can be set right or wrong.
#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

namespace LayoutStateSamples {

// "name" is open, "-name" closed, "*name" open and current.
inline mvx::LayoutNodeState area(const QStringList& tabs) {
    mvx::LayoutAreaState state;
    for (const QString& tab : tabs) {
        const bool closed = tab.startsWith(u'-');
        const bool current = tab.startsWith(u'*');
        const QString name = closed || current ? tab.mid(1) : tab;
        state.tabs.append(mvx::LayoutTabState{name, closed});
        if (current)
            state.currentName = name;
    }
    return mvx::LayoutNodeState::makeArea(state);
}

inline mvx::LayoutNodeState split(Qt::Orientation orientation, std::vector<mvx::LayoutNodeState> children,
                                  const QList<int>& sizes) {
    return mvx::LayoutNodeState::makeSplitter(orientation, std::move(children), sizes);
}

inline mvx::LayoutState docked(const mvx::LayoutNodeState& root) {
    mvx::LayoutState state;
    state.root = root;
    return state;
}

inline mvx::LayoutState withFloating(mvx::LayoutState state, const QRect& geometry,
                                     const mvx::LayoutNodeState& root) {
    state.floatingWindows.append(mvx::LayoutFloatingState{geometry, root});
    return state;
}

// A chain of single-child splitters around one area: depth counts the area.
inline mvx::LayoutNodeState nested(int depth) {
    mvx::LayoutNodeState node = area({"*leaf"});
    for (int level = 1; level < depth; ++level)
        node = split(level % 2 ? Qt::Horizontal : Qt::Vertical, {node}, {10});
    return node;
}

// A realistic layout: docked splits and tabs, and two floating windows.
inline mvx::LayoutState richState() {
    mvx::LayoutState state =
        docked(split(Qt::Horizontal,
                     {area({"*Files", "-Search"}),
                      split(Qt::Vertical, {area({"Editor 1", "*Editor 2"}), area({"*Output"})}, {300, 120})},
                     {150, 650}));
    state = withFloating(state, QRect(40, 60, 300, 200), area({"*Help", "-Log"}));
    return withFloating(state, QRect(-1200, 10, 640, 480),
                        split(Qt::Vertical, {area({"*Watch"}), area({"-Locals"})}, {200, 0}));
}

inline QByteArray envelope(const QByteArray& payload, int userVersion = 0, quint8 compressed = 0,
                           quint16 formatVersion = mvx::LayoutStateCodec::FirstFormatVersion,
                           const QByteArray& marker = "MVXL") {
    QByteArray data = marker;
    QDataStream stream(&data, QIODevice::Append);
    stream << formatVersion << qint32(userVersion) << compressed << quint32(payload.size());
    stream.writeRawData(payload.constData(), int(payload.size()));
    return data;
}

// Bytes that deflate badly, the same on every run.
inline QByteArray incompressible(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The body of an encoded state, as it stands behind the envelope.
inline QByteArray bodyOf(const mvx::LayoutState& state) {
    const int envelopeSize = 4 + 2 + 4 + 1 + 4;
    return mvx::LayoutStateCodec::encode(state, 0, false).mid(envelopeSize);
}

class RawBody {
public:
    RawBody() : m_stream(&m_bytes, QIODevice::WriteOnly) {}
    RawBody& u8(quint8 value) { return put(value); }
    RawBody& u32(quint32 value) { return put(value); }
    RawBody& i32(qint32 value) { return put(value); }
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
    template <typename T> RawBody& put(T value) {
        m_stream << value;
        return *this;
    }
    QByteArray m_bytes;
    QDataStream m_stream;
};

} // namespace LayoutStateSamples
