# The system headers' fingerprint, written at every build into a header each precompiled header
# includes. A system update replaces a header with its package's time, older than the precompiled
# header, so the build would never remake it, and clang then refuses every compilation ("has been
# modified since the precompiled header was built"). The fingerprint is of every name, time and size
# in the compiler's include folders, and of the compiler itself: any change there, to an earlier time
# too, rewrites the header and so remakes the precompiled headers; none rebuilds nothing.
# Run as a script at every build:
#   cmake -DFOLDERS=<folder;…> -DCOMPILER=<path> -DOUTPUT=<header> -P SystemHeaders.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WriteWhenChanged.cmake)

set(existing "")
foreach(folder IN LISTS FOLDERS)
  if(IS_DIRECTORY "${folder}")
    list(APPEND existing "${folder}")
  endif()
endforeach()
file(REAL_PATH "${COMPILER}" compiler)
execute_process(COMMAND find ${existing} ${compiler} -printf "%p %T@ %s\\n" OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The system headers could not be listed (find exited with ${status}).")
endif()
string(SHA256 fingerprint "${listing}")
tarnel_write_when_changed("${OUTPUT}" "// The system headers' fingerprint (cmake/SystemHeaders.cmake): ${fingerprint}\n")
