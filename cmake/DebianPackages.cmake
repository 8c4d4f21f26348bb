# A pkg-config module that is missing stops the configure naming the Debian package that brings it:
# pkg-config's own message ("No package 'libpng' found") names only the module, and goes to standard
# output, which scripts may hide.
#   tarnel_pkg_modules(<prefix> DEBIAN <package>... MODULES [IMPORTED_TARGET] <module>...)
# A macro, not a function: pkg_check_modules sets <prefix>_INCLUDE_DIRS and the rest in the caller's scope.
macro(tarnel_pkg_modules prefix)
  cmake_parse_arguments(_tarnel_pkg "" "" "DEBIAN;MODULES" ${ARGN})
  pkg_check_modules(${prefix} QUIET ${_tarnel_pkg_MODULES})
  if(NOT ${prefix}_FOUND)
    set(_tarnel_pkg_names ${_tarnel_pkg_MODULES})
    list(REMOVE_ITEM _tarnel_pkg_names IMPORTED_TARGET)
    list(JOIN _tarnel_pkg_names ", " _tarnel_pkg_names)
    list(JOIN _tarnel_pkg_DEBIAN " " _tarnel_pkg_DEBIAN)
    message(FATAL_ERROR "pkg-config finds no ${_tarnel_pkg_names}: install the Debian package "
                        "${_tarnel_pkg_DEBIAN} (scripts/setup.sh installs everything the build needs).")
  endif()
endmacro()

# The same for a CMake package and a library, whose find_package and find_library messages name
# only what was looked for: DEBIAN comes last.
#   tarnel_find_package(<name> [<find_package arguments>...] DEBIAN <package>...)
#   tarnel_find_library(<variable> NAMES <name>... DEBIAN <package>...)
macro(tarnel_find_package name)
  cmake_parse_arguments(_tarnel_find "" "" "DEBIAN" ${ARGN})
  set(_tarnel_find_arguments ${_tarnel_find_UNPARSED_ARGUMENTS})
  list(REMOVE_ITEM _tarnel_find_arguments REQUIRED QUIET)
  find_package(${name} ${_tarnel_find_arguments} QUIET)
  if(NOT ${name}_FOUND)
    tarnel_missing_debian_package("CMake finds no ${name}" "${_tarnel_find_arguments}" "${_tarnel_find_DEBIAN}")
  endif()
endmacro()

macro(tarnel_find_library variable)
  cmake_parse_arguments(_tarnel_find "" "" "DEBIAN;NAMES" ${ARGN})
  find_library(${variable} NAMES ${_tarnel_find_NAMES})
  if(NOT ${variable})
    tarnel_missing_debian_package("CMake finds no library" "${_tarnel_find_NAMES}" "${_tarnel_find_DEBIAN}")
  endif()
endmacro()

function(tarnel_missing_debian_package what asked packages)
  list(JOIN asked " " asked)
  list(JOIN packages " " packages)
  message(FATAL_ERROR "${what} (${asked}): install the Debian package ${packages} "
                      "(scripts/setup.sh installs everything the build needs).")
endfunction()
