#pragma once

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockViewFactory.h>
#include <qtmorvex/DockWidgetTab.h>

#include <functional>

class QToolButton;

// A title bar with a button of its own, ahead of the library's: it asks for
// a new note in its area.
class NotesTitleBar : public mvx::CDockAreaTitleBar {
    Q_OBJECT
public:
    explicit NotesTitleBar(mvx::CDockAreaWidget* area);

    QToolButton* newNoteButton() const { return m_newNote; }

Q_SIGNALS:
    void newNoteRequested(mvx::CDockAreaWidget* area);

private:
    QToolButton* m_newNote;
};

// A tab that shows a dot before the title while its note has unsaved
// changes, as the dock widget's windowModified property says.
class NoteTab : public mvx::CDockWidgetTab {
    Q_OBJECT
public:
    explicit NoteTab(mvx::CDockWidget* dockWidget);

    bool showsModified() const { return m_modified; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_modified = false;
};

// Gives the manager the two views above; the rest stays the library's.
class NotesViewFactory : public mvx::CDockViewFactory {
public:
    using NewNote = std::function<void(mvx::CDockAreaWidget* area)>;
    explicit NotesViewFactory(NewNote newNote) : m_newNote(std::move(newNote)) {}

    mvx::CDockAreaTitleBar* createDockAreaTitleBar(mvx::CDockAreaWidget* dockArea) override;
    mvx::CDockWidgetTab* createDockWidgetTab(mvx::CDockWidget* dockWidget) override;

private:
    NewNote m_newNote;
};
