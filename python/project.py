"""sip build of the qtmorvex package: where the library's headers and shared
library are, and the package's own __init__.py."""

import os
import shutil

from pyqtbuild import PyQtBindings, PyQtProject
from sipbuild import Option

_HERE = os.path.dirname(os.path.abspath(__file__))
_REPOSITORY = os.path.dirname(_HERE)


class QtMorvexProject(PyQtProject):
    def __init__(self):
        super().__init__()
        self.bindings_factories = [QtMorvexBindings]

    def get_options(self):
        options = super().get_options()
        options.append(Option(
            'qtmorvex_include_dir', metavar='DIR',
            help="the library's public headers are in DIR (holding qtmorvex/DockManager.h) "
                 "[default: the repository's qtmorvex/include]"))
        options.append(Option(
            'qtmorvex_library_dir', metavar='DIR',
            help="libqtmorvex-qt6.so is in DIR [default: the repository's build/qtmorvex]"))
        options.append(Option(
            'qtmorvex_sanitize', option_type=bool,
            help="compile the module with AddressSanitizer and UndefinedBehaviorSanitizer, "
                 "as the library's sanitizer build is"))
        return options

    def apply_user_defaults(self, tool):
        if self.qtmorvex_include_dir is None:
            self.qtmorvex_include_dir = os.path.join(_REPOSITORY, 'qtmorvex', 'include')
        if self.qtmorvex_library_dir is None:
            self.qtmorvex_library_dir = os.path.join(_REPOSITORY, 'build', 'qtmorvex')
        # Debian's qmake is qtchooser's, which finds no Qt 6: prefer qmake6.
        if self.builder.qmake is None:
            self.builder.qmake = shutil.which('qmake6')
        # PyQt6's .sip files, wherever this interpreter's PyQt6 is installed.
        import PyQt6
        self.sip_include_dirs.append(os.path.join(os.path.dirname(PyQt6.__file__), 'bindings'))
        super().apply_user_defaults(tool)

    def get_dunder_init(self):
        with open(os.path.join(_HERE, 'qtmorvex', '__init__.py'), encoding='utf-8') as init:
            return init.read()

    def get_package_dir(self):
        # Not PyQt6's package, which holds the sip module: a package of its own.
        return 'qtmorvex'


class QtMorvexBindings(PyQtBindings):
    def __init__(self, project):
        super().__init__(project, '_qtmorvex')

    def apply_user_defaults(self, tool):
        project = self.project
        include_dir = os.path.abspath(project.qtmorvex_include_dir)
        library_dir = os.path.abspath(project.qtmorvex_library_dir)
        self.include_dirs.append(include_dir)
        self.library_dirs.append(library_dir)
        # Found where it was built or installed, without LD_LIBRARY_PATH.
        self.extra_link_args.append('-Wl,-rpath,' + library_dir)
        if project.qtmorvex_sanitize:
            flags = ['-fsanitize=address,undefined', '-fno-sanitize-recover=all',
                     '-fno-omit-frame-pointer']
            self.extra_compile_args.extend(flags)
            self.extra_link_args.extend(flags[:2])
        super().apply_user_defaults(tool)
