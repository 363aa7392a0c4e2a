# The native tools a cross build runs. A Windows build cannot run the tolka-rsrc it would build, so
# unless TOLKA_RSRC_EXECUTABLE names one, it builds a native tolka-rsrc of this same source tree in
# <build>/host-tools (the machine's own compiler, as the default preset builds, no tests) before the first resource file
# is compiled, and every resource rule uses it: `cmake --preset mingw && cmake --build --preset
# mingw` then gives a Tolka.exe with its resource files. Included from the top-level CMakeLists.txt
# before the folders, so that TOLKA_RSRC_EXECUTABLE (a normal variable then) reaches all of them.
#
# The nested build takes its parallelism from CMAKE_BUILD_PARALLEL_LEVEL like any `cmake --build`.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

set(TOLKA_RSRC_EXECUTABLE "" CACHE FILEPATH "A native tolka-rsrc for cross builds (empty: the build makes one)")
if(TOLKA_RSRC_EXECUTABLE)
  return()
endif()

include(ExternalProject)
set(_host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(tolka_host_rsrc
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${_host_tools_dir}
  # The native build's warnings are checked by the native presets; here the tool only has to run.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOLKA_BENCH=OFF -DTOLKA_WERROR=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target tolka-rsrc
  # The nested build knows when the compiler's sources changed; the file is rewritten only then.
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${_host_tools_dir}/bin/tolka-rsrc
  INSTALL_COMMAND ""
  STEP_TARGETS build)
set(TOLKA_RSRC_EXECUTABLE ${_host_tools_dir}/bin/tolka-rsrc)
set(TOLKA_RSRC_TARGET tolka_host_rsrc)
unset(_host_tools_dir)
