# Script mode: install, start every installed program, then configure the
# outside application, build and run it, and build the IDE example on its own
# against the installed copy the way the README tells users to.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "step failed (${result}): ${ARGN}")
  endif()
endfunction()

# The programs read no options and never end by themselves: one still running
# when the timeout kills it has started; a loader failure ends it at once.
function(expect_program_starts program)
  execute_process(COMMAND ${program} WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 2
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result MATCHES "timeout")
    message(FATAL_ERROR "${program} did not start (${result}): ${errors}")
  endif()
endfunction()

set(flags "")
if(SANITIZE)
  set(flags "-fsanitize=address,undefined")
endif()

run_step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# Settings and files the programs write stay in the scratch folder.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
file(GLOB programs ${prefix}/bin/*)
if(NOT programs)
  message(FATAL_ERROR "no program installed in ${prefix}/bin")
endif()
foreach(program ${programs})
  expect_program_starts(${program})
endforeach()

function(build_against_prefix source_dir build_dir)
  run_step(${CMAKE_COMMAND} -S ${source_dir} -B ${build_dir} -G Ninja
           -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags}
           -DCMAKE_EXE_LINKER_FLAGS=${flags})
  run_step(${CMAKE_COMMAND} --build ${build_dir})
endfunction()

build_against_prefix(${APP_SOURCE_DIR} ${WORK_DIR}/app)
run_step(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib:${prefix}/lib64
         ${WORK_DIR}/app/outside_app)

build_against_prefix(${EXAMPLE_SOURCE_DIR} ${WORK_DIR}/ide)
expect_program_starts(${WORK_DIR}/ide/ide_example)
