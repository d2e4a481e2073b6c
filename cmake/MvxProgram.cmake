# Installs a program into bin/ with a run path relative to itself, so that it
# finds the library in the lib/ of the same prefix wherever that is.
function(mvx_install_program program)
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# A demo program: everything in its folder but main.cpp goes into
# <program>_core, which its tests link; main.cpp alone makes the executable.
function(mvx_add_program program)
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${program}_core STATIC ${core_sources})
  target_include_directories(${program}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program}_core PUBLIC qtmorvex-qt6 Qt6::Widgets)

  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${program}_core)
  mvx_install_program(${program})
endfunction()
