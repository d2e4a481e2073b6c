#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

class QAction;
class QScrollArea;

namespace mvx {

class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockWidgetTab;
class CFloatingDockContainer;

namespace internal {
class LayoutViews;
}

// A panel: one content widget, a tab that represents it in its area, and a
// checkable toggle-view action. Closing only hides it; it is never deleted
// by the library except together with its manager.
class MVX_EXPORT CDockWidget : public QFrame {
    Q_OBJECT
public:
    enum eInsertMode {
        AutoScrollArea = 0,   // wrap in a resizing scroll area unless it is one already
        ForceScrollArea = 1,  // always wrap in a scroll area
        ForceNoScrollArea = 2 // never wrap
    };
    Q_ENUM(eInsertMode)

    explicit CDockWidget(const QString& title, QWidget* parent = nullptr);
    ~CDockWidget() override;

    // Takes ownership of the content; an earlier content is deleted.
    void setWidget(QWidget* widget, eInsertMode insertMode = AutoScrollArea);
    QWidget* widget() const; // the content itself, never a wrapper
    QWidget* takeWidget();   // hands the content back to the caller, unparented

    CDockWidgetTab* tabWidget() const;
    CDockManager* dockManager() const;
    CDockContainerWidget* dockContainer() const;
    CDockAreaWidget* dockAreaWidget() const;
    CFloatingDockContainer* floatingDockContainer() const;

    bool isFloating() const;
    // True when the dock widget is all that its floating window shows.
    bool isAloneInFloatingWindow() const;
    // true floats the dock widget in a window of its own; false docks it back
    // where it was last docked (or into the manager when it never was).
    void setFloating(bool floating = true);

    // Auto-hidden, the dock widget waits as a tab on a side bar of its
    // manager and slides out over the layout when its tab is clicked.
    // Turning it off docks it back where it was, with its size. Without a
    // manager nothing happens.
    void setAutoHide(bool on, SideBarLocation location = SideBarLocation::Left);
    bool isAutoHide() const;
    // The side bar of an auto-hidden dock widget; Left otherwise.
    SideBarLocation autoHideLocation() const;

    bool isClosed() const;
    void toggleView(bool open = true);
    QAction* toggleViewAction() const;

    void setIcon(const QIcon& icon);
    QIcon icon() const;

Q_SIGNALS:
    void viewToggled(bool open);
    void opened();
    void closed();
    void titleChanged(const QString& title);
    void iconChanged(const QIcon& icon);
    void topLevelChanged(bool floating);

protected:
    bool event(QEvent* event) override;

private:
    friend class CDockAreaWidget;
    friend class CDockContainerWidget;
    friend class CDockManager;
    friend class internal::LayoutViews;
    void setDockArea(CDockAreaWidget* area);
    void setDockManager(CDockManager* manager);
    // Changes the state alone; notifyStateChanges() tells observers later
    // what changed since they last heard, so that a rearrangement reports
    // only its net effect (opened or closed, floating or docked).
    void setClosedState(bool closed);
    void notifyStateChanges();
    void onTabDoubleClicked();
    struct Private;
    Private* d;
};

} // namespace mvx
