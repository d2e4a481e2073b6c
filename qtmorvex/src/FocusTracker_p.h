#pragma once

#include "ContentFocus.h"
#include "DockWidget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <utility>

namespace mvx {

class CDockWidget;
class DockManagerPrivate;

namespace internal {

// Which dock widget of a manager holds the keyboard focus, or held it
// last, and its mark when focus highlighting is on.
class FocusTracker {
public:
    explicit FocusTracker(DockManagerPrivate* d) : d(d) {}

    QPointer<CDockWidget> focusedDockWidget;
    bool holdingFocus = false;

    // Applies a change after which the user works in the dock widget shown:
    // the focus goes there, and the places it passes on the way, as widgets
    // move, are not reported.
    template <typename Change>
    void focusAfter(const QPointer<CDockWidget>& shown, const Change& change) {
        const bool held = std::exchange(holdingFocus, true);
        change();
        internal::focusContent(shown);
        holdingFocus = held;
        if (!held)
            onFocusChanged(QApplication::focusWidget());
    }

    void setFocused(CDockWidget* focused);
    void onFocusChanged(QWidget* now);

private:
    static void markFocused(CDockWidget* dockWidget, bool focused);

    DockManagerPrivate* const d;
};

} // namespace internal
} // namespace mvx
