// Operations that change sizes and places only: splits, floating windows,
// the panels of auto-hidden dock widgets.
#include "LayoutEditor_p.h"

#include "LayoutTree_p.h"

namespace mvx::model {

QString LayoutEditor::run(const op::Resize& resize) {
    const Node* split = m.findNode(resize.split);
    // One size is needed for each child, hidden ones included. The check uses the const lookup, so
    // a refusal leaves nothing noted as changed.
    if (!split || !split->isSplit() || resize.sizes.size() != int(split->children.size()))
        return QStringLiteral("the sizes do not fit a split of this layout");
    edit(resize.split)->sizes = resize.sizes;
    return {};
}

QString LayoutEditor::run(const op::MoveWindow& moveWindow) {
    for (Window& window : m.windows) {
        if (window.id == moveWindow.window) {
            window.geometry = moveWindow.geometry;
            // Set directly on the window rather than through edit(), so the change has to be noted
            // by hand, for both the tidying and the report.
            m_marked.insert(window.id);
            touchContainer(window.id);
            return {};
        }
    }
    return QStringLiteral("the floating window is not part of this layout");
}

QString LayoutEditor::run(const op::ResizeSideTab& resize) {
    SideTab* tab = findSideTab(resize.name);
    if (!tab)
        return QStringLiteral("\"%1\" is on no side bar").arg(resize.name);
    // The size goes through clampedSize() instead of being refused; only an unknown name is.
    tab->size = clampedSize(resize.size);
    return {};
}

} // namespace mvx::model
