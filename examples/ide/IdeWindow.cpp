/*
 * Puts together a dockable editor window around one dock manager, which holds the layout, the undo
 * stack and the perspectives. A document is a dock widget whose object name is a prefix plus the
 * file name; opening, listing, closing and restoring all meet through that name. The texts come
 * from literals compiled into the program, not from the disk. Construction runs in a fixed order:
 * manager, menus, panels, document factory, stored settings. Perspectives are stored as soon as
 * one is saved, while geometry, layout and lock are stored when the window closes.
 */
#include "IdeWindow.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QtCore/QHash>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QUndoStack>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

// Renaming one of these keys orphans what earlier runs stored under it: the value then reads as
// missing and the default applies.
const char* const IdeWindow::GeometryKey = "window/geometry";
const char* const IdeWindow::LayoutKey = "window/dockLayout";
const char* const IdeWindow::LockKey = "window/layoutLocked";
// Saved layouts carry this prefix inside their object names, so with another prefix
// createDocument() would turn down the documents they name.
const char* const IdeWindow::DocumentPrefix = "document:";
const char* const IdeWindow::PerspectivesGroup = "perspectives";

namespace {

// A raw string needs no escapes, but a closing parenthesis directly followed by a double quote
// would end it early. The text begins right after the opening parenthesis, so the editor shows no
// blank first line.
const char* const SampleSource = R"(#include "Parser.h"

// Splits a line into words; quoted words keep their spaces.
QStringList Parser::words(const QString& line) const {
    QStringList result;
    QString word;
    bool quoted = false;
    for (QChar c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            flush(word, result);
        else
            word += c;
    }
    flush(word, result);
    return result;
}
)";

const char* const SampleHeader = R"(#pragma once

#include <QtCore/QStringList>

class Parser {
public:
    QStringList words(const QString& line) const;

private:
    static void flush(QString& word, QStringList& words);
};
)";

// Inside the raw string the \n stays a backslash and an n, as it should look in the editor.
const char* const SampleMain = R"(#include "Parser.h"

#include <QtCore/QTextStream>

int main() {
    QTextStream in(stdin);
    QTextStream out(stdout);
    const Parser parser;
    while (!in.atEnd())
        out << parser.words(in.readLine()).join('|') << '\n';
}
)";

const char* const SampleProject = R"(cmake_minimum_required(VERSION 3.25)
project(parser LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core)
add_executable(parser src/Parser.cpp src/main.cpp)
target_link_libraries(parser PRIVATE Qt6::Core)
)";

// The files of the sample project by name; an unknown name has none.
const char* sampleText(const QString& fileName) {
    // Built on the first call and kept. The values point to string literals, which live as long as
    // the program, so nobody has to free a returned text.
    static const QHash<QString, const char*> files{{QStringLiteral("Parser.cpp"), SampleSource},
                                                   {QStringLiteral("Parser.h"), SampleHeader},
                                                   {QStringLiteral("main.cpp"), SampleMain},
                                                   {QStringLiteral("CMakeLists.txt"), SampleProject}};
    // For a missing key value() gives a default-constructed pointer, which is null;
    // createDocument() relies on that to refuse the file.
    return files.value(fileName);
}

// The editor has no parent yet; createDocument() hands it to its dock widget.
QPlainTextEdit* createEditor(const char* text) {
    auto* editor = new QPlainTextEdit;
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(QString::fromUtf8(text));
    return editor;
}

QLabel* createStartPage() {
    // A free function has no tr() of its own; borrowing the window's puts the text in the
    // IdeWindow translation context.
    auto* page = new QLabel(IdeWindow::tr("<h3>parser</h3><p>Double-click a file in the project to open it.</p>"));
    page->setAlignment(Qt::AlignCenter);
    // A label takes no focus by default; with this the page gets it by click and by Tab.
    page->setFocusPolicy(Qt::StrongFocus);
    return page;
}

// Leaves are files and items with children are folders. The click handler in createPanels() passes
// a leaf's text to openDocument(), so it must match a name known to sampleText().
QTreeWidget* createProjectTree() {
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    // Passing the parent to the constructor both inserts the item and gives its ownership to the
    // tree.
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("parser")});
    auto* sources = new QTreeWidgetItem(root, {QStringLiteral("src")});
    for (const char* file : {"Parser.cpp", "Parser.h", "main.cpp"})
        new QTreeWidgetItem(sources, {QString::fromLatin1(file)});
    new QTreeWidgetItem(root, {QStringLiteral("CMakeLists.txt")});
    // Comes last so that it reaches the items added above.
    tree->expandAll();
    return tree;
}

