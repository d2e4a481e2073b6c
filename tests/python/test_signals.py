"""Signals of the library reaching Python slots, with their arguments
wrapped as the library's own classes."""

import pytest
from PyQt6.QtCore import Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLineEdit

from qtmorvex import CDockAreaWidget, CDockWidget


def names(args):
    return tuple(a.objectName() if hasattr(a, 'objectName') else a for a in args)


def add_tab_and_go_back(docking):
    docking.place('c C@a')
    docking['a'].dockAreaWidget().setCurrentIndex(0)


# (signal owner, signal, what to do, the arguments each emission brings)
CASES = [
    ('manager', 'dockWidgetAdded',
     lambda d: d.place('c B'), [('c',)]),
    ('manager', 'dockWidgetAboutToBeRemoved',
     lambda d: d.manager.removeDockWidget(d['b']), [('b',)]),
    ('manager', 'dockWidgetRemoved',
     lambda d: d.manager.removeDockWidget(d['b']), [('b',)]),
    ('manager', 'dockAreasAdded',
     lambda d: d.place('c B'), [()]),
    ('manager', 'dockAreaViewToggled',
     lambda d: d['b'].toggleView(False), [('dockAreaWidget', False)]),
    ('area a', 'currentChanged',
     lambda d: add_tab_and_go_back(d), [(1,), (0,)]),
    ('a', 'titleChanged',
     lambda d: d['a'].setWindowTitle('Alpha'), [('Alpha',)]),
    ('a', 'closed',
     lambda d: d['a'].toggleView(False), [()]),
    ('tab a', 'clicked',
     lambda d: QTest.mouseClick(d['a'].tabWidget(), Qt.MouseButton.LeftButton), [()]),
]


@pytest.mark.parametrize('owner, signal, action, expected', CASES, ids=[c[1] for c in CASES])
def test_signal_reaches_python(docking, owner, signal, action, expected):
    docking.place('a C; b R')
    sender = {
        'manager': docking.manager,
        'area a': docking['a'].dockAreaWidget(),
        'a': docking['a'],
        'tab a': docking['a'].tabWidget(),
    }[owner]
    received = []
    getattr(sender, signal).connect(lambda *args: received.append(args))
    action(docking)
    assert [names(args) for args in received] == expected


def test_signal_arguments_are_the_librarys_classes(docking):
    docking.place('a C; b R')
    received = []
    docking.manager.dockAreaViewToggled.connect(lambda area, shown: received.append((area, shown)))
    area = docking['b'].dockAreaWidget()
    docking['b'].toggleView(False)
    assert received == [(area, False)]
    assert isinstance(received[0][0], CDockAreaWidget)


def test_focus_signal(docking):
    docking.place('a C; b R')
    edits = {}
    for name in 'ab':
        edits[name] = QLineEdit()
        docking[name].setWidget(edits[name])
    docking.window.activateWindow()
    assert QTest.qWaitForWindowActive(docking.window)
    changes = []
    docking.manager.focusedDockWidgetChanged.connect(
        lambda old, now: changes.append((old and old.objectName(), now and now.objectName())))
    edits['a'].setFocus()
    QApplication.processEvents()
    edits['b'].setFocus()
    QApplication.processEvents()
    assert changes == [(None, 'a'), ('a', 'b')]
    assert isinstance(docking.manager.focusedDockWidget(), CDockWidget)
    assert docking.manager.focusedDockWidget() is docking['b']
