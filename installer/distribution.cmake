# The distribution disk: build/.../distribution/disk laid out with the names the installer copies
# from, and Tolka-<version>-windows.zip of it (cmake --build --preset mingw --target distribution).
# Each file ending in an underscore is byte for byte the file it installs as.
#
# The WinHelp files come from the help build: TOLKA_HELP_FR and TOLKA_HELP_GB name them, by default
# TOLKA.HLP and TOLKA_GB.HLP in the build's data directory. Until they are built the layout stops at
# TOLKA.HL_ with that message, the files before it laid out, and no zip is made.
find_program(TOLKA_DISK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TOLKA_DISK_PYTHON)
  message(STATUS "distribution disk skipped: python3 not found")
  return()
endif()
set(TOLKA_HELP_FR ${CMAKE_BINARY_DIR}/share/tolka/TOLKA.HLP CACHE FILEPATH "The French WinHelp file for the disk")
set(TOLKA_HELP_GB ${CMAKE_BINARY_DIR}/share/tolka/TOLKA_GB.HLP CACHE FILEPATH "The English WinHelp file for the disk")

set(_data ${CMAKE_BINARY_DIR}/share/tolka)
set(_disk_sources ${CMAKE_CURRENT_SOURCE_DIR}/disk)
# The disk's names and what each is made from.
set(TOLKA_DISK_ENTRIES
    "INSTALL.EXE=$<TARGET_FILE:tolka-install>"
    "TOLKA.EX_=$<TARGET_FILE:Tolka>"
    "TOLKA.RS_=${_data}/TOLKA.RSR"
    "TOLKA.HL_=${TOLKA_HELP_FR}"
    "TOLKA_GB.HL_=${TOLKA_HELP_GB}"
    "WINIT.RS_=${_data}/WINIT.RSR"
    "WLANG.RS_=${_data}/WLANG.RSR"
    "ZUROR.IN_=text:${_disk_sources}/ZUROR.INI"
    "WING32.DL_=$<TARGET_FILE:wing32>"
    "LISEZMOI.TXT=text:${_disk_sources}/LISEZMOI.TXT"
    "README.TXT=text:${_disk_sources}/README.TXT")
set(TOLKA_DISK_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/make_disk.py)
# The installer's end-to-end test lays out its own disk from the same list.
set_property(GLOBAL PROPERTY TOLKA_DISK_ENTRIES "${TOLKA_DISK_ENTRIES}")
set_property(GLOBAL PROPERTY TOLKA_DISK_SCRIPT ${TOLKA_DISK_SCRIPT})
set(TOLKA_DISK_DIR ${CMAKE_BINARY_DIR}/distribution/disk)
set(TOLKA_DISK_ZIP ${CMAKE_BINARY_DIR}/distribution/Tolka-${PROJECT_VERSION}-windows.zip)

add_custom_target(distribution
                  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOLKA_DISK_DIR}
                  COMMAND ${TOLKA_DISK_PYTHON} ${TOLKA_DISK_SCRIPT} --disk ${TOLKA_DISK_DIR} --zip ${TOLKA_DISK_ZIP}
                          ${TOLKA_DISK_ENTRIES}
                  COMMENT "Distribution disk in ${TOLKA_DISK_DIR}"
                  VERBATIM)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tolka_distribution_dependencies)
function(tolka_distribution_dependencies)
  foreach(t tolka-install Tolka wing32 tolka_rsr winit_resources wlang_resources tolka_help)
    if(TARGET ${t})
      add_dependencies(distribution ${t})
    endif()
  endforeach()
endfunction()
