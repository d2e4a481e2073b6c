"""Ownership across the language line: what the manager owns lives on when
Python lets go, what Python owns dies with its last reference, and wrappers
of deleted objects raise instead of crashing."""

import gc
import os
import subprocess
import sys

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QEvent
from PyQt6.QtWidgets import QLabel

from qtmorvex import CDockManager, CDockWidget, DockWidgetArea

from conftest import Docking


class Deaths:
    """Names of the QObjects whose C++ side was destroyed."""

    def __init__(self):
        self.names = []

    def watch(self, obj, name):
        obj.destroyed.connect(lambda: self.names.append(name))
        return obj


def collect():
    gc.collect()


@pytest.mark.parametrize('add', [
    lambda manager, dock_widget: manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, dock_widget),
    lambda manager, dock_widget: manager.setCentralWidget(dock_widget),
], ids=['addDockWidget', 'setCentralWidget'])
def test_python_dock_widget_added_belongs_to_the_manager(docking, add):
    deaths = Deaths()
    dock_widget = deaths.watch(CDockWidget('p'), 'p')
    dock_widget.setWidget(deaths.watch(QLabel('content'), 'content'))
    assert add(docking.manager, dock_widget) is not None
    del dock_widget
    collect()
    assert deaths.names == []
    assert docking['p'].widget().text() == 'content'


def test_refused_dock_widget_stays_pythons(docking):
    deaths = Deaths()
    other = Docking().place('x C')
    refused = deaths.watch(CDockWidget('p'), 'p')
    assert docking.manager.addDockWidget(DockWidgetArea.CenterDockWidgetArea, refused,
                                         other['x'].dockAreaWidget()) is None
    del refused
    collect()
    assert deaths.names == ['p']


@pytest.mark.parametrize('made_in', ['python', 'manager'])
def test_removed_dock_widget_is_given_back(docking, made_in):
    deaths = Deaths()
    docking.place('a C')
    dock_widget = CDockWidget('p') if made_in == 'python' else docking.manager.createDockWidget('p')
    deaths.watch(dock_widget, 'p')
    docking.manager.addDockWidget(DockWidgetArea.RightDockWidgetArea, dock_widget)
    docking.manager.removeDockWidget(dock_widget)
    assert dock_widget.dockManager() is None and dock_widget.parent() is None
    assert deaths.names == []
    del dock_widget
    collect()
    assert deaths.names == ['p']


def test_removing_an_unknown_dock_widget_changes_no_owner(docking):
    deaths = Deaths()
    other = Docking().place('x C')
    x = deaths.watch(other['x'], 'x')
    docking.manager.removeDockWidget(x)
    del x
    collect()
    assert deaths.names == [] and other['x'] is not None


def test_content_belongs_to_the_dock_widget(docking):
    deaths = Deaths()
    a = docking.place('a C')['a']
    content = deaths.watch(QLabel('first'), 'first')
    a.setWidget(content)
    del content
    collect()
    assert deaths.names == []
    taken = a.takeWidget()
    assert taken.text() == 'first' and taken.parent() is None and a.widget() is None
    del taken
    collect()
    assert deaths.names == ['first']
    a.setWidget(deaths.watch(QLabel('second'), 'second'))
    a.setWidget(None)
    assert deaths.names == ['first', 'second']


@pytest.mark.parametrize('how', ['sip.delete', 'deleteLater', 'parent deleted'])
def test_deleting_the_manager_from_python(app, how):
    deaths = Deaths()
    docking = Docking()
    made_in_python = deaths.watch(CDockWidget('p'), 'p')
    docking.manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, made_in_python)
    made_by_manager = deaths.watch(docking.place('m C')['m'], 'm')
    made_by_manager.setFloating(True)
    floating = made_by_manager.floatingDockContainer()
    content = deaths.watch(made_by_manager.widget(), 'content')
    if how == 'sip.delete':
        sip.delete(docking.manager)
    elif how == 'deleteLater':
        docking.manager.deleteLater()
        app.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)
    else:
        sip.delete(docking.window)
    assert sorted(deaths.names) == ['content', 'm', 'p']
    for wrapper in (made_in_python, made_by_manager, floating, content):
        assert sip.isdeleted(wrapper)
    with pytest.raises(RuntimeError):
        made_by_manager.objectName()
    del made_in_python, made_by_manager, floating, content
    collect()


