#pragma once

#include "DockWidgetTab.h"
#include "DragSource.h"

#include <QtGui/QPalette>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace mvx {

namespace internal {
class ElidingLabel;
}

// What the library does with a tab beyond its public API: its title bar
// marks it current, the manager marks the focus, its dock widget has it
// follow the title, the icon and the features.
class DockWidgetTabPrivate {
public:
    explicit DockWidgetTabPrivate(CDockWidgetTab* tab) : q(tab), drag(tab) {}
    static DockWidgetTabPrivate* get(const CDockWidgetTab* tab) { return tab->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockWidgetTabPrivate* CDockWidgetTab::*d) { s_d = d; }

    void setActiveTab(bool active);
    void setFocusedState(bool focused);
    void updateContent();
    void updateCloseButton();
    // Most tabs have no icon, and only the current one a close button by
    // default: both are made when first shown or asked for.
    QToolButton* ensureCloseButton();
    QLabel* ensureIconLabel();
    void moveAlongTheBar(const QPoint& globalPos);
    void focusNeighbour(int step);
    // The library's own look follows the state; a style sheet, when one
    // applies, does that itself from the properties.
    void applyLook() const;
    void translateTexts() const;
    QPalette::ColorRole backgroundRole(bool hovered) const;

    CDockWidgetTab* const q;
    CDockWidget* dockWidget = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    internal::ElidingLabel* titleLabel = nullptr;
    QToolButton* closeButton = nullptr;
    internal::DragSource drag;
    bool active = false;
    bool focused = false;

private:
    static DockWidgetTabPrivate* CDockWidgetTab::*s_d;
};

} // namespace mvx
