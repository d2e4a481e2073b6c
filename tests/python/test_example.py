"""The Python IDE example, started as its command starts it: its panels and
menus, a clean quit, and the arrangement it saved coming back at the next
start."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLE = Path(__file__).resolve().parents[2] / 'examples' / 'python' / 'ide.py'

# Runs the example as its own program; once its window shows, the check
# prints what it finds (and may change the layout) and closes the window.
DRIVER = '''
import runpy, sys
from PyQt6.QtCore import QTimer
from PyQt6.QtWidgets import QApplication

action, example = sys.argv[1:]

def check():
    window = next(w for w in QApplication.topLevelWidgets() if hasattr(w, 'dock_manager'))
    manager = window.dock_manager
    for area in manager.openedDockAreas():
        print('area', ' '.join(d.objectName() for d in area.openedDockWidgets()),
              'current', area.currentDockWidget().objectName())
    print('menus', '|'.join(a.text() for a in window.menuBar().actions()))
    view = [a for a in window.view_menu.actions() if not a.isSeparator()]
    print('view', '|'.join(a.text() for a in view))
    print('undo steps', manager.undoStack().count(), 'locked', manager.isLayoutLocked())
    if action == 'close-outline':
        manager.findDockWidget('outline').toggleView(False)
    elif action == 'lock-and-close-main':
        manager.findDockWidget('document:main.cpp').toggleView(False)
        view[0].trigger()
    window.close()

exec_ = QApplication.exec
def exec_with_check():
    QTimer.singleShot(0, check)
    return exec_()
QApplication.exec = staticmethod(exec_with_check)
sys.argv = [example]
runpy.run_path(example, run_name='__main__')
'''


def run_example(config_dir, action):
    environment = dict(os.environ, XDG_CONFIG_HOME=str(config_dir), QT_QPA_PLATFORM='offscreen')
    done = subprocess.run([sys.executable, '-c', DRIVER, action, str(EXAMPLE)], env=environment,
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    return done.stdout.splitlines()


DOCUMENTS = 'area start document:Parser.cpp document:Parser.h document:main.cpp current document:Parser.cpp'
DEFAULT_LAYOUT = [
    'area project current project',
    'area outline current outline',
    DOCUMENTS,
    'area output problems current output',
]
MENUS = [
    'menus &File|&Edit|&View|&Perspectives',
    'view &Lock Layout|Project|Outline|Output|Problems',
]


@pytest.mark.parametrize('action, next_start, locked', [
    ('nothing', DEFAULT_LAYOUT, False),
    ('close-outline', [line for line in DEFAULT_LAYOUT if 'outline' not in line], False),
    ('lock-and-close-main', [line.replace(' document:main.cpp', '') for line in DEFAULT_LAYOUT], True),
])
def test_example_starts_quits_and_keeps_its_layout(tmp_path, action, next_start, locked):
    first = run_example(tmp_path, action)
    assert first == DEFAULT_LAYOUT + MENUS + ['undo steps 0 locked False']
    assert list((tmp_path / 'Morvex').glob('*.conf'))
    assert run_example(tmp_path, 'nothing') == next_start + MENUS + [f'undo steps 0 locked {locked}']
