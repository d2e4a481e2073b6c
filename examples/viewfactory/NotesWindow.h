#pragma once

#include <QtWidgets/QMainWindow>

#include <qtmorvex/DockWidgetArea.h>

namespace mvx {
class CDockAreaWidget;
class CDockManager;
class CDockWidget;
} // namespace mvx

// A notebook: each note a dock widget with a text editor. Its manager makes
// its views through NotesViewFactory, so that every area's title bar has a
// "New Note" button and every tab marks a note with unsaved changes.
class NotesWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotesWindow(QWidget* parent = nullptr);

    mvx::CDockManager* dockManager() const { return m_manager; }
    // A new note, on that side of the area (of the whole layout when null).
    mvx::CDockWidget* addNote(mvx::CDockAreaWidget* area = nullptr, const QString& text = {},
                              mvx::DockWidgetArea side = mvx::CenterDockWidgetArea);
    // Marks every note saved.
    void saveAll();

private:
    mvx::CDockManager* m_manager;
    int m_created = 0;
};
