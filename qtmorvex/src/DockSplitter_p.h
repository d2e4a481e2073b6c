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

    // Sizes from the layout, held until the splitter lays its children out
    // next: at applyPendingSizes(), or on its own when its parent resizes
    // it first, so that a tree relaid out top down lays each splitter out
    // once.
    void holdLayoutSizes(const QList<int>& sizes);
    // Hides the handles that QSplitter would hide once it noticed children
    // shown or hidden: before the first shown child and beside hidden ones.
    void updateHandles();

    CDockSplitter* const q;
    QList<int> pendingSizes;

private:
    static DockSplitterPrivate* CDockSplitter::*s_d;
};

} // namespace mvx
