# Every program prints the one version of the project with --version: "<name> <VERSION>".
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${program} --version OUTPUT_VARIABLE out RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "${name} ${VERSION}")
    message(FATAL_ERROR "${program} --version gave '${out}' (status ${status}), not '${name} ${VERSION}'")
  endif()
endforeach()
