# The version policy (README, "Versions and compatibility") in names: the
# shared library's SOVERSION and the version range find_package accepts.
#
# While the major version is 0, a minor release may break the binary
# interface, so the shared-library name carries both numbers (.so.0.2); from
# 1.0 on only a major release may, and the name carries the major alone.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(MVX_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  set(MVX_PACKAGE_COMPATIBILITY SameMinorVersion)
else()
  set(MVX_SOVERSION ${PROJECT_VERSION_MAJOR})
  set(MVX_PACKAGE_COMPATIBILITY SameMajorVersion)
endif()