def test_python_side_going_out_of_scope(app):
    """A manager owned by Python goes with its last reference, and its dock
    widgets, contents and floating windows with it."""
    deaths = Deaths()

    def build():
        manager = deaths.watch(CDockManager(), 'manager')
        manager.show()
        for name in 'ab':
            dock_widget = deaths.watch(manager.createDockWidget(name), name)
            dock_widget.setWidget(QLabel(name))
            manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, dock_widget)
        manager.findDockWidget('b').setFloating(True)
        deaths.watch(manager.findDockWidget('b').floatingDockContainer(), 'floating')
        return manager.saveState()

    assert not build().isEmpty()
    collect()
    assert sorted(deaths.names) == ['a', 'b', 'floating', 'manager']


def test_dock_widget_moved_to_another_manager(app):
    deaths = Deaths()
    first, second = Docking(), Docking()
    first.manager.setCrossManagerDocking(True)
    second.manager.setCrossManagerDocking(True)
    second.place('x C')
    moved = deaths.watch(CDockWidget('p'), 'p')
    first.manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, moved)
    assert second.manager.addDockWidget(DockWidgetArea.RightDockWidgetArea, moved) is not None
    assert moved.dockManager() is second.manager and first['p'] is None
    sip.delete(first.manager)
    del moved
    collect()
    assert deaths.names == []
    assert second['p'].dockAreaWidget().dockManager() is second.manager


def test_dock_widgets_a_python_factory_makes(app):
    """Taken ones belong to the manager; one it does not take is kept as
    createDockWidget() keeps its own, until the manager goes."""
    deaths = Deaths()
    source = Docking().place('a C; b R; c R')
    saved = source.manager.saveState()
    docking = Docking().place('a C')
    made = {'b': 'b', 'c': 'misnamed'}
    docking.manager.setDockWidgetFactory(lambda name: deaths.watch(CDockWidget(made[name]), made[name]))
    assert docking.manager.restoreState(saved)
    collect()
    assert deaths.names == [] and docking.areas() == [['a'], ['b']]
    docking.manager.setDockWidgetFactory(None)
    sip.delete(docking.window)
    assert sorted(deaths.names) == ['b', 'misnamed']


class RecordingDockWidget(CDockWidget):
    """A Python subclass whose override still reaches the library's own."""

    def __init__(self, title):
        super().__init__(title)
        self.seen = []

    def event(self, event):
        self.seen.append(event.type())
        return super().event(event)


def test_python_subclass_of_a_dock_widget(docking):
    deaths = Deaths()
    dock_widget = deaths.watch(RecordingDockWidget('p'), 'p')
    docking.manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, dock_widget)
    dock_widget.setWindowTitle('Renamed')
    assert dock_widget.tabWidget().text() == 'Renamed'
    assert QEvent.Type.WindowTitleChange in dock_widget.seen
    del dock_widget
    collect()
    assert docking['p'].seen and deaths.names == []


FLOATING_WINDOW_DELETED = '''
from PyQt6.QtCore import QEvent
from PyQt6.QtWidgets import QApplication, QLabel, QMainWindow
from qtmorvex import CDockManager, DockWidgetArea
app = QApplication([])
window = QMainWindow()
manager = CDockManager(window)
window.show()
for name in 'ab':
    dock_widget = manager.createDockWidget(name)
    dock_widget.setWidget(QLabel(name))
    manager.addDockWidget(DockWidgetArea.RightDockWidgetArea, dock_widget)
manager.findDockWidget('b').setFloating(True)
manager.floatingWidgets()[0].deleteLater()
app.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)
print(sorted(manager.dockWidgetsMap()))
'''


def test_floating_window_deleted_from_outside():
    done = subprocess.run([sys.executable, '-c', FLOATING_WINDOW_DELETED], capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'), timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() in ("['a']", "['a', 'b']")
