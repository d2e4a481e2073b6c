#pragma once

#include "DockSplitter.h"

namespace mvx {

// What the views do with a splitter beyond its public API.
class DockSplitterPrivate {
public:
    explicit DockSplitterPrivate(CDockSplitter* splitter) : q(splitter) {}
    static DockSplitterPrivate* get(const CDockSplitter* splitter) { return splitter->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockSplitterPrivate* CDockSplitter::*d) { s_d = d; }

    // Sizes from the layout: at once when shown, else at the first showing.
    void setLayoutSizes(const QList<int>& sizes);

    CDockSplitter* const q;
    QList<int> pendingSizes;

private:
    static DockSplitterPrivate* CDockSplitter::*s_d;
};

} // namespace mvx
