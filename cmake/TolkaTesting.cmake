# GoogleTest: the system package natively; built from Debian's source copy when cross-compiling.
if(CMAKE_CROSSCOMPILING)
  if(EXISTS /usr/src/googletest/CMakeLists.txt AND NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Newer GoogleTest sources define these aliases themselves.
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
      add_library(GTest::gmock ALIAS gmock)
    endif()
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# tolka_test(NAME SOURCES... LIBS ...): one GoogleTest program, its cases registered with CTest.
function(tolka_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gtest)
  tolka_target_defaults(${name})
  if(CMAKE_CROSSCOMPILING)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  else()
    # A test that waits for input that never comes must fail, not hold up the run.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# tolka_tests_in_folder(PREFIX LIBS ...): one test program per *_test.cpp in the current folder,
# so a broken test file only breaks its own program.
function(tolka_tests_in_folder prefix)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(SORT tests)
  foreach(t IN LISTS tests)
    get_filename_component(stem ${t} NAME_WE)
    tolka_test(${prefix}_${stem} SOURCES ${t} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# tolka_golden_images(TARGET): the test program compares its drawings with the PNG files in golden/
# beside its sources (tests/support/golden_image.h) and writes a failure's actual and difference
# images into golden_output/ of its build folder.
function(tolka_golden_images target)
  target_link_libraries(${target} PRIVATE tolka_test_support)
  target_compile_definitions(${target} PRIVATE TOLKA_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden"
                                               TOLKA_GOLDEN_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}/golden_output")
endfunction()
