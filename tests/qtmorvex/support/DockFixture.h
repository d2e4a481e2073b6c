#pragma once

#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <qtmorvex/DockManager.h>

namespace mvx {
class CDockSplitter;
class CDockWidget;
} // namespace mvx

// The side a letter of the notation stands for: L R T B C.
mvx::DockWidgetArea areaFromLetter(QChar letter);

// Drags a handle of a splitter by distance pixels along it, as the user
// does, and lets go.
void dragSplitterHandle(mvx::CDockSplitter* splitter, int handle, int distance);
// Drags the handles one after the other until the shown children have
// the given sizes, as near as their minimum sizes allow.
void dragSplitterTo(mvx::CDockSplitter* splitter, const QList<int>& sizes);

// Where the compositor owns the windows (Wayland): it places, moves, resizes
// and activates them, an application only asks, and synthetic mouse events
// reach neither its moves and resizes nor its drags between windows.
bool compositorOwnsWindows();
// Waits until a shown window is active. Where the compositor owns windows
// an application cannot ask for that, but the compositor gives a window it
// maps the keyboard a little after showing it.
bool waitForWindowActive(QWidget* window);

// A shown main window with a dock manager as its central widget, and a short
// notation to build layouts: place("a C; b R; c B@a; d C@a#0") adds panel a
// to the center, b on the right edge, c below the area holding a, and d as
// the first tab of that area. Letters: L R T B C.
class DockFixture {
public:
    // The manager is created under the given process-wide flags, which are
    // restored right after.
    explicit DockFixture(mvx::CDockManager::ConfigFlags flags = mvx::CDockManager::DefaultConfig);

    mvx::CDockWidget* panel(const QString& name);
    void place(const QString& steps);
    mvx::CDockWidget* dockWidget(const QString& name) const;

    QMainWindow window;
    mvx::CDockManager* manager = nullptr;
};
