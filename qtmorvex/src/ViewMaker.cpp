/*
 * Creates the views of a dock layout through the factory of the manager at hand. The named makers
 * only choose a factory method and its arguments; make() does the call, and repeats it on the
 * default factory when the first yields null.
 */
#include "ViewMaker_p.h"

#include "DockManager.h"
#include "DockViewFactory.h"

namespace mvx::internal {

namespace {

// Create is a pointer to a member function of CDockViewFactory, so one call fits either factory.
// The arguments are held by value and passed as lvalues, which leaves them intact for the second
// call.
template <typename View, typename Create, typename... Args>
View* make(const CDockManager* manager, Create create, Args... args) {
    if (View* view = (viewFactoryOf(manager)->*create)(args...))
        return view;
    return (CDockViewFactory::defaultFactory()->*create)(args...);
}

} // namespace

// make() calls through the result unchecked, so it must not be null.
CDockViewFactory* viewFactoryOf(const CDockManager* manager) {
    return manager ? manager->viewFactory() : CDockViewFactory::defaultFactory();
}

CDockAreaWidget* makeDockArea(CDockManager* manager, CDockContainerWidget* parent) {
    return make<CDockAreaWidget>(manager, &CDockViewFactory::createDockArea, manager, parent);
}

CDockAreaTitleBar* makeDockAreaTitleBar(const CDockManager* manager, CDockAreaWidget* area) {
    return make<CDockAreaTitleBar>(manager, &CDockViewFactory::createDockAreaTitleBar, area);
}

CDockSplitter* makeSplitter(CDockManager* manager, Qt::Orientation orientation, QWidget* parent) {
    return make<CDockSplitter>(manager, &CDockViewFactory::createSplitter, orientation, parent);
}

CFloatingDockContainer* makeFloatingDockContainer(CDockManager* manager) {
    return make<CFloatingDockContainer>(manager, &CDockViewFactory::createFloatingDockContainer, manager);
}

CDockWidgetTab* makeDockWidgetTab(const CDockManager* manager, CDockWidget* dockWidget) {
    return make<CDockWidgetTab>(manager, &CDockViewFactory::createDockWidgetTab, dockWidget);
}

} // namespace mvx::internal
