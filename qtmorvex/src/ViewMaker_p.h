#pragma once

#include <QtCore/qnamespace.h>

class QWidget;

namespace mvx {

class CDockAreaTitleBar;
class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockSplitter;
class CDockViewFactory;
class CDockWidget;
class CDockWidgetTab;
class CFloatingDockContainer;

namespace internal {

// The factory that makes the manager's views: the manager's own, else the
// library's.
CDockViewFactory* viewFactoryOf(const CDockManager* manager);

// The views, made by the factory of their manager. Where a factory makes
// none, the library's own makes it, so that the layout never lacks a view.
CDockAreaWidget* makeDockArea(CDockManager* manager, CDockContainerWidget* parent);
CDockAreaTitleBar* makeDockAreaTitleBar(const CDockManager* manager, CDockAreaWidget* area);
CDockSplitter* makeSplitter(CDockManager* manager, Qt::Orientation orientation, QWidget* parent);
CFloatingDockContainer* makeFloatingDockContainer(CDockManager* manager);
CDockWidgetTab* makeDockWidgetTab(const CDockManager* manager, CDockWidget* dockWidget);

} // namespace internal
} // namespace mvx
