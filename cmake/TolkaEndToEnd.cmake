# What the end-to-end test folders (tests/e2e/*) share: finding the tools that drive and read a
# program under a virtual X server, and the resource files a Windows program under Wine needs.
# Included from tests/e2e/CMakeLists.txt, before its child folders are added.
#
# tolka_e2e_x_tools(<ok variable> "<what>")
#   Finds xvfb-run (XVFB_RUN), xdotool (TOLKA_E2E_XDOTOOL) and ImageMagick's import
#   (TOLKA_E2E_IMPORT), which a test on the SDL host runs its program under and drives it with.
#   Sets <ok variable> to TRUE when all three are there; otherwise to FALSE, with the status line
#   "<what> skipped: ...".
#
# tolka_e2e_wine_tools(<ok variable> "<what>")
#   The same for a test of the cross build under Wine (scripts/test-windows.sh brings the display):
#   xdotool, import, and a native tolka-rsrc to compile the resource files with, as the cross build
#   cannot run its own. When TOLKA_RSRC_EXECUTABLE is not set, a tolka-rsrc of a native tree beside
#   this one (build/ci, build/default, build/debug) is used: TOLKA_RSRC_EXECUTABLE is then set in the
#   calling folder only, so that other folders' resource rules keep the configured (empty) value.
#
# tolka_e2e_system_files(PREFIX <prefix> DIRECTORY <dir> FILES <name>:<FILE>...
#                        [SOURCE <file.yaml>] [FOR <target>...])
#   Compiles the resource files a test hands its program (ZUROR points at <dir>): each <name> from
#   the real source assets/<name>/<name>.yaml, or all of them from SOURCE when given, to
#   <dir>/<FILE>, as the targets <prefix>_<name>. The FOR targets depend on them.
#   For example, the layer's own system files and the signature for layer-demo.exe:
#     tolka_e2e_system_files(PREFIX layer_demo_win32 DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/system
#                            FILES winit:WINIT.RSR wlang:WLANG.RSR signatur:signatur.rsr FOR layer-demo)
#
# tolka_e2e_test(NAME <test> SCRIPT <script.py> [WINE] [SCREEN <w>x<h>] [TIMEOUT <s>] [PARALLEL]
#                ARGS <args>...)
#   The script run by /usr/bin/python3 with ARGS, labelled e2e, and alone unless PARALLEL (the
#   scripts measure their waits in wall time). On the SDL host (after tolka_e2e_x_tools) inside its
#   own virtual X server, the screen SCREEN (1280x1024 by default), for at most TIMEOUT seconds (180
#   by default). WINE: a test of the cross build under Wine, on the display scripts/test-windows.sh
#   provides, always alone (one Wine program at a time shares it), 240 seconds by default, and exit
#   status 77 counted as skipped (the script run outside scripts/test-windows.sh).

function(tolka_e2e_x_tools ok what)
  find_program(XVFB_RUN xvfb-run)
  find_program(TOLKA_E2E_XDOTOOL xdotool)
  find_program(TOLKA_E2E_IMPORT import)
  if(XVFB_RUN AND TOLKA_E2E_XDOTOOL AND TOLKA_E2E_IMPORT)
    set(${ok} TRUE PARENT_SCOPE)
  else()
    message(STATUS "${what} skipped: xvfb-run, xdotool and import (imagemagick) are needed")
    set(${ok} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(tolka_e2e_wine_tools ok what)
  find_program(TOLKA_E2E_XDOTOOL xdotool)
  find_program(TOLKA_E2E_IMPORT import)
  set(rsrc ${TOLKA_RSRC_EXECUTABLE})
  if(NOT rsrc)
    find_program(TOLKA_E2E_NATIVE_RSRC tolka-rsrc
                 PATHS ${PROJECT_SOURCE_DIR}/build/ci/bin ${PROJECT_SOURCE_DIR}/build/default/bin
                       ${PROJECT_SOURCE_DIR}/build/debug/bin
                 NO_DEFAULT_PATH)
    if(TOLKA_E2E_NATIVE_RSRC)
      set(rsrc ${TOLKA_E2E_NATIVE_RSRC})
      set(TOLKA_RSRC_EXECUTABLE ${rsrc} PARENT_SCOPE)
    endif()
  endif()
  if(TOLKA_E2E_XDOTOOL AND TOLKA_E2E_IMPORT AND rsrc)
    set(${ok} TRUE PARENT_SCOPE)
  else()
    message(STATUS "${what} skipped: xdotool, import and a native tolka-rsrc are needed "
                   "(build the native tree first, or set TOLKA_RSRC_EXECUTABLE)")
    set(${ok} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(tolka_e2e_system_files)
  cmake_parse_arguments(ARG "" "PREFIX;DIRECTORY;SOURCE" "FILES;FOR" ${ARGN})
  if(NOT ARG_PREFIX OR NOT ARG_DIRECTORY OR NOT ARG_FILES OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolka_e2e_system_files(PREFIX prefix DIRECTORY dir FILES name:FILE... "
                        "[SOURCE file.yaml] [FOR target...])")
  endif()
  foreach(entry IN LISTS ARG_FILES)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 file)
    set(source ${PROJECT_SOURCE_DIR}/assets/${name}/${name}.yaml)
    if(ARG_SOURCE)
      set(source ${ARG_SOURCE})
    endif()
    tolka_resource_file(TARGET ${ARG_PREFIX}_${name} SOURCE ${source} OUTPUT ${ARG_DIRECTORY}/${file})
    foreach(target IN LISTS ARG_FOR)
      add_dependencies(${target} ${ARG_PREFIX}_${name})
    endforeach()
  endforeach()
endfunction()

function(tolka_e2e_test)
  cmake_parse_arguments(ARG "WINE;PARALLEL" "NAME;SCRIPT;SCREEN;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_SCRIPT OR ARG_UNPARSED_ARGUMENTS OR (ARG_WINE AND (ARG_PARALLEL OR ARG_SCREEN)))
    message(FATAL_ERROR "tolka_e2e_test(NAME test SCRIPT script.py [WINE] [SCREEN WxH] [TIMEOUT s] [PARALLEL] "
                        "ARGS ...): WINE goes with neither SCREEN nor PARALLEL")
  endif()
  get_filename_component(script ${ARG_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(command /usr/bin/python3 ${script} ${ARG_ARGS})
  set(properties LABELS e2e)
  if(ARG_WINE)
    set(timeout 240)
    list(APPEND properties SKIP_RETURN_CODE 77)
  else()
    set(timeout 180)
    if(NOT ARG_SCREEN)
      set(ARG_SCREEN 1280x1024)
    endif()
    list(PREPEND command ${XVFB_RUN} -a -s "-screen 0 ${ARG_SCREEN}x24")
  endif()
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  if(NOT ARG_PARALLEL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command})
  set_tests_properties(${ARG_NAME} PROPERTIES ${properties} TIMEOUT ${timeout})
endfunction()
