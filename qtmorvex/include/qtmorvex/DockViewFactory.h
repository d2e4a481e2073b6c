#pragma once

#include "Export.h"

#include <QtCore/qnamespace.h>

class QWidget;

namespace mvx {

class CDockAreaTitleBar;
class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockSplitter;
class CDockWidget;
class CDockWidgetTab;
class CFloatingDockContainer;

/// Makes the views of a dock manager's layout: its areas and their title
/// bars, its splitters, its floating windows and the tabs of its dock
/// widgets. A manager uses defaultFactory() until
/// CDockManager::setViewFactory() gives it one of the application's: a
/// subclass that overrides some of the functions to return subclasses of
/// the views, such as a title bar with buttons of its own or a tab that
/// looks different. Each function returns a new view made from its
/// arguments; the library owns it from then on (a null answer gets the
/// library's own view). The views that a manager has already keep their
/// class. A dock widget's tab is made with the dock widget, by the factory
/// of the manager it is made in (CDockManager::createDockWidget()).
class MVX_EXPORT CDockViewFactory {
public:
    CDockViewFactory();
    virtual ~CDockViewFactory();

    /// An area of dockManager's layout, placed in parent at first.
    virtual CDockAreaWidget* createDockArea(CDockManager* dockManager, CDockContainerWidget* parent);
    /// The title bar of an area, made while the area is constructed: the
    /// area's dockManager() is set, its dock widgets and titleBar() not yet.
    virtual CDockAreaTitleBar* createDockAreaTitleBar(CDockAreaWidget* dockArea);
    /// A split of the layout; the layout gives it its children.
    virtual CDockSplitter* createSplitter(Qt::Orientation orientation, QWidget* parent);
    /// A floating window of dockManager.
    virtual CFloatingDockContainer* createFloatingDockContainer(CDockManager* dockManager);
    /// The tab of a dock widget, a child of the dock widget, made while the
    /// dock widget is constructed: its title and icon are ready, no more.
    virtual CDockWidgetTab* createDockWidgetTab(CDockWidget* dockWidget);

    /// The library's own factory, making the views of the classes named.
    static CDockViewFactory* defaultFactory();

private:
    Q_DISABLE_COPY_MOVE(CDockViewFactory)
};

} // namespace mvx
