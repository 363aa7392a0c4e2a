# cmake -DFROM=dir -DTO=dir -P copy_game_files.cmake: the resource files, help files and pages of the build
# tree beside the Windows program (not the compiler's dependency files).
file(GLOB files ${FROM}/*.RSR ${FROM}/*.rsr ${FROM}/*.HLP ${FROM}/*.html)
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${TO})
endforeach()
