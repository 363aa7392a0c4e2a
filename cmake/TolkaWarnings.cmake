# One place for warning flags and sanitizers; every target of ours calls tolka_target_defaults().
function(tolka_target_defaults target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wshadow=local)
      if(TOLKA_SANITIZE)
        # gcc 12 reports impossible memset bounds inside libstdc++ once ASan instruments optimised code
        # (its known -Wstringop-overflow and -Warray-bounds false positives); the clang build keeps the check meaningful.
        target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
      endif()
    endif()
    if(TOLKA_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# The portable libraries also reject silent narrowing and shadowing: a value that may not fit goes
# through a checked helper or a visible cast. SIGN adds -Wsign-conversion; the engine and the game
# leave it out, since they index boards with signed pit numbers throughout (always checked in range)
# and a cast at every index would hide more than it shows. The libraries only the fuzz build makes,
# instrumented copies of portable sources, take the flags of the library the sources come from. The
# hosts, the tools and third-party code keep the defaults above.
function(tolka_strict_conversions target)
  cmake_parse_arguments(ARG "SIGN" "" "" ${ARGN})
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
    # clang's -Wconversion includes the sign check; gcc's does not.
    if(ARG_SIGN)
      target_compile_options(${target} PRIVATE -Wsign-conversion)
    else()
      target_compile_options(${target} PRIVATE -Wno-sign-conversion)
    endif()
  endif()
endfunction()

if(TOLKA_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage, so the fuzzers explore the real code they link.
if(TOLKA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
