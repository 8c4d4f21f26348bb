# Run by cpack over the package's staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): the
# .comment section (the name and version of each compiler that made a part of the binary) taken out
# of every ELF file, and every file's and folder's time set to SOURCE_DATE_EPOCH when it is set, so
# that the package's bytes follow from its sources.
find_program(TARNEL_OBJCOPY NAMES objcopy REQUIRED)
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
  endif()
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${staged}
                          "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The staged files' times could not be set to SOURCE_DATE_EPOCH.")
  endif()
endif()
