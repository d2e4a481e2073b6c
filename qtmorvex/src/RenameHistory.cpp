#include "RenameHistory_p.h"

#include "model/LayoutOperation_p.h"

namespace mvx::internal {

model::LayoutModel RenameHistory::followed(model::LayoutModel layout, int mark) const {
    for (int i = qMax(0, mark); i < m_renames.size(); ++i) {
        const auto& [from, to] = m_renames.at(i);
        // A dock widget of the new name that was deleted since may lie there still.
        layout.apply(model::op::Remove{to});
        layout.apply(model::op::Rename{from, to});
    }
    return layout;
}

} // namespace mvx::internal
