# Writes the header of the build constants the panel shows: the project's version and the source
# revision the build was made from (none outside a git checkout). Run as a script at every build;
# the header is replaced only when its text changes, so an unchanged revision rebuilds nothing.
#   cmake -DSOURCE_DIR=… -DOUTPUT=… -DVERSION=… -P BuildRevision.cmake
execute_process(
  COMMAND git rev-parse HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE revision
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE status)
if(status EQUAL 0 AND revision MATCHES "^[0-9a-f]+$")
  set(revision_value "std::optional<std::string>(\"${revision}\")")
else()
  set(revision_value "std::nullopt")
endif()

set(text "// Made by cmake/BuildRevision.cmake at build time.
#pragma once

#include <optional>
#include <string>

namespace tarnel::BuildRevision {
inline const std::optional<std::string> version = std::optional<std::string>(\"${VERSION}\");
inline const std::optional<std::string> revision = ${revision_value};
}  // namespace tarnel::BuildRevision
")
include(${CMAKE_CURRENT_LIST_DIR}/WriteWhenChanged.cmake)
tarnel_write_when_changed("${OUTPUT}" "${text}")
