# tolka_resource_file(TARGET name SOURCE file.yaml OUTPUT NAME.RSR [DEPENDS files...])
#
# Compiles a resource source into ${TOLKA_RESOURCE_DIR}/NAME.RSR (the build tree's share/tolka; an
# absolute OUTPUT is taken as it is) when the target `name` (part of ALL) is built. Input files the source names (WAV, PNG, raw data) are
# tracked through the compiler's dependency file, so DEPENDS is only needed for anything else.
# The output's full path is the target's TOLKA_RESOURCE_FILE property; the global property
# TOLKA_RESOURCE_FILES lists every output, for packaging.
#
# The compiler is the native tolka-rsrc target. A cross build cannot run its own, so it uses the
# executable in TOLKA_RSRC_EXECUTABLE: the one the cache variable names (for instance
# build/default/bin/tolka-rsrc), else the native one cmake/TolkaHostTools.cmake builds.
#
# Function definitions are global in CMake, but this file is included from tools/rsrc: call the
# function from folders added after tools/ (assets/).

set(TOLKA_RESOURCE_DIR ${CMAKE_BINARY_DIR}/share/tolka CACHE INTERNAL "Where tolka_resource_file writes")
set(TOLKA_RSRC_EXECUTABLE "" CACHE FILEPATH "A native tolka-rsrc for cross builds")

function(tolka_resource_file)
  cmake_parse_arguments(ARG "" "TARGET;SOURCE;OUTPUT" "DEPENDS" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_SOURCE OR NOT ARG_OUTPUT OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolka_resource_file(TARGET name SOURCE file.yaml OUTPUT NAME.RSR [DEPENDS ...])")
  endif()
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output ${ARG_OUTPUT} ABSOLUTE BASE_DIR ${TOLKA_RESOURCE_DIR})
  get_filename_component(output_dir ${output} DIRECTORY)

  if(CMAKE_CROSSCOMPILING)
    if(NOT TOLKA_RSRC_EXECUTABLE)
      message(STATUS "${ARG_OUTPUT} not generated: set TOLKA_RSRC_EXECUTABLE to a native tolka-rsrc")
      return()
    endif()
    set(tool ${TOLKA_RSRC_EXECUTABLE})
    set(tool_dependency ${TOLKA_RSRC_EXECUTABLE})
    if(TOLKA_RSRC_TARGET)
      list(APPEND tool_dependency ${TOLKA_RSRC_TARGET})
    endif()
  else()
    set(tool $<TARGET_FILE:tolka-rsrc>)
    set(tool_dependency tolka-rsrc)
  endif()

  file(MAKE_DIRECTORY ${output_dir})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${tool} build ${source} -o ${output} --depfile ${output}.d
    DEPENDS ${source} ${ARG_DEPENDS} ${tool_dependency}
    DEPFILE ${output}.d
    COMMENT "Compiling resources ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${output})
  set_property(TARGET ${ARG_TARGET} PROPERTY TOLKA_RESOURCE_FILE ${output})
  set_property(GLOBAL APPEND PROPERTY TOLKA_RESOURCE_FILES ${output})
endfunction()
