#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>

class QObject;
class QWidget;

namespace mvx {

class CDockAreaWidget;
class CDockWidget;
class CFloatingDockContainer;
class DockManagerPrivate;

namespace internal {

// A manager's floating windows: where they open and stay on the screen,
// floating dock widgets and areas into them and docking them back, and
// showing them together with the manager and above its window.
class FloatingWindows {
public:
    explicit FloatingWindows(DockManagerPrivate* d) : d(d) {}

    // Floating windows to show together with the manager and its window.
    QList<QPointer<CFloatingDockContainer>> hiddenWithManager;
    bool hiddenWithFloatingWidgets = false;

    void registerFloatingWidget(CFloatingDockContainer* floatingWidget);
    // The user ended a move or resize of a floating window.
    void floatingWidgetMoved(CFloatingDockContainer* floatingWidget);
    void closeFloatingWidget(CFloatingDockContainer* floatingWidget);
    // Starts telling the application's end from the user's closes.
    static void watchApplicationEnd();
    static bool isApplicationEnding();
    void floatDockWidget(CDockWidget* dockWidget);
    void floatDockArea(CDockAreaWidget* area);
    void disposeFloatingWidget(CFloatingDockContainer* floatingWidget);
    void dockBack(CDockWidget* dockWidget);
    void dockBack(CFloatingDockContainer* floatingWidget);
    void showFloatingWidget(CFloatingDockContainer* floatingWidget);
    QRect clampedToScreen(const QRect& geometry) const;
    void showWaitingFloatingWindows();
    // Floating windows stand above the manager's window, really raised in
    // the window system, in the order they had among themselves.
    void raiseFloatingWindows();

private:
    QRect floatingGeometryFor(const QWidget* widget) const;
    // Where a window of dock widgets floated by a button or a call opens:
    // where the first of them floated last, else beside what they leave.
    QRect floatingGeometry(const QWidget* leaving, const QStringList& names) const;
    static void activateFloatingWidgetOf(const CDockWidget* dockWidget);

    DockManagerPrivate* const d;
};

} // namespace internal
} // namespace mvx
