#pragma once

#include "DockWidgetTab.h"
#include "DragSource.h"

#include <QtCore/QRect>
#include <QtGui/QPalette>

class QLabel;
class QPainter;
class QToolButton;

namespace mvx {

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
    // The tab paints its title itself and places its icon and close button
    // by hand: a label and a layout in each of many tabs weigh more than
    // the tab. Along the tab: the icon, the title taking what room is
    // left, the close button.
    QSize contentSize(bool least);
    // Laying the text out is the dearest part of a size hint, which the
    // layouts above ask for many times per change: measured once per
    // title, font and style.
    QSize titleNaturalSize();
    int titleLeastWidth(bool whole);
    void forgetTitleExtent();
    void placeChildren();
    void childrenChanged(bool oneShown);
    // The click, the close and the double click reach the tab's dock widget
    // before any observer of the tab's signals.
    void click();
    void requestClose();
    void doubleClick();
    void moveAlongTheBar(const QPoint& globalPos);
    void focusNeighbour(int step);
    // The library's own look follows the state; a style sheet, when one
    // applies, does that itself from the properties.
    void applyLook() const;
    void paintOwnLook(QPainter* painter) const;
    void translateTexts() const;
    QPalette::ColorRole backgroundRole(bool hovered) const;
    QPalette::ColorRole titleRole() const;

    CDockWidgetTab* const q;
    CDockWidget* dockWidget = nullptr;
    QString title;
    QRect titleRect; // where placeChildren() left room for the title
    QSize measuredNaturalSize;            // invalid until measured
    int measuredLeastWidth[2] = {-1, -1}; // eliding, whole
    QLabel* iconLabel = nullptr;
    QToolButton* closeButton = nullptr;
    internal::DragSource drag;
    bool active = false;
    bool focused = false;
    bool closeWanted = false; // by the state, whether or not the button is made yet

private:
    static DockWidgetTabPrivate* CDockWidgetTab::*s_d;
};

} // namespace mvx
