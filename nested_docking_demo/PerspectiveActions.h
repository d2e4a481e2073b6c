#pragma once

#include <QtCore/QString>
#include <QtGui/QAction>

namespace QtMvxUtl {

class DockInDockWidget;

// An entry of "Load perspective": opens the perspective it is named after.
class LoadPerspectiveAction : public QAction {
    Q_OBJECT
public:
    LoadPerspectiveAction(QObject* parent, const QString& perspectiveName, DockInDockWidget& group);
    ~LoadPerspectiveAction() override;

public Q_SLOTS:
    void load();

private:
    QString perspectiveName;
    DockInDockWidget* group;
};

// An entry of "Remove perspective": forgets the perspective it is named after.
class RemovePerspectiveAction : public QAction {
    Q_OBJECT
public:
    RemovePerspectiveAction(QObject* parent, const QString& perspectiveName, DockInDockWidget& group);
    ~RemovePerspectiveAction() override;

public Q_SLOTS:
    void remove();

private:
    QString perspectiveName;
    DockInDockWidget* group;
};

} // namespace QtMvxUtl
