# Reads the exports and the needed libraries off the built IMAGE with OBJDUMP.

function(listed result option pattern)
  execute_process(COMMAND ${OBJDUMP} ${option} ${IMAGE}
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "${pattern}" names "${listing}")
  list(TRANSFORM names REPLACE "${pattern}" "\\1")
  list(SORT names)
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

if(IMAGE MATCHES "\\.dll$")
  listed(exports -p "\t\\[ *[0-9]+\\] ([A-Za-z_][^\n]*)")
  listed(libraries -p "DLL Name: ([^\n]+)")
  set(allowed KERNEL32.dll msvcrt.dll)
else()
  listed(exports -T "[0-9a-f] [gwu ][w ] +D[FO ] \\.[^\n]* ([^ \n]+)")
  listed(libraries -p "NEEDED +([^\n]+)")
  set(allowed libc.so.6 libm.so.6)
endif()

if(NOT exports STREQUAL "zqextent;zqextver;zqvemra;zqvercn1")
  message(FATAL_ERROR "The image exports: ${exports}")
endif()
list(REMOVE_ITEM libraries ${allowed})
if(libraries)
  message(FATAL_ERROR "The image also needs: ${libraries}")
endif()
