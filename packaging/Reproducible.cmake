# Run by cpack over the package's staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): the
# .comment section (the name and version of each compiler that made a part of the binary) taken out
# of every ELF file, and every file's and folder's time set to SOURCE_DATE_EPOCH when it is set, so
# that the package's bytes follow from its sources.
find_program(TARNEL_OBJCOPY NAMES objcopy REQUIRED)
find_program(TARNEL_NM NAMES nm REQUIRED)
find_program(TARNEL_XZ NAMES xz REQUIRED)

# The names of the functions of a program or module as built that its dynamic symbol table lacks
# (all of a module's but its entry), in a compressed ELF file of symbols alone, added to the stripped
# file as .gnu_debugdata.
function(tarnel_add_function_names staged built)
  set(work "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/../function-names")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sh -c
                          "${TARNEL_NM} -D --format=posix --defined-only \"$1\" | cut -d' ' -f1 | sort -u >\"$2/exported\" &&
                           ${TARNEL_NM} --format=posix --defined-only \"$1\" | awk '$2 == \"T\" || $2 == \"t\" { print $1 }' |
                           sort -u >\"$2/functions\" && comm -13 \"$2/exported\" \"$2/functions\" >\"$2/kept\""
                          sh "${built}" "${work}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not read the functions of ${built}.")
  endif()
  execute_process(COMMAND ${TARNEL_OBJCOPY} --only-keep-debug "${built}" "${work}/debug" RESULT_VARIABLE status1)
  execute_process(COMMAND ${TARNEL_OBJCOPY} -S --remove-section=.gdb_index --remove-section=.comment
                          --keep-symbols=${work}/kept "${work}/debug" "${work}/names" RESULT_VARIABLE status2)
  execute_process(COMMAND ${TARNEL_XZ} -T1 --keep --force "${work}/names" RESULT_VARIABLE status3)
  execute_process(COMMAND ${TARNEL_OBJCOPY} --add-section .gnu_debugdata=${work}/names.xz "${staged}"
                  RESULT_VARIABLE status4)
  if(NOT status1 EQUAL 0 OR NOT status2 EQUAL 0 OR NOT status3 EQUAL 0 OR NOT status4 EQUAL 0)
    message(FATAL_ERROR "The names of the functions of ${built} could not be added to ${staged}.")
  endif()
  file(REMOVE_RECURSE "${work}")
endfunction()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_DIRECTORY "${file}" OR IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${TARNEL_OBJCOPY} --remove-section=.comment "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not take the .comment section out of ${file}.")
    endif()
    get_filename_component(name "${file}" NAME)
    foreach(entry IN LISTS CPACK_TARNEL_FUNCTION_NAMES)
      string(FIND "${entry}" "|" bar)
      string(SUBSTRING "${entry}" 0 ${bar} named)
      math(EXPR after "${bar} + 1")
      string(SUBSTRING "${entry}" ${after} -1 built)
      if(name STREQUAL named)
        tarnel_add_function_names("${file}" "${built}")
      endif()
    endforeach()
  endif()
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${staged}
                          "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The staged files' times could not be set to SOURCE_DATE_EPOCH.")
  endif()
endif()
