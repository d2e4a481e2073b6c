// Auto-hiding dock widgets on the side bars and putting them back.
#include "LayoutEditor_p.h"

#include "LayoutTree_p.h"

namespace mvx::model {

QString LayoutEditor::run(const op::Pin& pin) {
    QList<SideTab>& bar = m.sideBars[size_t(pin.location)];
    m_changes.sideBars = true;
    for (const QString& name : pin.names) {
        const std::optional<Location> location = m.locate(name);
        if (location && location->container == 0)
            rememberPlace(*m.findNode(location->area), pin.names);
        // A dock widget that comes from another manager is new here.
        const std::optional<Tab> tab = takeTab(name, location);
        bar.append(SideTab{name, tab && tab->closed, clampedSize(pin.size)});
    }
    return {};
}

QString LayoutEditor::run(const op::Unpin& unpin) {
    if (!m.sideTab(unpin.name))
        return QStringLiteral("\"%1\" is on no side bar").arg(unpin.name);
    Tab tab = *takeTab(unpin.name);
    tab.closed = false;
    placeTabs({tab}, tab.name, m.places.value(tab.name));
    return {};
}

} // namespace mvx::model
