"""Morvex docking for PyQt6: a dock manager arranges dock widgets in tabbed
areas, splitters and floating windows, saves and restores the arrangement and
keeps named perspectives of it.

The classes live in the namespace ``mvx`` as in C++ and are also offered at
the top level: ``from qtmorvex import CDockManager, DockWidgetArea``.
"""

from ._qtmorvex import mvx

__all__ = ['mvx']
for _name in dir(mvx):
    if not _name.startswith('_'):
        globals()[_name] = getattr(mvx, _name)
        __all__.append(_name)
del _name
