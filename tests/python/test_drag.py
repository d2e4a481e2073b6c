"""Arranging by mouse from Python: QTest's mouse events on a tab, through the
drop indicators, to a drop; a release elsewhere floats."""

import pytest
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QWidget

LEFT = Qt.MouseButton.LeftButton
NO_MODIFIER = Qt.KeyboardModifier.NoModifier


def center_of(widget):
    return widget.mapToGlobal(widget.rect().center())


class MouseDrag:
    """The pressed widget keeps the mouse until the release."""

    def __init__(self, source):
        self.source = source
        self.at = center_of(source)
        QTest.mousePress(source, LEFT, NO_MODIFIER, source.rect().center())

    def tear_off(self):
        self.move_to(self.at + QPoint(0, self.source.height() + QApplication.startDragDistance() + 12))

    def move_to(self, global_pos):
        self.at = global_pos
        QTest.mouseMove(self.source, self.source.mapFromGlobal(global_pos))

    def release(self):
        QTest.mouseRelease(self.source, LEFT, NO_MODIFIER, self.source.mapFromGlobal(self.at))


def shown_indicator(window, side):
    for overlay in window.findChildren(QWidget, 'dockAreaOverlay'):
        if overlay.window() is window and overlay.isVisible():
            return overlay.findChild(QWidget, side)
    return None


@pytest.mark.parametrize('side, areas', [
    ('dropIndicatorLeft', [['b'], ['a']]),
    ('dropIndicatorRight', [['a'], ['b']]),
    ('dropIndicatorTop', [['b'], ['a']]),
    ('dropIndicatorCenter', [['a', 'b']]),
])
def test_drop_by_mouse(docking, side, areas):
    docking.place('a C; b R')
    docking.manager.undoStack().clear()
    drag = MouseDrag(docking['b'].tabWidget())
    drag.tear_off()
    drag.move_to(center_of(docking['a'].dockAreaWidget()))
    indicator = shown_indicator(docking.window, side)
    assert indicator is not None
    drag.move_to(center_of(indicator))
    drag.release()
    assert docking.areas() == areas
    assert docking.manager.floatingWidgets() == []
    assert docking.manager.undoStack().count() == 1


def test_release_elsewhere_floats(docking):
    docking.place('a C; b R')
    drag = MouseDrag(docking['b'].tabWidget())
    drag.tear_off()
    drag.move_to(docking.window.mapToGlobal(QPoint(-200, -200)))
    drag.release()
    assert docking['b'].isFloating()
    assert docking.areas() == [['a']]
