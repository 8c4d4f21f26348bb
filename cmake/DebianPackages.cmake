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
