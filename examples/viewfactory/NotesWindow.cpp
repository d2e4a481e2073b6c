/*
 * Builds the notebook's main window with its menu and three starting notes. The menu, the title
 * bar button and the constructor all go through addNote, which wraps a text editor in a dock
 * widget and ties the document's modified flag to the widget's windowModified property. saveAll
 * clears the flags, and the tabs follow through that link.
 */
#include "NotesWindow.h"

#include "NotesViews.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

NotesWindow::NotesWindow(QWidget* parent) : QMainWindow(parent), m_manager(new mvx::CDockManager(this)) {
    setWindowTitle(tr("Notes"));
    // Before the first note: views made earlier keep the library's classes.
    m_manager->setViewFactory(new NotesViewFactory([this](mvx::CDockAreaWidget* area) { addNote(area); }));

    QMenu* notes = menuBar()->addMenu(tr("&Notes"));
    notes->addAction(tr("&New Note"), QKeySequence::New, this, [this] { addNote(); });
    notes->addAction(tr("&Save All"), QKeySequence::Save, this, &NotesWindow::saveAll);

    mvx::CDockWidget* first = addNote(nullptr, tr("Ideas for the weekend"));
    // The first note's area with the default centre side makes these two notes tabs of one area.
    addNote(first->dockAreaWidget(), tr("Milk, bread, apples"));
    addNote(nullptr, tr("Water the plants"), mvx::RightDockWidgetArea);
    resize(900, 600);
}

mvx::CDockWidget* NotesWindow::addNote(mvx::CDockAreaWidget* area, const QString& text,
                                       mvx::DockWidgetArea side) {
    mvx::CDockWidget* note = m_manager->createDockWidget(tr("Note %1").arg(++m_created));
    auto* editor = new QPlainTextEdit(text);
    // The tab shows the note's unsaved changes.
    connect(editor->document(), &QTextDocument::modificationChanged, note, &QWidget::setWindowModified);
    note->setWidget(editor);
    m_manager->addDockWidget(side, note, area);
    editor->setFocus();
    return note;
}

void NotesWindow::saveAll() {
    for (mvx::CDockWidget* note : m_manager->dockWidgetsMap()) {
        // Content of another type, or none, casts to null and is skipped.
        if (auto* editor = qobject_cast<QPlainTextEdit*>(note->widget()))
            editor->document()->setModified(false);
    }
}
