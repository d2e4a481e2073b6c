#pragma once

#include "DockWidgetArea.h"

#include <QtCore/QHash>
#include <QtWidgets/QFrame>

class QBoxLayout;

namespace mvx {

class CDockManager;
class CDockWidget;

namespace internal {

class SideBarTab;

// The edge a side bar shows at: right to left, the left bar stands at the
// right edge and the right bar at the left one, as the layout mirrors them.
SideBarLocation visualSideBarLocation(SideBarLocation location, Qt::LayoutDirection direction);

// A strip along one edge of a manager with one tab per auto-hidden dock
// widget there; absent while it holds none that is open.
class SideBar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString sideBarLocation READ locationName)
public:
    SideBar(SideBarLocation location, QWidget* parent);

    SideBarLocation location() const { return m_location; }
    QString locationName() const;
    // Shows these dock widgets' tabs in this order; closed ones hidden.
    void sync(const QList<CDockWidget*>& dockWidgets);
    SideBarTab* tab(const CDockWidget* dockWidget) const;
    QList<SideBarTab*> tabs() const;
    void setActiveDockWidget(const CDockWidget* dockWidget);

private:
    SideBarLocation m_location;
    QBoxLayout* m_layout;
    QList<SideBarTab*> m_tabs;
};

} // namespace internal
} // namespace mvx
