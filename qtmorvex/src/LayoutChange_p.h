#pragma once

#include "model/LayoutOperation_p.h"

#include <QtCore/QString>

namespace mvx::internal {

// An operation as the manager applies it: with the text of its undo step,
// or none for what the views report back (sizes, window moves) and what
// follows a deleted dock widget.
struct LayoutChange {
    model::LayoutOperation operation;
    QString undoText;
    // Consecutive steps of the same kind and id merge into one, like a
    // run of tab switches in one area.
    int mergeId = -1;
};

} // namespace mvx::internal
