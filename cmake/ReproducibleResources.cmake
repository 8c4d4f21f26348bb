# Qt's resource compiler writes each file's modification time into the resources it makes, unless
# it is given a date in its environment (SOURCE_DATE_EPOCH, or QT_RCC_SOURCE_DATE_OVERRIDE): a
# checkout's file times, which differ between clones and checkouts, would reach the application
# module whenever the folder was first built without one, and two packages of one commit would
# differ. Every rcc the build runs, the QML module's included, is given the commit's date here, at
# every configure, through a wrapper: rcc's outputs depend on the wrapper, which changes only with the
# date, so they are made again when it does.
set(tarnel_resource_date "")
execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                OUTPUT_VARIABLE tarnel_resource_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                RESULT_VARIABLE tarnel_resource_date_status)
if(NOT tarnel_resource_date_status EQUAL 0 OR NOT tarnel_resource_date MATCHES "^[0-9]+$")
  # Outside a git checkout: the date a packager gives, else a fixed one (rcc takes 0 as none).
  set(tarnel_resource_date "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT tarnel_resource_date MATCHES "^[1-9][0-9]*$")
    set(tarnel_resource_date 1)
  endif()
endif()
get_target_property(tarnel_rcc Qt6::rcc LOCATION)
set(tarnel_rcc_wrapper "${CMAKE_BINARY_DIR}/generated/rcc")
include(${CMAKE_CURRENT_LIST_DIR}/WriteWhenChanged.cmake)
tarnel_write_when_changed("${tarnel_rcc_wrapper}" "#!/bin/sh
# Written by cmake/ReproducibleResources.cmake: Qt's resource compiler with the commit's date.
SOURCE_DATE_EPOCH=${tarnel_resource_date} QT_RCC_SOURCE_DATE_OVERRIDE=${tarnel_resource_date} exec '${tarnel_rcc}' \"$@\"
")
file(CHMOD "${tarnel_rcc_wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
get_target_property(tarnel_rcc_configurations Qt6::rcc IMPORTED_CONFIGURATIONS)
set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION "${tarnel_rcc_wrapper}")
foreach(configuration IN LISTS tarnel_rcc_configurations)
  set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION_${configuration} "${tarnel_rcc_wrapper}")
endforeach()
