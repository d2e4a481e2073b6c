#pragma once

#include "LayoutState.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

namespace mvx {

/// Turns a LayoutState into bytes and back. The format carries a marker, its
/// own version and the caller's version; decoding checks the whole input
/// before it returns anything.
class MVX_EXPORT LayoutStateCodec {
    Q_GADGET
public:
    /// Bounds that keep hostile input from costing memory or stack.
    static constexpr int MaxDepth = 64;
    /// Areas, splitters, tabs and floating windows together.
    static constexpr int MaxNodes = 10000;
    static constexpr int MaxNameLength = 4096;
    static constexpr int MaxSplitterSize = 1 << 20;
    static constexpr int MaxGeometryCoordinate = 1 << 20;
    static constexpr qsizetype MaxInflatedSize = 16 * 1024 * 1024;

    /// The version of the format itself, written into every state: the first
    /// for layouts without side bars, so that they read as before, the
    /// second, which adds side-bar tabs, otherwise. Both are read.
    static constexpr quint16 FirstFormatVersion = 1;
    static constexpr quint16 FormatVersion = 2;
    /// The third adds the central area's dock widget; it is written only for
    /// layouts that have one, so the others keep their earlier bytes.
    static constexpr quint16 CentralFormatVersion = 3;

    /// With compressed, the body is deflated, unless the deflated form is too
    /// large to be inflated within MaxInflatedSize whatever it claims; such a
    /// state is stored plain.
    static QByteArray encode(const LayoutState& state, int userVersion, bool compressed);

    /// Returns the state, or nothing with *error (when given) saying why:
    /// wrong marker, other version, truncated, wrong types, out-of-bound
    /// values, a dock widget name twice, a current tab not among the tabs, ...
    static std::optional<LayoutState> decode(const QByteArray& data, int userVersion,
                                             QString* error = nullptr);
};

} // namespace mvx
