"""The main paths from Python: building a layout, toggling, floating, saving
and restoring, perspectives, undo, auto-hide and features."""

import pytest
from PyQt6.QtCore import QByteArray, QSettings

from qtmorvex import (CDockManager, CDockWidget, CPerspectiveStore, DockWidgetArea,
                      LayoutAreaState, LayoutNodeState, LayoutState, LayoutStateCodec,
                      LayoutTabState, SideBarLocation)

from conftest import Docking
from test_drag import MouseDrag


@pytest.mark.parametrize('steps, areas', [
    ('a C', [['a']]),
    ('a C; b C@a', [['a', 'b']]),
    ('a C; b L', [['b'], ['a']]),
    ('a C; b R; c B@b', [['a'], ['b'], ['c']]),
    ('a C; b T', [['b'], ['a']]),
])
def test_build_a_layout(docking, steps, areas):
    docking.place(steps)
    assert docking.areas() == areas
    assert sorted(docking.manager.dockWidgetsMap()) == sorted(sum(areas, []))
    area = docking['a'].dockAreaWidget()
    assert area.dockManager() is docking.manager
    assert area.titleBar().tabCount() == area.dockWidgetsCount()
    assert docking['a'].dockManager() is docking.manager


def test_refused_add_returns_none(docking):
    docking.place('a C')
    other = Docking()
    foreign_area = other.place('x C')['x'].dockAreaWidget()
    refused = CDockWidget('b')
    assert docking.manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, refused, foreign_area) is None
    assert refused.dockManager() is None
    assert docking.manager.addDockWidget(DockWidgetArea.LeftDockWidgetArea, None) is None


def test_toggle_view(docking):
    docking.place('a C; b R')
    b = docking['b']
    seen = []
    b.viewToggled.connect(seen.append)
    b.toggleView(False)
    assert b.isClosed() and not b.toggleViewAction().isChecked()
    assert docking.areas() == [['a']]
    b.toggleViewAction().trigger()
    assert not b.isClosed()
    assert docking.areas() == [['a'], ['b']]
    assert seen == [False, True]


def test_float_and_dock_back(docking):
    docking.place('a C; b R')
    b = docking['b']
    created, floated = [], []
    docking.manager.floatingWidgetCreated.connect(created.append)
    b.topLevelChanged.connect(floated.append)
    b.setFloating(True)
    assert b.isFloating() and b.isAloneInFloatingWindow()
    window = b.floatingDockContainer()
    assert created == [window] and docking.manager.floatingWidgets() == [window]
    assert window.dockWidgets() == [b] and window.dockManager() is docking.manager
    assert window.dockContainer().isFloating()
    window.dockBack()
    assert not b.isFloating()
    assert floated == [True, False]
    assert docking.areas() == [['a'], ['b']]


def test_save_and_restore(docking):
    docking.place('a C; b R; c C@b')
    saved = docking.manager.saveState(3)
    docking['b'].setFloating(True)
    docking['c'].toggleView(False)
    signals = []
    docking.manager.restoringState.connect(lambda: signals.append('restoring'))
    docking.manager.stateRestored.connect(lambda: signals.append('restored'))
    assert docking.manager.restoreState(saved, 3)
    assert docking.areas() == [['a'], ['b', 'c']]
    assert docking.manager.saveState(3) == saved
    assert signals == ['restoring', 'restored']


