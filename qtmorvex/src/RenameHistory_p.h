#pragma once

#include "model/LayoutModel_p.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace mvx::internal {

// The renames of a manager's dock widgets, in the order they happened, so
// that a layout kept from before (an undo step) can follow them: the model
// knows dock widgets by name, and a layout that names one by its old name
// would lose it.
class RenameHistory {
public:
    // How many renames there were so far: the mark of a layout kept now.
    int mark() const { return int(m_renames.size()); }
    void append(const QString& from, const QString& to) { m_renames.append({from, to}); }
    // The layout kept at mark with the renames since applied.
    model::LayoutModel followed(model::LayoutModel layout, int mark) const;

private:
    QList<QPair<QString, QString>> m_renames;
};

} // namespace mvx::internal
