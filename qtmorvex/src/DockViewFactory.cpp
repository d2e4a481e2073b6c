/*
 * Makes the stock views of the docking system, one plain constructor call for each kind. Nothing
 * is kept here: what is returned belongs to its parent or to the caller.
 */
#include "DockViewFactory.h"

#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockSplitter.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"

namespace mvx {

CDockViewFactory::CDockViewFactory() = default;

CDockViewFactory::~CDockViewFactory() = default;

CDockAreaWidget* CDockViewFactory::createDockArea(CDockManager* dockManager, CDockContainerWidget* parent) {
    return new CDockAreaWidget(dockManager, parent);
}

CDockAreaTitleBar* CDockViewFactory::createDockAreaTitleBar(CDockAreaWidget* dockArea) {
    return new CDockAreaTitleBar(dockArea);
}

CDockSplitter* CDockViewFactory::createSplitter(Qt::Orientation orientation, QWidget* parent) {
    return new CDockSplitter(orientation, parent);
}

CFloatingDockContainer* CDockViewFactory::createFloatingDockContainer(CDockManager* dockManager) {
    return new CFloatingDockContainer(dockManager);
}

CDockWidgetTab* CDockViewFactory::createDockWidgetTab(CDockWidget* dockWidget) {
    // Passed twice, as the panel the tab stands for and as its first parent.
    return new CDockWidgetTab(dockWidget, dockWidget);
}

CDockViewFactory* CDockViewFactory::defaultFactory() {
    // Made at the first call and shared by everyone, so callers must not delete it.
    static CDockViewFactory factory;
    return &factory;
}

} // namespace mvx
