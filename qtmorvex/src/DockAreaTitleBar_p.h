#pragma once

#include "DockAreaTitleBar.h"
#include "DragSource.h"

#include <QtCore/QList>

class QSpacerItem;

namespace mvx {

namespace internal {
class TabScrollArea;
}

// What the library does with a title bar beyond its public API: its area
// gives it the tabs and has it follow the area's state.
class DockAreaTitleBarPrivate {
public:
    explicit DockAreaTitleBarPrivate(CDockAreaTitleBar* titleBar) : q(titleBar), drag(titleBar) {}
    static DockAreaTitleBarPrivate* get(const CDockAreaTitleBar* titleBar) { return titleBar->*s_d; }
    // The installed header grants no friendship: the constructor tells
    // where the d pointer lies.
    static void locate(DockAreaTitleBarPrivate* CDockAreaTitleBar::*d) { s_d = d; }

    void insertTab(int index, CDockWidgetTab* tab);
    void removeTab(CDockWidgetTab* tab);
    void updateState();
    void fillTabsMenu();
    void createScrollButtons();
    QMenu* menu();
    void applyLook() const;
    // The close button's text follows the state, see updateState().
    void translateTexts() const;

    CDockAreaTitleBar* const q;
    CDockAreaWidget* area = nullptr;
    internal::TabScrollArea* tabRow = nullptr;
    QList<CDockWidgetTab*> tabs;
    int addedWidgets = 0; // the application's, after the tabs
    // Made when the tabs first do not fit.
    QToolButton* scrollBackButton = nullptr;
    QToolButton* scrollForwardButton = nullptr;
    QToolButton* tabsMenuButton = nullptr;
    // Made when first asked for or about to be opened.
    QMenu* tabsMenu = nullptr;
    QToolButton* undockButton = nullptr;
    QToolButton* autoHideButton = nullptr;
    QToolButton* closeButton = nullptr;
    internal::DragSource drag;
    // Holds the bar at its least height in the library's own look.
    QSpacerItem* strut = nullptr;

private:
    static DockAreaTitleBarPrivate* CDockAreaTitleBar::*s_d;
};

} // namespace mvx
