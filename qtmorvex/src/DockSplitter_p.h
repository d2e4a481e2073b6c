#pragma once

#include "DockSplitter.h"

namespace mvx {

// What the views do with a splitter beyond its public API.
struct CDockSplitter::Private {
    explicit Private(CDockSplitter* splitter) : q(splitter) {}
    static Private* get(const CDockSplitter* splitter) { return splitter->d; }

    // Sizes from the layout: at once when shown, else at the first showing.
    void setLayoutSizes(const QList<int>& sizes);

    CDockSplitter* const q;
    QList<int> pendingSizes;
};

using DockSplitterPrivate = CDockSplitter::Private;

} // namespace mvx
