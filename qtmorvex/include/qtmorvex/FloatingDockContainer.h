#pragma once

#include "Export.h"

#include <QtWidgets/QWidget>

namespace mvx {

class CDockContainerWidget;
class CDockManager;
class CDockWidget;

// A tool window of the manager's window that holds a container of its own,
// so it can hold several areas in splits and tabs.
class MVX_EXPORT CFloatingDockContainer : public QWidget {
    Q_OBJECT
public:
    explicit CFloatingDockContainer(CDockManager* dockManager);
    ~CFloatingDockContainer() override;

    CDockManager* dockManager() const;
    CDockContainerWidget* dockContainer() const;
    QList<CDockWidget*> dockWidgets() const;

    // Puts every dock widget back where it was last docked.
    void dockBack();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class CDockAreaWidget;
    friend class CDockContainerWidget;
    friend class CDockWidget;
    void updateWindowTitle();
    // Hides an emptied window, or brings it back when it has content again.
    void updateForContent(bool hasOpenDockWidgets);
    struct Private;
    Private* d;
};

} // namespace mvx
