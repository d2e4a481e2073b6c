# Every tst_<name>.cpp in a test folder becomes one Qt Test suite registered
# with CTest, so adding a suite needs no edit of a shared CMake file.
function(mvx_add_test_folder)
  cmake_parse_arguments(ARG "" "PREFIX" "LIBRARIES" ${ARGN})
  file(GLOB suites CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/support/*.h")
  foreach(suite ${suites})
    get_filename_component(name ${suite} NAME_WE)
    set(target ${ARG_PREFIX}_${name})
    add_executable(${target} ${suite} ${helpers})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
      TIMEOUT 300)
  endforeach()
endfunction()
