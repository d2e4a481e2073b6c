#pragma once

#include "DockAreaTitleBar.h"
#include "DockManager.h"
#include "DragSource.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <array>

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
    // Follows the area's dock widgets, its current one and its window,
    // touching only what changed.
    void updateState();
    // The same, and what the user may do with each tab too: after a change
    // of the layout's lock, its central widget or a dock widget's features.
    void updateUserControls();
    // The buttons alone, which follow the window the area is in as well.
    void updateButtons();
    void fillTabsMenu();
    void createScrollButtons();
    QMenu* menu();
    // The undock, auto-hide and close buttons, in their order in the bar.
    enum AreaButton { UndockButton, AutoHideButton, CloseButton, AreaButtonCount };
    // Made, hidden, on first use: most areas never show some of them.
    QToolButton* button(AreaButton which);
    QToolButton* makeButton(AreaButton which);
    // For the public accessors: made if need be, in the state of the area.
    QToolButton* buttonUpToDate(AreaButton which);
    // Shows or hides a button, making it only when it shows.
    void setButtonState(AreaButton which, bool visible, bool enabled);
    QString buttonText(AreaButton which) const;
    QString closeButtonText() const;
    CDockManager::ConfigFlags configFlags() const;
    void applyLook() const;
    // Each text is set when its button is made, and again on a change of
    // language: the manager's flags, which choose the close button's, stay.
    void translateTexts() const;
    void translateScrollButtons() const;

    CDockAreaTitleBar* const q;
    CDockAreaWidget* area = nullptr;
    internal::TabScrollArea* tabRow = nullptr;
    QList<CDockWidgetTab*> tabs;
    // The tab last marked current, and those that came in since the last
    // update, whose look the next update settles.
    QPointer<CDockWidgetTab> activeTab;
    QList<CDockWidgetTab*> unsettledTabs;
    int addedWidgets = 0; // the application's, after the tabs
    // Made when the tabs first do not fit.
    QToolButton* scrollBackButton = nullptr;
    QToolButton* scrollForwardButton = nullptr;
    QToolButton* tabsMenuButton = nullptr;
    // Made when first asked for or about to be opened.
    QMenu* tabsMenu = nullptr;
    std::array<QToolButton*, AreaButtonCount> buttons{};
    internal::DragSource drag;
    bool floatingWhenUpdated = false;
    // Holds the bar at its least height in the library's own look.
    QSpacerItem* strut = nullptr;

private:
    static DockAreaTitleBarPrivate* CDockAreaTitleBar::*s_d;
};

} // namespace mvx