QListWidget* createOutline() {
    auto* outline = new QListWidget;
    outline->addItems({QStringLiteral("Parser::words(const QString&)"),
                       QStringLiteral("Parser::flush(QString&, QStringList&)")});
    return outline;
}

QPlainTextEdit* createOutput() {
    auto* output = new QPlainTextEdit;
    output->setReadOnly(true);
    output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    output->setPlainText(QStringLiteral("[1/3] Building CXX object src/Parser.cpp.o\n"
                                        "[2/3] Building CXX object src/main.cpp.o\n"
                                        "[3/3] Linking CXX executable parser\n"));
    return output;
}

QTreeWidget* createProblems() {
    auto* problems = new QTreeWidget;
    // The labels also set the number of columns; a tree widget starts with just one.
    problems->setHeaderLabels({IdeWindow::tr("File"), IdeWindow::tr("Line"), IdeWindow::tr("Message")});
    new QTreeWidgetItem(problems, {QStringLiteral("Parser.cpp"), QStringLiteral("12"),
                                   IdeWindow::tr("comparison of QChar with a char literal")});
    return problems;
}

} // namespace

IdeWindow::IdeWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Morvex IDE example"));
    resize(1000, 680);
    // Flags are read once, when a manager is created: set them first.
    mvx::CDockManager::setConfigFlag(mvx::CDockManager::FocusHighlighting, true);
    m_dockManager = new mvx::CDockManager(this);
    // Menus before panels: createPanel() adds to m_viewMenu, which is still null until this call.
    createMenus();
    createPanels();
    // Documents a stored layout names are opened again by the factory.
    m_dockManager->setDockWidgetFactory([this](const QString& name) { return createDocument(name); });
    // Needs both steps above: the stored layout looks for the panels by name, and asks the factory
    // for documents that do not exist yet.
    restoreSettings();
    // Building and restoring the first arrangement is no step to undo.
    m_dockManager->undoStack()->clear();
    statusBar()->showMessage(tr("Ready"));
}

mvx::CDockManager* IdeWindow::dockManager() const {
    return m_dockManager;
}

QMenu* IdeWindow::viewMenu() const {
    return m_viewMenu;
}

QMenu* IdeWindow::perspectivesMenu() const {
    return m_perspectivesMenu;
}

QAction* IdeWindow::closeAllDocumentsAction() const {
    return m_closeAllDocuments;
}

QAction* IdeWindow::lockLayoutAction() const {
    return m_lockLayout;
}

// "Parser.cpp" becomes "document:Parser.cpp", and that name decides between showing an existing
// dock widget and creating one. Returns null for a file outside the sample project.
mvx::CDockWidget* IdeWindow::openDocument(const QString& fileName) {
    const QString name = QLatin1String(DocumentPrefix) + fileName;
    mvx::CDockWidget* document = m_dockManager->findDockWidget(name);
    if (!document) {
        document = createDocument(name);
        // An unknown file leaves the layout untouched.
        if (!document)
            return nullptr;
        // The center of a target area means a tab in it; the target is the area of the start page.
        m_dockManager->addDockWidget(mvx::CenterDockWidgetArea, document,
                                     m_dockManager->centralWidget()->dockAreaWidget());
    }
    // Also brings back a document that still exists but was closed.
    document->toggleView(true);
    // The document is asked for its own area, since an existing one may have been moved out of the
    // middle.
    if (mvx::CDockAreaWidget* area = document->dockAreaWidget())
        area->setCurrentDockWidget(document);
    return document;
}

// Walks the tabs of the start page's area. The prefix test leaves out the start page itself, and
// isClosed() leaves out documents that are still in the area but hidden.
QStringList IdeWindow::documentNames() const {
    QStringList names;
    const QList<mvx::CDockWidget*> dockWidgets = m_dockManager->centralWidget()->dockAreaWidget()->dockWidgets();
    for (const mvx::CDockWidget* dockWidget : dockWidgets) {
        // The prefix is 9 characters long, so "document:main.cpp" is listed as "main.cpp".
        if (dockWidget->objectName().startsWith(QLatin1String(DocumentPrefix)) && !dockWidget->isClosed())
            names << dockWidget->objectName().mid(int(qstrlen(DocumentPrefix)));
    }
    return names;
}

