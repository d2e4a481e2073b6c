"""A view factory written in Python: the manager makes its views through
it, they keep their Python classes, and the factory lives as long as its
manager."""

import gc

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QToolButton

from qtmorvex import (CDockAreaTitleBar, CDockSplitter, CDockViewFactory, CDockWidgetTab,
                      CFloatingDockContainer)

from conftest import Docking


class ButtonTitleBar(CDockAreaTitleBar):
    def __init__(self, area):
        super().__init__(area)
        self.button = QToolButton(self)
        self.button.setObjectName('extraButton')
        self.addWidget(self.button)


class MarkedTab(CDockWidgetTab):
    pass


class MarkedSplitter(CDockSplitter):
    pass


class MarkedWindow(CFloatingDockContainer):
    pass


class PythonFactory(CDockViewFactory):
    def createDockAreaTitleBar(self, area):
        return ButtonTitleBar(area)

    def createDockWidgetTab(self, dock_widget):
        return MarkedTab(dock_widget, dock_widget)

    def createSplitter(self, orientation, parent):
        return MarkedSplitter(orientation, parent)

    def createFloatingDockContainer(self, manager):
        return MarkedWindow(manager)


def test_views_are_the_factorys_python_classes():
    docking = Docking()
    docking.manager.setViewFactory(PythonFactory())
    gc.collect()  # the manager keeps the factory
    docking.place('a C; b R; c B@b')
    docking['c'].setFloating(True)
    gc.collect()
    for name in 'abc':
        assert type(docking[name].tabWidget()) is MarkedTab
        title_bar = docking[name].dockAreaWidget().titleBar()
        assert type(title_bar) is ButtonTitleBar
        assert title_bar.findChild(QToolButton, 'extraButton') is title_bar.button
    assert type(docking.manager.rootWidget()) is MarkedSplitter
    assert docking.manager.rootWidget().orientation() == Qt.Orientation.Horizontal
    assert [type(window) for window in docking.manager.floatingWidgets()] == [MarkedWindow]


def test_default_factory_comes_back():
    docking = Docking()
    default = docking.manager.viewFactory()
    docking.manager.setViewFactory(PythonFactory())
    assert isinstance(docking.manager.viewFactory(), PythonFactory)
    docking.manager.setViewFactory(None)
    assert docking.manager.viewFactory() is CDockViewFactory.defaultFactory()
    assert default is CDockViewFactory.defaultFactory()
    docking.place('a C')
    assert type(docking['a'].tabWidget()) is CDockWidgetTab
