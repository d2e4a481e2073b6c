#include "DockViewFactory.h"

#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockManager.h"
#include "DockSplitter.h"
#include "DockViewFactory_p.h"
#include "DockWidget.h"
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
    return new CDockWidgetTab(dockWidget, dockWidget);
}

CDockViewFactory* CDockViewFactory::defaultFactory() {
    static CDockViewFactory factory;
    return &factory;
}

namespace internal {

namespace {

template <typename View, typename Create, typename... Args>
View* make(const CDockManager* manager, Create create, Args... args) {
    if (View* view = (viewFactoryOf(manager)->*create)(args...))
        return view;
    return (CDockViewFactory::defaultFactory()->*create)(args...);
}

} // namespace

CDockViewFactory* viewFactoryOf(const CDockManager* manager) {
    return manager ? manager->viewFactory() : CDockViewFactory::defaultFactory();
}

CDockAreaWidget* makeDockArea(CDockManager* manager, CDockContainerWidget* parent) {
    return make<CDockAreaWidget>(manager, &CDockViewFactory::createDockArea, manager, parent);
}

CDockAreaTitleBar* makeDockAreaTitleBar(CDockAreaWidget* area) {
    return make<CDockAreaTitleBar>(area->dockManager(), &CDockViewFactory::createDockAreaTitleBar, area);
}

CDockSplitter* makeSplitter(CDockManager* manager, Qt::Orientation orientation, QWidget* parent) {
    return make<CDockSplitter>(manager, &CDockViewFactory::createSplitter, orientation, parent);
}

CFloatingDockContainer* makeFloatingDockContainer(CDockManager* manager) {
    return make<CFloatingDockContainer>(manager, &CDockViewFactory::createFloatingDockContainer, manager);
}

CDockWidgetTab* makeDockWidgetTab(CDockManager* manager, CDockWidget* dockWidget) {
    return make<CDockWidgetTab>(manager, &CDockViewFactory::createDockWidgetTab, dockWidget);
}

} // namespace internal
} // namespace mvx
