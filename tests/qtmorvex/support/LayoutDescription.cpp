/*
 * Turns a dock layout into one line of text that tests compare with an expected string. The tree
 * form starts at a container's root widget and descends through the splitters to the areas, while
 * the order form asks the container for its areas one by one. Floating windows reuse the tree
 * form, one pair of braces for each.
 */
#include "LayoutDescription.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockContainerWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QStringList>

namespace LayoutDescription {

namespace {

QString describeArea(const mvx::CDockAreaWidget* area) {
    QStringList names;
    for (const mvx::CDockWidget* dockWidget : area->dockWidgets())
        names << dockWidget->objectName() + (dockWidget->isClosed() ? QStringLiteral("-") : QString());
    return QLatin1Char('[') + names.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Recurses through splitters and stops at areas. A null widget becomes "-", and a widget that is
// neither area nor splitter "?", so an unexpected child shows up in the comparison instead of
// vanishing.
QString describeNode(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("-");
    if (auto* area = qobject_cast<const mvx::CDockAreaWidget*>(widget))
        return describeArea(area);
    auto* splitter = qobject_cast<const mvx::CDockSplitter*>(widget);
    if (!splitter)
        return QStringLiteral("?");
    QStringList children;
    // count() includes hidden children, so areas that are not visible are written too.
    for (int i = 0; i < splitter->count(); ++i)
        children << describeNode(splitter->widget(i));
    return (splitter->orientation() == Qt::Horizontal ? QStringLiteral("H(") : QStringLiteral("V(")) +
           children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

QString describeTree(const mvx::CDockContainerWidget* container) {
    return describeNode(container->rootWidget());
}

QString describeAreaOrder(const mvx::CDockContainerWidget* container) {
    QStringList areas;
    for (int i = 0; i < container->dockAreaCount(); ++i)
        areas << describeArea(container->dockArea(i));
    return areas.join(QLatin1Char(' '));
}

// Gives an empty string when nothing floats.
QString describeFloating(const mvx::CDockManager* manager) {
    QStringList windows;
    for (const mvx::CFloatingDockContainer* floating : manager->floatingWidgets())
        windows << QLatin1Char('{') + describeTree(floating->dockContainer()) + QLatin1Char('}');
    return windows.join(QLatin1Char(' '));
}

} // namespace LayoutDescription
