# Installs a Quorvel build into a fresh prefix, then configures, builds and runs a small outside project
# against that prefix alone. Run by CTest as a script (cmake -P) with:
#   QUORVEL_BUILD the build to install   WORK a folder of its own, emptied first   OUTSIDE the project
#   GENERATOR, CXX, LAUNCHER  how the outside project is built (as the build itself is)
#   DESIGNER_PLUGIN_DIR, LIBDIR  where the plugin and the libraries install, relative to the prefix
cmake_minimum_required(VERSION 3.24)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run("installing" ${CMAKE_COMMAND} --install ${QUORVEL_BUILD} --prefix ${prefix})

foreach(installed
    ${LIBDIR}/libquorvel.a ${LIBDIR}/libquorvel_chart.a ${LIBDIR}/Quorvel.xml
    ${LIBDIR}/cmake/Quorvel/QuorvelConfig.cmake include/quorvel/control/GraphOCX.h include/quorvel/chart/FlpGrf.h
    bin/quorvel-trend ${DESIGNER_PLUGIN_DIR}/libquorveldesigner.so)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

# The outside project sees the installed prefix only: Qt and expat come from the system as usual.
set(configure ${CMAKE_COMMAND} -S ${OUTSIDE} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix})
if(LAUNCHER)
  list(APPEND configure -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run("configuring the outside project" ${configure})
run("building the outside project" ${CMAKE_COMMAND} --build ${WORK}/build)

run("running the outside trend program" ${WORK}/build/trend-app)
message(STATUS "trend-app:\n${run_output}")
foreach(expected "class quorvel::GraphOCX" "NumTags 2" "picture 640x360")
  string(FIND "${run_output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "trend-app did not print \"${expected}\"")
  endif()
endforeach()
# The installed history-window list, placed beside the program by quorvel_place_config, was read.
if(NOT run_output MATCHES "windows ([1-9][0-9]*)")
  message(FATAL_ERROR "trend-app read no history windows")
endif()

run("running the outside chart program" ${WORK}/build/chart-app)
if(NOT run_output MATCHES "chart quorvel::FlpGrf 320x200")
  message(FATAL_ERROR "chart-app printed: ${run_output}")
endif()

# The installed container finds the list beside the libraries, not beside itself: its control has the
# default window of that list selected.
file(WRITE ${WORK}/window.js
  "if (ctrl.HistoryWindow !== '30m') { host.log('window: [' + ctrl.HistoryWindow + ']'); host.exit(3); }\n")
run("running the installed container" ${prefix}/bin/quorvel-trend --script ${WORK}/window.js)
