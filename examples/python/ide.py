"""The IDE example in Python: a central area where the project's files open
as tabs next to a start page, "Project" and "Outline" split on the left,
"Output" and "Problems" as tabs below, Undo and Redo of layout changes, a
View menu with "Lock Layout" and the panels, and named perspectives. The
arrangement, the open files and the lock are kept in QSettings between runs."""

import sys

from PyQt6.QtCore import QSettings
from PyQt6.QtGui import QFontDatabase, QKeySequence
from PyQt6.QtWidgets import (QApplication, QInputDialog, QLabel, QListWidget, QMainWindow,
                             QPlainTextEdit, QTreeWidget, QTreeWidgetItem)

from qtmorvex import CDockManager, CDockWidget, DockWidgetArea

LAYOUT_VERSION = 1  # bump when the panels change: older layouts are then ignored
FILES = {'Parser.cpp': '// Splits a line into words.\n', 'Parser.h': 'class Parser;\n',
         'main.cpp': 'int main() { return 0; }\n'}
DOCUMENT_PREFIX = 'document:'


def text_panel(text, read_only=False):
    edit = QPlainTextEdit(text)
    edit.setReadOnly(read_only)
    edit.setFont(QFontDatabase.systemFont(QFontDatabase.SystemFont.FixedFont))
    return edit


def tree_panel(headers, rows):
    tree = QTreeWidget()
    tree.setHeaderLabels(headers)
    tree.setHeaderHidden(len(headers) == 1)
    for row in rows:
        QTreeWidgetItem(tree, row)
    return tree


class IdeWindow(QMainWindow):
    def __init__(self):
        super().__init__()
        self.setWindowTitle('Morvex IDE example (Python)')
        self.resize(1000, 680)
        CDockManager.setConfigFlag(CDockManager.eConfigFlag.FocusHighlighting)  # read when a manager is made
        self.dock_manager = manager = CDockManager(self)
        self.menuBar().addMenu('&File').addAction('&Quit', QKeySequence.StandardKey.Quit, self.close)
        edit_menu = self.menuBar().addMenu('&Edit')
        edit_menu.addAction(manager.undoStack().createUndoAction(edit_menu, '&Undo'))
        edit_menu.addAction(manager.undoStack().createRedoAction(edit_menu, '&Redo'))
        self.view_menu = self.menuBar().addMenu('&View')
        lock = self.view_menu.addAction('&Lock Layout')
        lock.setCheckable(True)
        lock.toggled.connect(manager.setLayoutLocked)
        manager.layoutLockedChanged.connect(lock.setChecked)
        self.view_menu.addSeparator()
        self.perspectives_menu = self.menuBar().addMenu('&Perspectives')
        self.perspectives_menu.aboutToShow.connect(self.fill_perspectives_menu)

        # The start page holds the middle; files open as tabs next to it.
        start = manager.createDockWidget('Start')
        start.setObjectName('start')
        start.setWidget(QLabel('Double-click a file in "Project" to open it.'))
        documents = manager.setCentralWidget(start)
        manager.setCentralAreaTakesTabs(True)
        for name in [*FILES, 'Parser.cpp']:
            self.open_document(name)
        project = tree_panel(['File'], [[name] for name in FILES])
        project.itemActivated.connect(lambda item: self.open_document(item.text(0)))
        project_area = self.add_panel('project', 'Project', project, DockWidgetArea.LeftDockWidgetArea)
        outline = QListWidget()
        outline.addItems(['Parser::words(const QString&)', 'Parser::flush(QString&, QStringList&)'])
        self.add_panel('outline', 'Outline', outline, DockWidgetArea.BottomDockWidgetArea, project_area)
        output_area = self.add_panel('output', 'Output', text_panel('[1/1] Linking parser\n', True),
                                     DockWidgetArea.BottomDockWidgetArea, documents)
        self.add_panel('problems', 'Problems', tree_panel(['File', 'Line', 'Message'], []),
                       DockWidgetArea.CenterDockWidgetArea, output_area)
        output_area.setCurrentIndex(0)

        # Files a stored layout names are opened again by the factory.
        manager.setDockWidgetFactory(self.create_document)
        settings = QSettings()
        self.restoreGeometry(settings.value('window/geometry', b''))
        manager.setLayoutLocked(settings.value('window/locked', False, bool))
        layout = settings.value('window/dockLayout', b'')
        if layout:
            manager.restoreState(layout, LAYOUT_VERSION)  # an unreadable one is refused
        settings.beginGroup('perspectives')
        manager.loadPerspectives(settings)
        manager.undoStack().clear()  # the first arrangement is no step to undo

    def add_panel(self, name, title, content, area, beside=None):
        panel = self.dock_manager.createDockWidget(title)
        panel.setObjectName(name)  # saved layouts find panels by object name
        panel.setWidget(content, CDockWidget.eInsertMode.ForceNoScrollArea)
        self.view_menu.addAction(panel.toggleViewAction())
        return self.dock_manager.addDockWidget(area, panel, beside)

    def create_document(self, object_name):
        file_name = object_name.removeprefix(DOCUMENT_PREFIX)
        if not object_name.startswith(DOCUMENT_PREFIX) or file_name not in FILES:
            return None  # a file gone since the layout was saved is not opened
        document = self.dock_manager.createDockWidget(file_name)
        document.setObjectName(object_name)
        document.setWidget(text_panel(FILES[file_name]), CDockWidget.eInsertMode.ForceNoScrollArea)
        return document

    def open_document(self, file_name):
        manager = self.dock_manager
        document = manager.findDockWidget(DOCUMENT_PREFIX + file_name)
        if document is None:
            document = self.create_document(DOCUMENT_PREFIX + file_name)
            manager.addDockWidget(DockWidgetArea.CenterDockWidgetArea, document,
                                  manager.centralWidget().dockAreaWidget())
        document.toggleView(True)
        document.dockAreaWidget().setCurrentDockWidget(document)

    def fill_perspectives_menu(self):
        self.perspectives_menu.clear()
        self.perspectives_menu.addAction('&Save current as...', self.save_perspective)
        for name in self.dock_manager.perspectiveNames():
            self.perspectives_menu.addAction(name, lambda name=name: self.dock_manager.openPerspective(name))

    def save_perspective(self):
        name, ok = QInputDialog.getText(self, 'Save perspective', 'Name of the perspective:')
        if ok and name.strip():
            self.dock_manager.addPerspective(name.strip())
            settings = QSettings()
            settings.remove('perspectives')
            settings.beginGroup('perspectives')
            self.dock_manager.savePerspectives(settings)

    def closeEvent(self, event):
        # Here, not at quit: by then the floating windows are closed.
        settings = QSettings()
        settings.setValue('window/geometry', self.saveGeometry())
        settings.setValue('window/locked', self.dock_manager.isLayoutLocked())
        settings.setValue('window/dockLayout', self.dock_manager.saveState(LAYOUT_VERSION))
        super().closeEvent(event)


def main():
    app = QApplication(sys.argv)
    app.setOrganizationName('Morvex')
    app.setApplicationName('IDE example (Python)')
    window = IdeWindow()
    window.show()
    return app.exec()


if __name__ == '__main__':
    sys.exit(main())