// Takes the full object name because that is what the manager passes to the factory. "project"
// fails the prefix test and "document:gone.cpp" has no text, so both give null. The result is not
// placed yet: openDocument() adds it to the layout itself.
mvx::CDockWidget* IdeWindow::createDocument(const QString& objectName) {
    if (!objectName.startsWith(QLatin1String(DocumentPrefix)))
        return nullptr;
    const QString fileName = objectName.mid(int(qstrlen(DocumentPrefix)));
    const char* text = sampleText(fileName);
    // A file that is gone since the layout was saved is not opened.
    if (!text)
        return nullptr;
    mvx::CDockWidget* document = m_dockManager->createDockWidget(fileName);
    // The title stays the bare file name; the prefixed object name is the one openDocument() and
    // closeAllDocuments() search for.
    document->setObjectName(objectName);
    document->setWidget(createEditor(text), mvx::CDockWidget::ForceNoScrollArea);
    return document;
}

void IdeWindow::closeAllDocuments() {
    // One step to undo, however many documents were open.
    m_dockManager->undoStack()->beginMacro(tr("Close All Documents"));
    // The loop runs over a list of names made beforehand, so closing a document cannot disturb it.
    for (const QString& fileName : documentNames())
        m_dockManager->findDockWidget(QLatin1String(DocumentPrefix) + fileName)->toggleView(false);
    // QUndoStack blocks undo and redo while a macro is open, so each beginMacro() has to be
    // matched.
    m_dockManager->undoStack()->endMacro();
}

void IdeWindow::createPanels() {
    // The start page holds the middle, as a main window's central widget
    // does: files open as tabs next to it, and the user cannot close it or
    // drag it away.
    mvx::CDockWidget* start = m_dockManager->createDockWidget(tr("Start"));
    start->setObjectName(QStringLiteral("start"));
    start->setWidget(createStartPage(), mvx::CDockWidget::ForceNoScrollArea);
    // Must happen before the first openDocument(), which puts its tabs into the central widget's
    // area.
    mvx::CDockAreaWidget* documentArea = m_dockManager->setCentralWidget(start);
    m_dockManager->setCentralAreaTakesTabs(true);
    for (const char* file : {"Parser.cpp", "Parser.h", "main.cpp"})
        openDocument(QString::fromLatin1(file));
    // After the loop main.cpp is the current tab; opening Parser.cpp a second time creates nothing
    // and just brings it to the front.
    openDocument(QStringLiteral("Parser.cpp"));
    auto* projectTree = createProjectTree();
    // Activation is a double click or the Enter key, depending on the platform. "parser" and "src"
    // have children and are passed over; "CMakeLists.txt" has none and is opened.
    connect(projectTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item->childCount() == 0)
            openDocument(item->text(0));
    });
    // The returned area is the target for the outline, which therefore goes below the project and
    // not below the whole window.
    mvx::CDockAreaWidget* projectArea = m_dockManager->addDockWidget(
        mvx::LeftDockWidgetArea, createPanel(QStringLiteral("project"), tr("Project"), projectTree));
    m_dockManager->addDockWidget(mvx::BottomDockWidgetArea,
                                 createPanel(QStringLiteral("outline"), tr("Outline"), createOutline()),
                                 projectArea);
    mvx::CDockWidget* output = createPanel(QStringLiteral("output"), tr("Output"), createOutput());
    mvx::CDockAreaWidget* outputArea =
        m_dockManager->addDockWidget(mvx::BottomDockWidgetArea, output, documentArea);
    // Added to the center of the output's area, so the two panels share it as tabs.
    m_dockManager->addDockWidget(mvx::CenterDockWidgetArea,
                                 createPanel(QStringLiteral("problems"), tr("Problems"), createProblems()),
                                 outputArea);
    // Problems was added last; this makes Output the tab that shows first.
    outputArea->setCurrentDockWidget(output);
}

// Needs m_viewMenu. Documents and the start page are not made here, so they get no entry in the
// View menu.
mvx::CDockWidget* IdeWindow::createPanel(const QString& objectName, const QString& title, QWidget* content) {
    mvx::CDockWidget* panel = m_dockManager->createDockWidget(title);
    // Saved layouts and perspectives find panels by object name; a fixed one
    // keeps them valid when the titles are translated.
    panel->setObjectName(objectName);
    // The lists, trees and text views passed in scroll by themselves, so no second scroll area is
    // wrapped around them.
    panel->setWidget(content, mvx::CDockWidget::ForceNoScrollArea);
    m_viewMenu->addAction(panel->toggleViewAction());
    return panel;
}

