# Writes the header of the build identity that each program and module of Tarnel carries, so that a
# program opens only modules of its own build: a hash of the version, the configuration and the
# contents of every source and build file, which differs between any two builds of different
# sources or settings and stays the same for a fresh build of the same ones (ccache then still hits).
# Run as a script at every build; the header is replaced only when its text changes.
#   cmake -DSOURCE_DIR=… -DOUTPUT=… -DVERSION=… -DCONFIGURATION=… -P BuildIdentity.cmake
# Links are not followed: a link to a folder outside the tree is none of its sources.
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*"
     "${SOURCE_DIR}/cmake/*" "${SOURCE_DIR}/CMakeLists.txt")
list(SORT files)
set(contents "${VERSION}\n${CONFIGURATION}\n")
foreach(file IN LISTS files)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND contents "${file} ${digest}\n")
endforeach()
string(SHA256 identity "${contents}")

set(text "// Made by cmake/BuildIdentity.cmake at build time.
#pragma once

#define TARNEL_BUILD_IDENTITY \"${identity}\"
")
include(${CMAKE_CURRENT_LIST_DIR}/WriteWhenChanged.cmake)
tarnel_write_when_changed("${OUTPUT}" "${text}")
