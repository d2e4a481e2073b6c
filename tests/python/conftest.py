"""Shared fixtures of the Python tests: one QApplication, and a shown main
window whose central widget is a dock manager with panels placed by a short
notation ("a C; b R@a" puts a in the center, then b right of a's area)."""

import gc
import sys

import pytest
from PyQt6.QtCore import QEvent, QSettings
from PyQt6.QtWidgets import QApplication, QLabel, QMainWindow

from qtmorvex import CDockManager, CFloatingDockContainer, DockWidgetArea

AREAS = {
    'L': DockWidgetArea.LeftDockWidgetArea,
    'R': DockWidgetArea.RightDockWidgetArea,
    'T': DockWidgetArea.TopDockWidgetArea,
    'B': DockWidgetArea.BottomDockWidgetArea,
    'C': DockWidgetArea.CenterDockWidgetArea,
}


@pytest.fixture(scope='session')
def app():
    application = QApplication.instance() or QApplication(sys.argv[:1])
    yield application


@pytest.fixture(autouse=True)
def isolated(app, tmp_path):
    """Each test starts with the default flags, settings in its own folder,
    and leaves no window or deferred deletion behind."""
    saved = CDockManager.configFlags()
    QSettings.setPath(QSettings.Format.IniFormat, QSettings.Scope.UserScope, str(tmp_path))
    yield
    CDockManager.setConfigFlags(saved)
    # Floating windows go with their managers.
    for widget in QApplication.topLevelWidgets():
        if not isinstance(widget, CFloatingDockContainer):
            widget.close()
            widget.deleteLater()
    app.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)
    gc.collect()


class Docking:
    """A shown main window with a dock manager as its central widget."""

    def __init__(self, flags=None):
        saved = CDockManager.configFlags()
        if flags is not None:
            CDockManager.setConfigFlags(flags)
        self.window = QMainWindow()
        self.window.resize(900, 700)
        self.manager = CDockManager(self.window)
        CDockManager.setConfigFlags(saved)
        self.window.show()

    def panel(self, name):
        dock_widget = self.manager.createDockWidget(name)
        dock_widget.setWidget(QLabel(name))
        return dock_widget

    def place(self, steps):
        for step in steps.split(';'):
            name, placement = step.split()
            target = None
            if '@' in placement:
                placement, target_name = placement.split('@')
                target = self.manager.findDockWidget(target_name).dockAreaWidget()
            dock_widget = self.manager.findDockWidget(name) or self.panel(name)
            assert self.manager.addDockWidget(AREAS[placement], dock_widget, target) is not None, step
        return self

    def __getitem__(self, name):
        return self.manager.findDockWidget(name)

    def areas(self):
        """The docked areas in layout order, each as the names of its open tabs."""
        return [[d.objectName() for d in area.openedDockWidgets()] for area in self.manager.openedDockAreas()]


@pytest.fixture
def docking(app):
    return Docking()