void IdeWindow::createMenus() {
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    m_closeAllDocuments = fileMenu->addAction(tr("Close &All Documents"), this, &IdeWindow::closeAllDocuments);
    m_closeAllDocuments->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    fileMenu->addSeparator();
    // Closes the window instead of ending the event loop, so that closeEvent() gets to store the
    // layout.
    QAction* quit = fileMenu->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // Every change of the arrangement is a step of the manager's undo stack.
    // Its own keys come first: Ctrl+Z and Ctrl+Shift+Z stay with an editor
    // while it has the focus, and undo the layout only elsewhere.
    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    // The stack keeps the action up to date: it is disabled when there is nothing to undo, and its
    // text names the step, as in "Undo Close All Documents".
    QAction* undo = m_dockManager->undoStack()->createUndoAction(editMenu, tr("&Undo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence::Undo});
    editMenu->addAction(undo);
    QAction* redo = m_dockManager->undoStack()->createRedoAction(editMenu, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    editMenu->addAction(redo);

    // The lock first, then one toggle action per panel, added by createPanel().
    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_lockLayout = m_viewMenu->addAction(tr("&Lock Layout"));
    m_lockLayout->setCheckable(true);
    // The two connections keep the action and the manager in step, whichever changes first;
    // restoreSettings(), for one, sets the lock on the manager. They do not run in circles,
    // because setChecked() emits toggled() only on a real change.
    connect(m_lockLayout, &QAction::toggled, m_dockManager, &mvx::CDockManager::setLayoutLocked);
    connect(m_dockManager, &mvx::CDockManager::layoutLockedChanged, m_lockLayout, &QAction::setChecked);
    m_viewMenu->addSeparator();

    m_perspectivesMenu = menuBar()->addMenu(tr("&Perspectives"));
    // Rebuilt before each showing rather than on every change: a change made
    // from the menu would otherwise delete the action that is being triggered.
    connect(m_perspectivesMenu, &QMenu::aboutToShow, this, &IdeWindow::rebuildPerspectivesMenu);
}

void IdeWindow::askForPerspectiveName() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Save perspective"), tr("Name of the perspective:"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    // Cancelling and blank input both save nothing: "  debug " is stored as "debug", while three
    // spaces trim to an empty name.
    if (ok && !name.isEmpty())
        savePerspective(name);
}

void IdeWindow::savePerspective(const QString& name) {
    // Added to the manager first, since the manager's whole set is written below.
    m_dockManager->addPerspective(name);
    QSettings settings;
    // Clears the group so that perspectives the manager no longer has do not linger. It has to
    // come before beginGroup(), after which the key would mean "perspectives/perspectives".
    settings.remove(QLatin1String(PerspectivesGroup));
    settings.beginGroup(QLatin1String(PerspectivesGroup));
    m_dockManager->savePerspectives(settings);
}

void IdeWindow::rebuildPerspectivesMenu() {
    // Deletes the entries this menu owns, so they do not pile up from one showing to the next.
    m_perspectivesMenu->clear();
    m_perspectivesMenu->addAction(tr("&Save current as..."), this, &IdeWindow::askForPerspectiveName);
    const QStringList names = m_dockManager->perspectiveNames();
    if (!names.isEmpty())
        m_perspectivesMenu->addSeparator();
    // The name is captured by value: the loop variable is gone by the time an entry is clicked.
    for (const QString& name : names)
        m_perspectivesMenu->addAction(name, this, [this, name] { m_dockManager->openPerspective(name); });
}

void IdeWindow::restoreSettings() {
    QSettings settings;
    // On the first run the value is empty; restoreGeometry() then changes nothing and the size set
    // in the constructor stays.
    restoreGeometry(settings.value(QLatin1String(GeometryKey)).toByteArray());
    m_dockManager->setLayoutLocked(settings.value(QLatin1String(LockKey), false).toBool());
    // A layout that cannot be read (damaged, or from another version) is
    // refused as a whole and the default arrangement stays.
    const QByteArray layout = settings.value(QLatin1String(LayoutKey)).toByteArray();
    // Without a stored layout the arrangement made by createPanels() stays.
    if (!layout.isEmpty())
        m_dockManager->restoreState(layout, LayoutVersion);
    // Opened after the window keys are read: inside the group they would be looked up below
    // "perspectives/".
    settings.beginGroup(QLatin1String(PerspectivesGroup));
    m_dockManager->loadPerspectives(settings);
}

void IdeWindow::saveLayout() const {
    QSettings settings;
    settings.setValue(QLatin1String(GeometryKey), saveGeometry());
    // The version given here must be the one restoreSettings() passes, or the layout would be
    // refused at the next start.
    settings.setValue(QLatin1String(LayoutKey), m_dockManager->saveState(LayoutVersion));
    settings.setValue(QLatin1String(LockKey), m_dockManager->isLayoutLocked());
}

void IdeWindow::closeEvent(QCloseEvent* event) {
    // Stored before the base class accepts the event, while the panels are still in place.
    saveLayout();
    QMainWindow::closeEvent(event);
}
