#pragma once

#include "Harness.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

// The same panels (labels named "Panel <i>") in the library, in Qt's own
// QMainWindow/QDockWidget and in plain splitters and tab widgets.
namespace bench {

QString panelName(int index);

// A grouping of panels into tabbed areas, laid out as columns of areas.
struct Arrangement {
    std::vector<std::vector<int>> groups;
    int columns = 1;

    // Five consecutive panels a group.
    static Arrangement blocks(int panels);
    // Four panels a group, dealt out like cards: another grouping of the
    // same panels, with another number of areas.
    static Arrangement dealt(int panels);
    // Consecutive panels in groups of the sizes given.
    static Arrangement ofSizes(const std::vector<int>& sizes);
    // The first panel of every group moved to the end of the next group, the
    // last group's into the first: what the demo's perspectives do.
    Arrangement firstPanelsMovedOn() const;
};

class DockingWindow {
public:
    virtual ~DockingWindow();
    // Puts the panels, which the window has created, into the arrangement.
    virtual void arrange(const Arrangement& arrangement) = 0;
    virtual QByteArray saveState() const = 0;
    virtual bool restoreState(const QByteArray& state) = 0;
    // Hides every panel, then shows every panel again.
    virtual void toggleEveryPanel() = 0;
    // Another current tab in every area and other splitter sizes, the
    // grouping unchanged.
    virtual void reshape() = 0;
    // True when the panels are grouped exactly as the arrangement says.
    virtual bool holds(const Arrangement& arrangement) const = 0;
    virtual QWidget& window() = 0;
    void show();
};

// The library's window, Qt's, or the floor's plain one.
std::unique_ptr<DockingWindow> makeDockingWindow(Side side, int panels);

} // namespace bench
