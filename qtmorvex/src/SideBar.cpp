/*
 * Holds the tabs along one edge and keeps them matched to a list of dock widgets. Each sync drops
 * stale tabs, reuses or creates the others in list order, and shows the bar only if one of the
 * dock widgets is open. The tab list and the box layout are filled at the same positions.
 */
#include "SideBar_p.h"

#include "DockWidget.h"
#include "SideBarTab_p.h"
#include "WidgetDisposal.h"

#include <QtWidgets/QBoxLayout>

namespace mvx::internal {

SideBarLocation visualSideBarLocation(SideBarLocation location, Qt::LayoutDirection direction) {
    if (direction != Qt::RightToLeft)
        return location;
    switch (location) {
    case SideBarLocation::Left:
        return SideBarLocation::Right;
    case SideBarLocation::Right:
        return SideBarLocation::Left;
    case SideBarLocation::Top:
    case SideBarLocation::Bottom:
        break;
    }
    return location;
}

SideBar::SideBar(SideBarLocation location, QWidget* parent) : QFrame(parent), m_location(location) {
    setObjectName(QStringLiteral("sideBar"));
    const bool vertical = location == SideBarLocation::Left || location == SideBarLocation::Right;
    m_layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    // Tabs are inserted in front of the stretch, so it stays behind them and packs them towards
    // the start of the bar.
    m_layout->addStretch(1);
    setSizePolicy(vertical ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  vertical ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    hide();
}

// Names the logical side: right to left, the bar at the right edge still answers "left".
QString SideBar::locationName() const {
    switch (m_location) {
    case SideBarLocation::Left:
        return QStringLiteral("left");
    case SideBarLocation::Right:
        return QStringLiteral("right");
    case SideBarLocation::Top:
        return QStringLiteral("top");
    case SideBarLocation::Bottom:
        return QStringLiteral("bottom");
    }
    return {};
}

void SideBar::sync(const QList<CDockWidget*>& dockWidgets) {
    // Backwards, so that takeAt does not shift the tabs still to be checked.
    for (int i = int(m_tabs.size()) - 1; i >= 0; --i) {
        if (!dockWidgets.contains(m_tabs[i]->dockWidget()))
            disposeWidget(m_tabs.takeAt(i));
    }
    bool anyOpen = false;
    for (int i = 0; i < dockWidgets.size(); ++i) {
        CDockWidget* dockWidget = dockWidgets[i];
        SideBarTab* tab = this->tab(dockWidget);
        if (!tab)
            tab = new SideBarTab(dockWidget, m_location, this);
        else
            m_tabs.removeOne(tab);
        // Positions before i are settled already, so a reused tab moves straight to its place:
        // going from A, B to B, A, the first pass takes B out and puts it at 0.
        m_tabs.insert(i, tab);
        m_layout->insertWidget(i, tab);
        tab->setVisible(!dockWidget->isClosed());
        anyOpen = anyOpen || !dockWidget->isClosed();
    }
    setVisible(anyOpen);
}

SideBarTab* SideBar::tab(const CDockWidget* dockWidget) const {
    for (SideBarTab* tab : m_tabs) {
        if (tab->dockWidget() == dockWidget)
            return tab;
    }
    return nullptr;
}

QList<SideBarTab*> SideBar::tabs() const {
    return m_tabs;
}

void SideBar::setActiveDockWidget(const CDockWidget* dockWidget) {
    for (SideBarTab* tab : std::as_const(m_tabs))
        tab->setActiveTab(tab->dockWidget() == dockWidget);
}

} // namespace mvx::internal
