"""The IDE example in Python: an editor in the middle, "Project" and
"Outline" split on the left, "Output" and "Problems" as tabs below the
editor, Undo and Redo of layout changes, a View menu of the panels and named
perspectives. The arrangement is kept in QSettings between runs."""

import sys

from PyQt6.QtCore import QSettings
from PyQt6.QtGui import QFontDatabase, QKeySequence
from PyQt6.QtWidgets import (QApplication, QInputDialog, QListWidget, QMainWindow, QPlainTextEdit,
                             QTreeWidget, QTreeWidgetItem)

from qtmorvex import CDockManager, CDockWidget, DockWidgetArea

LAYOUT_VERSION = 1  # bump when the panels change: older layouts are then ignored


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
        self.dock_manager = CDockManager(self)
        undo_stack = self.dock_manager.undoStack()
        self.menuBar().addMenu('&File').addAction('&Quit', QKeySequence.StandardKey.Quit, self.close)
        edit_menu = self.menuBar().addMenu('&Edit')
        edit_menu.addAction(undo_stack.createUndoAction(edit_menu, '&Undo'))
        edit_menu.addAction(undo_stack.createRedoAction(edit_menu, '&Redo'))
        self.view_menu = self.menuBar().addMenu('&View')
        self.perspectives_menu = self.menuBar().addMenu('&Perspectives')
        self.perspectives_menu.aboutToShow.connect(self.fill_perspectives_menu)

        editor_area = self.add_panel('editor', 'Parser.cpp', text_panel('// Splits a line into words.\n'))
        project_area = self.add_panel('project', 'Project', tree_panel(['File'], [['Parser.cpp'], ['Parser.h']]),
                                 DockWidgetArea.LeftDockWidgetArea)
        outline = QListWidget()
        outline.addItems(['Parser::words(const QString&)', 'Parser::flush(QString&, QStringList&)'])
        self.add_panel('outline', 'Outline', outline, DockWidgetArea.BottomDockWidgetArea, project_area)
        output_area = self.add_panel('output', 'Output', text_panel('[1/1] Linking parser\n', True),
                                     DockWidgetArea.BottomDockWidgetArea, editor_area)
        self.add_panel('problems', 'Problems', tree_panel(['File', 'Line', 'Message'], []),
                       DockWidgetArea.CenterDockWidgetArea, output_area)
        output_area.setCurrentIndex(0)

        settings = QSettings()
        self.restoreGeometry(settings.value('window/geometry', b''))
        layout = settings.value('window/dockLayout', b'')
        if layout:
            self.dock_manager.restoreState(layout, LAYOUT_VERSION)  # an unreadable one is refused
        settings.beginGroup('perspectives')
        self.dock_manager.loadPerspectives(settings)
        undo_stack.clear()  # the first arrangement is no step to undo

    def add_panel(self, name, title, content, area=DockWidgetArea.CenterDockWidgetArea, beside=None):
        panel = self.dock_manager.createDockWidget(title)
        panel.setObjectName(name)  # saved layouts find panels by object name
        panel.setWidget(content, CDockWidget.eInsertMode.ForceNoScrollArea)
        self.view_menu.addAction(panel.toggleViewAction())
        return self.dock_manager.addDockWidget(area, panel, beside)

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
