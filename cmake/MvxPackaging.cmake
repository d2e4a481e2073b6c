# Debian packages of the library, split like Debian's own Qt libraries: the
# runtime package named after the shared-library name, so that two
# incompatible releases can be installed side by side, and one -dev package
# with the headers, the link name and the CMake package.
#   cpack -G DEB        (in the build folder)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qtmorvex-qt6)
set(CPACK_PACKAGE_VENDOR "Morvex")
set(CPACK_PACKAGE_CONTACT "Morvex developers <morvex-devel@lists.morvex.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

set(MVX_RUNTIME_PACKAGE libqtmorvex-qt6-${MVX_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${MVX_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Docking framework for Qt 6 Widgets (shared library)
Dock widgets in tabbed areas, splitters, floating windows and side bars,
arranged by mouse and keyboard, saved and restored as a whole.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqtmorvex-qt6-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${MVX_RUNTIME_PACKAGE} (= ${PROJECT_VERSION}), qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Docking framework for Qt 6 Widgets (development files)
Headers, the link library and the CMake package for find_package(qtmorvex-qt6).")

include(CPack)
