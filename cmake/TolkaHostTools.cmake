# The native tools a cross build runs. A Windows build cannot run the tolka-rsrc and tolka-help it
# would build, so unless TOLKA_RSRC_EXECUTABLE and TOLKA_HELP_EXECUTABLE name them, it builds the
# missing ones natively from this same source tree in <build>/host-tools (the machine's own compiler,
# as the default preset builds, no tests) before the first resource or help file is compiled, and
# every resource and help rule uses them: `cmake --preset mingw && cmake --build --preset mingw`
# then gives a Tolka.exe with its resource and help files. Included from the top-level
# CMakeLists.txt before the folders, so that the two variables (normal ones then) reach all of them.
#
# The nested build takes its parallelism from CMAKE_BUILD_PARALLEL_LEVEL like any `cmake --build`.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

set(TOLKA_RSRC_EXECUTABLE "" CACHE FILEPATH "A native tolka-rsrc for cross builds (empty: the build makes one)")
set(TOLKA_HELP_EXECUTABLE "" CACHE FILEPATH "A native tolka-help for cross builds (empty: the build makes one)")
set(_host_tools)
if(NOT TOLKA_RSRC_EXECUTABLE)
  list(APPEND _host_tools tolka-rsrc)
endif()
if(NOT TOLKA_HELP_EXECUTABLE)
  list(APPEND _host_tools tolka-help)
endif()
if(NOT _host_tools)
  return()
endif()

include(ExternalProject)
set(_host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(_host_tool_files)
foreach(tool IN LISTS _host_tools)
  list(APPEND _host_tool_files ${_host_tools_dir}/bin/${tool})
endforeach()
ExternalProject_Add(tolka_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${_host_tools_dir}
  # The native build's warnings are checked by the native presets; here the tools only have to run.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOLKA_BENCH=OFF -DTOLKA_WERROR=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${_host_tools}
  # The nested build knows when the tools' sources changed; the files are rewritten only then.
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${_host_tool_files}
  INSTALL_COMMAND ""
  STEP_TARGETS build)
if(NOT TOLKA_RSRC_EXECUTABLE)
  set(TOLKA_RSRC_EXECUTABLE ${_host_tools_dir}/bin/tolka-rsrc)
  set(TOLKA_RSRC_TARGET tolka_host_tools)
endif()
if(NOT TOLKA_HELP_EXECUTABLE)
  set(TOLKA_HELP_EXECUTABLE ${_host_tools_dir}/bin/tolka-help)
  set(TOLKA_HELP_TARGET tolka_host_tools)
endif()
unset(_host_tools)
unset(_host_tool_files)
unset(_host_tools_dir)
