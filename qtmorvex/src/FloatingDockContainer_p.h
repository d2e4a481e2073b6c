#pragma once

#include "FloatingDockContainer.h"

#include <QtCore/QList>

class QSizeGrip;
class QTimer;

namespace mvx {

namespace internal {
class FloatingResizeHandle;
class FloatingTitleBar;
} // namespace internal

// What the library does with a floating window beyond its public API: the
// views give it its node and have it follow its content.
class FloatingDockContainerPrivate {
public:
    explicit FloatingDockContainerPrivate(CFloatingDockContainer* window) : q(window) {}
    static FloatingDockContainerPrivate* get(const CFloatingDockContainer* window) { return window->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(FloatingDockContainerPrivate* CFloatingDockContainer::*d) { s_d = d; }

    void updateWindowTitle();
    // Hides an emptied window, or brings it back when it has content again.
    void updateForContent(bool hasOpenDockWidgets);
    void createResizeHandles();
    QList<QWidget*> resizers() const;
    void placeResizeHandles();

    CFloatingDockContainer* const q;
    CDockManager* manager = nullptr;
    CDockContainerWidget* container = nullptr;
    internal::FloatingTitleBar* titleBar = nullptr;
    QList<internal::FloatingResizeHandle*> resizeHandles;
    QSizeGrip* sizeGrip = nullptr;
    QTimer* resizeSettled = nullptr; // where the compositor resizes the window
    quint32 nodeId = 0;

private:
    static FloatingDockContainerPrivate* CFloatingDockContainer::*s_d;
};

namespace internal {
// The id of the window's node in its manager's layout.
inline quint32 nodeIdOf(const CFloatingDockContainer* window) {
    return FloatingDockContainerPrivate::get(window)->nodeId;
}
} // namespace internal

} // namespace mvx
