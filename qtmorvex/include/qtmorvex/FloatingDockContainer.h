#pragma once

#include "Export.h"

#include <QtWidgets/QWidget>

namespace mvx {

class CDockContainerWidget;
class CDockManager;
class CDockWidget;
class FloatingDockContainerPrivate;

/// A tool window of the manager's window that holds a container of its own,
/// so it can hold several areas in splits and tabs. The view of a floating
/// window of the manager's layout, made by the manager's view factory
/// (CDockViewFactory). Closing it closes its dock widgets, except those
/// that are not DockWidgetClosable, which keep it open.
class MVX_EXPORT CFloatingDockContainer : public QWidget {
    Q_OBJECT
public:
    /// For CDockViewFactory::createFloatingDockContainer() and its overrides:
    /// a window of dockManager, which owns it and gives it its content.
    explicit CFloatingDockContainer(CDockManager* dockManager);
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
    FloatingDockContainerPrivate* d;
};

} // namespace mvx