@pytest.mark.parametrize('state, version', [
    (QByteArray(), 0),
    (QByteArray(b'not a layout'), 0),
    (None, 1),  # a good state of another version
    ('truncated', 0),
])
def test_bad_saved_state_is_refused(docking, state, version):
    docking.place('a C; b R')
    good = docking.manager.saveState()
    if state is None:
        state = good
    elif state == 'truncated':
        state = good.left(good.size() // 2)
    assert not docking.manager.restoreState(state, version)
    assert docking.manager.saveState() == good
    assert LayoutStateCodec.decode(state, version)[0] is None


def test_codec_from_python(docking):
    docking.place('a C; b R')
    state, error = LayoutStateCodec.decode(docking.manager.saveState(), 0)
    assert error == ''
    assert state.dockWidgetNames() == ['a', 'b']
    assert state.root.isSplitter() and [c.area.currentName for c in state.root.children] == ['a', 'b']

    # A layout written in Python: a and b as tabs, b closed, a current.
    area = LayoutAreaState()
    closed_b = LayoutTabState()
    closed_b.name, closed_b.closed = 'b', True
    open_a = LayoutTabState()
    open_a.name = 'a'
    area.tabs = [open_a, closed_b]
    area.currentName = 'a'
    written = LayoutState()
    written.root = LayoutNodeState.makeArea(area)
    encoded = LayoutStateCodec.encode(written, 0, True)
    assert LayoutStateCodec.decode(encoded, 0)[0] == written
    assert docking.manager.restoreState(encoded)
    assert docking.areas() == [['a']] and docking['b'].isClosed()

    message = LayoutStateCodec.decode(QByteArray(b'junk'), 0)[1]
    assert message


def test_perspectives(docking, tmp_path):
    docking.place('a C; b R')
    manager = docking.manager
    changes, opened = [], []
    manager.perspectiveListChanged.connect(lambda: changes.append(manager.perspectiveNames()))
    manager.perspectiveOpened.connect(opened.append)
    manager.addPerspective('wide')
    docking['b'].toggleView(False)
    manager.addPerspective('narrow')
    assert manager.perspectiveNames() == ['narrow', 'wide']
    assert manager.openPerspective('wide')
    assert docking.areas() == [['a'], ['b']]
    assert not manager.openPerspective('unknown')
    assert opened == ['wide']

    settings = QSettings(str(tmp_path / 'perspectives.ini'), QSettings.Format.IniFormat)
    settings.beginGroup('perspectives')
    manager.savePerspectives(settings)
    manager.removePerspectives(['wide', 'narrow'])
    assert manager.perspectiveNames() == []
    manager.loadPerspectives(settings)
    assert manager.perspectiveNames() == ['narrow', 'wide']
    assert manager.openPerspective('narrow') and docking['b'].isClosed()
    assert changes[0] == ['wide'] and changes[-1] == ['narrow', 'wide']


def test_perspective_store_asks_python_which_states_are_valid(tmp_path):
    store = CPerspectiveStore()
    store.insert('good', QByteArray(b'good'))
    store.insert('bad', QByteArray(b'bad'))
    settings = QSettings(str(tmp_path / 'store.ini'), QSettings.Format.IniFormat)
    store.save(settings)
    asked = []

    def is_valid(state):
        asked.append(bytes(state))
        return state == QByteArray(b'good')

    loaded = CPerspectiveStore()
    assert loaded.load(settings, is_valid) == 1
    assert loaded.names() == ['good'] and sorted(asked) == [b'bad', b'good']

    def broken(state):
        raise ValueError('no opinion')

    with pytest.raises(ValueError, match='no opinion'):
        CPerspectiveStore().load(settings, broken)


def test_undo_and_redo(docking):
    docking.place('a C; b R')
    stack = docking.manager.undoStack()
    stack.clear()
    before = docking.manager.saveState()
    docking['b'].toggleView(False)
    docking['a'].setFloating(True)
    assert stack.count() == 2
    stack.undo()
    stack.undo()
    assert docking.manager.saveState() == before
    stack.redo()
    assert docking['b'].isClosed() and not docking['a'].isFloating()


def test_auto_hide(docking):
    docking.place('a C; b R')
    b = docking['b']
    b.setAutoHide(True, SideBarLocation.Bottom)
    assert b.isAutoHide() and b.autoHideLocation() == SideBarLocation.Bottom
    state = LayoutStateCodec.decode(docking.manager.saveState(), 0)[0]
    assert [(tab.name, tab.location) for tab in state.sideTabs] == [('b', SideBarLocation.Bottom)]
    b.setAutoHide(False)
    assert not b.isAutoHide() and docking.areas() == [['a'], ['b']]


def test_features_and_flags(app):
    CDockManager.setConfigFlag(CDockManager.eConfigFlag.DockAreaHasAutoHideButton)
    assert CDockManager.testConfigFlag(CDockManager.eConfigFlag.DockAreaHasAutoHideButton)
    docking = Docking(CDockManager.eConfigFlag.DefaultConfig | CDockManager.eConfigFlag.AlwaysShowTabs)
    assert docking.manager.testManagerConfigFlag(CDockManager.eConfigFlag.AlwaysShowTabs)
    assert not docking.manager.testManagerConfigFlag(CDockManager.eConfigFlag.DockAreaHasAutoHideButton)
    a = docking.place('a C')['a']
    changed = []
    a.featuresChanged.connect(changed.append)
    fixed = CDockWidget.DockWidgetFeature.DockWidgetMovable
    a.setFeatures(fixed)
    assert changed == [fixed] and not a.testFeature(CDockWidget.DockWidgetFeature.DockWidgetFloatable)
    a.setFloating(True)
    assert not a.isFloating()
    assert a.dockAreaWidget().features() == fixed


def test_central_widget(docking):
    docking.place('a C; b L')
    central = CDockWidget('middle')
    area = docking.manager.setCentralWidget(central)
    assert area is central.dockAreaWidget() and docking.manager.centralWidget() is central
    docking.manager.setCentralAreaTakesTabs(True)
    assert docking.manager.centralAreaTakesTabs()
    state = LayoutStateCodec.decode(docking.manager.saveState(), 0)[0]
    assert state.centralName == 'middle'
    assert docking.manager.setCentralWidget(None) is None and docking.manager.centralWidget() is None


def test_locked_layout_refuses_the_users_drag(docking):
    docking.place('a C; b R')
    locks = []
    docking.manager.layoutLockedChanged.connect(locks.append)
    docking.manager.setLayoutLocked(True)
    assert docking.manager.isLayoutLocked() and locks == [True]
    drag = MouseDrag(docking['b'].tabWidget())
    drag.tear_off()
    drag.release()
    assert not docking['b'].isFloating() and docking.areas() == [['a'], ['b']]
    docking['b'].setFloating(True)  # the application's own calls still work
    assert docking['b'].isFloating()


def test_factory_makes_the_dock_widgets_a_state_names(app):
    source = Docking().place('a C; b R; c B@b')
    saved = source.manager.saveState()
    docking = Docking().place('a C')
    asked = []

    def factory(name):
        asked.append(name)
        if name == 'b':
            return docking.manager.createDockWidget('b')
        if name == 'c':
            return CDockWidget('c')
        return None

    docking.manager.setDockWidgetFactory(factory)
    added = []
    docking.manager.dockWidgetAdded.connect(lambda d: added.append(d.objectName()))
    assert docking.manager.restoreState(saved)
    assert asked == ['b', 'c'] and sorted(added) == ['b', 'c']
    assert docking.areas() == [['a'], ['b'], ['c']]
    docking.manager.setDockWidgetFactory(None)
    docking.manager.removeDockWidget(docking['c'])
    assert docking.manager.restoreState(saved)
    assert docking.areas() == [['a'], ['b']]


@pytest.mark.parametrize('answer', ['raises', 'not a dock widget', 'misnamed'])
def test_factory_answer_that_is_not_taken_drops_the_name(app, answer, capfd):
    source = Docking().place('a C; b R')
    saved = source.manager.saveState()
    docking = Docking().place('a C')

    def factory(name):
        if answer == 'raises':
            raise LookupError(name)
        if answer == 'not a dock widget':
            return 'b'
        return CDockWidget('other')

    docking.manager.setDockWidgetFactory(factory)
    assert docking.manager.restoreState(saved)
    assert docking.areas() == [['a']] and docking['b'] is None
    if answer != 'misnamed':
        assert ('LookupError' if answer == 'raises' else 'TypeError') in capfd.readouterr().err


def test_translations_reach_the_texts_python_reads(app):
    from PyQt6.QtCore import QLocale
    from qtmorvex import installTranslator
    english = LayoutStateCodec.decode(QByteArray(b'garbage'), 0)[1]
    try:
        assert installTranslator(QLocale('de_DE'))
        german = LayoutStateCodec.decode(QByteArray(b'garbage'), 0)[1]
        assert german and german != english
    finally:
        assert not installTranslator(QLocale('en_US'))
    assert LayoutStateCodec.decode(QByteArray(b'garbage'), 0)[1] == english
