# Script mode: makes the Debian packages of the library with cpack, checks
# how they split the files, unpacks them into a scratch root with dpkg-deb
# and builds and runs the outside application against what they hold alone.
file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "step failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

function(package_field deb field out_var)
  execute_process(COMMAND dpkg-deb --field ${deb} ${field} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(package_files deb out_var)
  execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  set(${out_var} "${listing}" PARENT_SCOPE)
endfunction()

function(expect_match what text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for ${regex} in:\n${text}")
  endif()
endfunction()

function(expect_no_match what text regex)
  if(text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: unexpected match for ${regex} in:\n${text}")
  endif()
endfunction()

run_step(${CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
set(runtime_deb ${WORK_DIR}/packages/${RUNTIME_PACKAGE}_${VERSION}_${ARCHITECTURE}.deb)
set(dev_deb ${WORK_DIR}/packages/libqtmorvex-qt6-dev_${VERSION}_${ARCHITECTURE}.deb)
foreach(deb ${runtime_deb} ${dev_deb})
  if(NOT EXISTS ${deb})
    file(GLOB made ${WORK_DIR}/packages/*.deb)
    message(FATAL_ERROR "cpack made no ${deb}; it made: ${made}")
  endif()
endforeach()

# The runtime package holds the shared library and nothing to build with;
# the -dev package the rest, and it needs the runtime of the same version.
package_files(${runtime_deb} runtime_files)
expect_match("runtime package" "${runtime_files}" "/libqtmorvex-qt6\\.so\\.${SOVERSION} -> ")
expect_match("runtime package" "${runtime_files}" "/libqtmorvex-qt6\\.so\\.${VERSION}\n")
expect_no_match("runtime package" "${runtime_files}" "/include/|/cmake/|/libqtmorvex-qt6\\.so ->|/bin/")
package_field(${runtime_deb} Depends runtime_depends)
expect_match("runtime package dependencies" "${runtime_depends}" "libqt6widgets6")
package_files(${dev_deb} dev_files)
expect_match("-dev package" "${dev_files}" "/include/qtmorvex/DockManager\\.h")
expect_match("-dev package" "${dev_files}" "/include/qtmorvex/Version\\.h")
expect_match("-dev package" "${dev_files}" "/cmake/qtmorvex-qt6/qtmorvex-qt6-config\\.cmake")
expect_match("-dev package" "${dev_files}" "/libqtmorvex-qt6\\.so -> ")
expect_no_match("-dev package" "${dev_files}" "/libqtmorvex-qt6\\.so\\.[0-9.]+\n|/bin/")
package_field(${dev_deb} Depends dev_depends)
expect_match("-dev package dependencies" "${dev_depends}" "${RUNTIME_PACKAGE} \\(= ${VERSION}\\)")

run_step(dpkg-deb --extract ${runtime_deb} ${root})
run_step(dpkg-deb --extract ${dev_deb} ${root})

# Before 1.0 a minor release may break: the package accepts its own minor
# version, not an earlier 0.x.
string(REGEX MATCH "^[0-9]+\\.[0-9]+" own_minor ${VERSION})
foreach(case "0.1;fail" "${own_minor};pass")
  list(GET case 0 request)
  list(GET case 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${APP_SOURCE_DIR} -B ${WORK_DIR}/request-${request} -G Ninja
                          -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
                          -DMVX_REQUESTED_VERSION=${request}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(outcome fail)
  if(result EQUAL 0)
    set(outcome pass)
  endif()
  if(NOT outcome STREQUAL expected)
    message(FATAL_ERROR "find_package(qtmorvex-qt6 ${request}) against ${VERSION}: expected to ${expected}")
  endif()
endforeach()

run_step(${CMAKE_COMMAND} -S ${APP_SOURCE_DIR} -B ${WORK_DIR}/app -G Ninja
         -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step(${CMAKE_COMMAND} --build ${WORK_DIR}/app)
file(GLOB library_dirs LIST_DIRECTORIES true ${root}/usr/lib ${root}/usr/lib/*-linux-gnu)
string(REPLACE ";" ":" library_path "${library_dirs}")
run_step(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=${library_path}
         ${WORK_DIR}/app/outside_app)
