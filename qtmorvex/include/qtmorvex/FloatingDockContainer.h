#pragma once

#include "Export.h"

#include <QtWidgets/QWidget>

namespace mvx {

class CDockContainerWidget;
class CDockManager;
class CDockWidget;

class DockManagerPrivate;

namespace internal {
class FloatingWindows;
class LayoutController;
class LayoutViews;
}

/// A tool window of the manager's window that holds a container of its own,
/// so it can hold several areas in splits and tabs. The view of a floating
/// window of the manager's layout, made by the library only: applications
/// never construct one. Closing it closes its dock widgets, except those
/// that are not DockWidgetClosable, which keep it open.
class MVX_EXPORT CFloatingDockContainer : public QWidget {
    Q_OBJECT
public:
    ~CFloatingDockContainer() override;

    /// The manager that owns the window.
    CDockManager* dockManager() const;
    /// Owned by the window.
    CDockContainerWidget* dockContainer() const;
    /// The dock widgets of its areas, closed ones included.
    QList<CDockWidget*> dockWidgets() const;

    /// Puts every dock widget back where it was last docked.
    void dockBack();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CDockAreaWidget;
    friend class CDockManager;
    friend class DockManagerPrivate;
    friend class internal::LayoutController;
    friend class internal::FloatingWindows;
    friend class CDockWidget;
    friend class internal::LayoutViews;
    explicit CFloatingDockContainer(CDockManager* dockManager);
    quint32 nodeId() const;
    void setNodeId(quint32 id);
    void updateWindowTitle();
    // Hides an emptied window, or brings it back when it has content again.
    void updateForContent(bool hasOpenDockWidgets);
    struct Private;
    Private* d;
};

} // namespace mvx
