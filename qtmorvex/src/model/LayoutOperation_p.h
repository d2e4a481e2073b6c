#pragma once

#include "LayoutModel_p.h"

#include <variant>

namespace mvx::model {

// Every change of a layout is one of these values, applied through
// LayoutModel::apply().
namespace op {

// Adds a dock widget, or moves one the layout already has: as a tab of
// target (at index, -1 for the end) for the center, else beside target, or
// along the docked container's edge when there is no target.
struct Add {
    QString name;
    DockWidgetArea side = CenterDockWidgetArea;
    NodeId target = 0;
    int index = -1;
};
// Forgets a dock widget: it is in no area and no place afterwards.
struct Remove {
    QString name;
};
// Closes or opens dock widgets; opening one that lies in no area adds it.
struct SetClosed {
    QStringList names;
    bool closed = true;
};
struct FloatDockWidget {
    QString name;
    QRect geometry;
};
struct FloatArea {
    NodeId area = 0;
    QRect geometry;
};
// Back to the remembered place of a floating dock widget, or of every
// dock widget of a window.
struct DockBack {
    QString name;
};
struct DockBackWindow {
    NodeId window = 0;
};
struct Resize {
    NodeId split = 0;
    QList<int> sizes;
};
struct MoveTab {
    QString name;
    int index = 0;
};
struct SetCurrent {
    NodeId area = 0;
    QString name;
};
struct MoveWindow {
    NodeId window = 0;
    QRect geometry;
};
struct Rename {
    QString from;
    QString to;
};
// A dragged item put into a container: as tabs of target (at index) for
// the center, beside target, or along the container's edge without target.
struct Drop {
    enum class Source { DockWidget, Area, Window };
    Source source = Source::DockWidget;
    QStringList names;     // Source::DockWidget: the tabs of a new area
    QString current;       // Source::DockWidget: the one in front
    NodeId sourceId = 0;   // Source::Area or Source::Window
    NodeId container = 0;  // 0 for the docked tree, else a window's id
    NodeId target = 0;
    DockWidgetArea side = CenterDockWidgetArea;
    int index = -1;
};
// Auto-hides dock widgets on a side bar, their panel size given (dock
// widgets new to the layout come from another manager); or puts an
// auto-hidden one back where it was, or sizes its panel.
struct Pin {
    QStringList names;
    SideBarLocation location = SideBarLocation::Left;
    int size = 0;
};
struct Unpin {
    QString name;
};
struct ResizeSideTab {
    QString name;
    int size = 0;
};
// Makes a dock widget the central one (docked and opened first when it is
// not), or, with no name, leaves the layout without a central area.
struct SetCentral {
    QString name;
};
// A dock widget new to the layout, given back by another manager: docked
// at the place it had here, found as a floated one's is.
struct Return {
    QString name;
    Place place;
};
// The whole layout at once: a restore, an undo or a redo.
struct Replace {
    LayoutModel layout;
};

} // namespace op

class LayoutOperation {
public:
    using Value = std::variant<op::Add, op::Remove, op::SetClosed, op::FloatDockWidget, op::FloatArea, op::DockBack,
                               op::DockBackWindow, op::Resize, op::MoveTab, op::SetCurrent, op::MoveWindow,
                               op::Rename, op::Drop, op::Pin, op::Unpin, op::ResizeSideTab, op::SetCentral, op::Return, op::Replace>;

    template <typename T>
    LayoutOperation(T value) : m_value(std::move(value)) {}

    const Value& value() const { return m_value; }
    template <typename T>
    const T* as() const { return std::get_if<T>(&m_value); }

private:
    Value m_value;
};

} // namespace mvx::model
