#pragma once

#include "LayoutMergeKey_p.h"
#include "model/LayoutOperation_p.h"

#include <QtCore/QString>

namespace mvx::internal {

// An operation as the manager applies it: with the text of its undo step,
// or none for what follows a removed or deleted dock widget, or a rename.
struct LayoutChange {
    model::LayoutOperation operation;
    QString undoText;
    LayoutMergeKey mergeKey = {};
};

} // namespace mvx::internal
