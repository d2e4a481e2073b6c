#include "IdeWindow.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>

#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QUndoStack>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

const char* const IdeWindow::GeometryKey = "window/geometry";
const char* const IdeWindow::LayoutKey = "window/dockLayout";
const char* const IdeWindow::PerspectivesGroup = "perspectives";

namespace {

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

QPlainTextEdit* createEditor() {
    auto* editor = new QPlainTextEdit;
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(QString::fromUtf8(SampleSource));
    return editor;
}

QTreeWidget* createProjectTree() {
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("parser")});
    auto* sources = new QTreeWidgetItem(root, {QStringLiteral("src")});
    for (const char* file : {"Parser.cpp", "Parser.h", "main.cpp"})
        new QTreeWidgetItem(sources, {QString::fromLatin1(file)});
    new QTreeWidgetItem(root, {QStringLiteral("CMakeLists.txt")});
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
    createMenus();
    createPanels();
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

void IdeWindow::createPanels() {
    mvx::CDockAreaWidget* editorArea = m_dockManager->addDockWidget(
        mvx::CenterDockWidgetArea, createPanel(QStringLiteral("editor"), tr("Parser.cpp"), createEditor()));
    mvx::CDockAreaWidget* projectArea = m_dockManager->addDockWidget(
        mvx::LeftDockWidgetArea, createPanel(QStringLiteral("project"), tr("Project"), createProjectTree()));
    m_dockManager->addDockWidget(mvx::BottomDockWidgetArea,
                                 createPanel(QStringLiteral("outline"), tr("Outline"), createOutline()),
                                 projectArea);
    mvx::CDockWidget* output = createPanel(QStringLiteral("output"), tr("Output"), createOutput());
    mvx::CDockAreaWidget* outputArea =
        m_dockManager->addDockWidget(mvx::BottomDockWidgetArea, output, editorArea);
    m_dockManager->addDockWidget(mvx::CenterDockWidgetArea,
                                 createPanel(QStringLiteral("problems"), tr("Problems"), createProblems()),
                                 outputArea);
    outputArea->setCurrentDockWidget(output);
}

mvx::CDockWidget* IdeWindow::createPanel(const QString& objectName, const QString& title, QWidget* content) {
    mvx::CDockWidget* panel = m_dockManager->createDockWidget(title);
    // Saved layouts and perspectives find panels by object name; a fixed one
    // keeps them valid when the titles are translated.
    panel->setObjectName(objectName);
    panel->setWidget(content, mvx::CDockWidget::ForceNoScrollArea);
    m_viewMenu->addAction(panel->toggleViewAction());
    return panel;
}

void IdeWindow::createMenus() {
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    QAction* quit = fileMenu->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // Every change of the arrangement is a step of the manager's undo stack.
    // Its own keys come first: Ctrl+Z and Ctrl+Shift+Z stay with the editor
    // while it has the focus, and undo the layout only elsewhere.
    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = m_dockManager->undoStack()->createUndoAction(editMenu, tr("&Undo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence::Undo});
    editMenu->addAction(undo);
    QAction* redo = m_dockManager->undoStack()->createRedoAction(editMenu, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    editMenu->addAction(redo);

    // Filled by createPanel(), one toggle action per panel.
    m_viewMenu = menuBar()->addMenu(tr("&View"));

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
    if (ok && !name.isEmpty())
        savePerspective(name);
}

void IdeWindow::savePerspective(const QString& name) {
    m_dockManager->addPerspective(name);
    QSettings settings;
    settings.remove(QLatin1String(PerspectivesGroup));
    settings.beginGroup(QLatin1String(PerspectivesGroup));
    m_dockManager->savePerspectives(settings);
}

void IdeWindow::rebuildPerspectivesMenu() {
    m_perspectivesMenu->clear();
    m_perspectivesMenu->addAction(tr("&Save current as..."), this, &IdeWindow::askForPerspectiveName);
    const QStringList names = m_dockManager->perspectiveNames();
    if (!names.isEmpty())
        m_perspectivesMenu->addSeparator();
    for (const QString& name : names)
        m_perspectivesMenu->addAction(name, this, [this, name] { m_dockManager->openPerspective(name); });
}

void IdeWindow::restoreSettings() {
    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(GeometryKey)).toByteArray());
    // A layout that cannot be read (damaged, or from another version) is
    // refused as a whole and the default arrangement stays.
    const QByteArray layout = settings.value(QLatin1String(LayoutKey)).toByteArray();
    if (!layout.isEmpty())
        m_dockManager->restoreState(layout, LayoutVersion);
    settings.beginGroup(QLatin1String(PerspectivesGroup));
    m_dockManager->loadPerspectives(settings);
}

void IdeWindow::saveLayout() const {
    QSettings settings;
    settings.setValue(QLatin1String(GeometryKey), saveGeometry());
    settings.setValue(QLatin1String(LayoutKey), m_dockManager->saveState(LayoutVersion));
}

void IdeWindow::closeEvent(QCloseEvent* event) {
    saveLayout();
    QMainWindow::closeEvent(event);
}
