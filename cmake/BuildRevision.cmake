# The build's version and source revision: the revision the build was made from (none outside a git
# checkout), and a version that grows with every commit and sorts as Debian sorts versions: the
# project's version, the count of commits of the revision's history, and the revision's short
# hash ("0.1.1479+g4111230"; "0.1.0" without git, or in a shallow clone, whose count is not known).
# Run as a script:
#   cmake -DSOURCE_DIR=… -DVERSION=… -DOUTPUT=… [-DPACKAGING=<folder>] -P BuildRevision.cmake
#     at every build: the source of the build constants (core/shell/BuildVersion.h), and with PACKAGING, the package's version
#     for CPack, its changelog and the manual page; each file is replaced only when its text changes, so an
#     unchanged revision rebuilds nothing.
#   cmake -DSOURCE_DIR=… -DCOMMIT=<commit> -P BuildRevision.cmake
#     prints the package version of that commit (its own project version) on standard output.
function(tarnel_git out_var)
  execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE output
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0)
    set(${out_var} "${output}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

if(NOT DEFINED COMMIT)
  set(COMMIT HEAD)
endif()
tarnel_git(revision rev-parse --verify --quiet "${COMMIT}^{commit}")
if(NOT revision MATCHES "^[0-9a-f]+$")
  set(revision "")
endif()
if(NOT DEFINED VERSION)
  tarnel_git(lists show "${revision}:CMakeLists.txt")
  string(REGEX MATCH "project\\(Tarnel VERSION ([0-9.]+)" found "${lists}")
  set(VERSION "${CMAKE_MATCH_1}")
endif()

set(count 0)
tarnel_git(shallow rev-parse --is-shallow-repository)
if(revision AND NOT shallow STREQUAL "true")
  tarnel_git(count rev-list --count "${revision}")
endif()
set(number "${VERSION}.${count}")
set(package_version "${number}")
if(revision)
  string(SUBSTRING "${revision}" 0 7 short)
  string(APPEND package_version "+g${short}")
endif()

if(NOT DEFINED OUTPUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${package_version}")
  return()
endif()

if(revision)
  set(revision_value "\"${revision}\"")
else()
  set(revision_value "std::nullopt")
endif()
set(text "// Made by cmake/BuildRevision.cmake at build time.
#include \"core/shell/BuildVersion.h\"

namespace tarnel::BuildVersion {

const std::string& number()
{
    static const std::string text = \"${number}\";
    return text;
}

const std::optional<std::string>& revision()
{
    static const std::optional<std::string> text = ${revision_value};
    return text;
}

const std::string& package()
{
    static const std::string text = \"${package_version}\";
    return text;
}

}  // namespace tarnel::BuildVersion
")
include(${CMAKE_CURRENT_LIST_DIR}/WriteWhenChanged.cmake)
tarnel_write_when_changed("${OUTPUT}" "${text}")

if(DEFINED PACKAGING)
  tarnel_write_when_changed("${PACKAGING}/PackageVersion.cmake"
                            "set(CPACK_PACKAGE_VERSION \"${package_version}\")\n")
  # The package's changelog: this build's entry, dated as its commit, over the project's own.
  set(date "Thu, 01 Jan 1970 00:00:00 +0000")
  set(described "  * Built outside a git checkout.")
  if(revision)
    tarnel_git(date log -1 --format=%cD "${revision}")
    set(described "  * Built from commit ${short}.")
  endif()
  # The manual page, its footer giving the version and the commit's day (UTC).
  set(manual_date "1970-01-01")
  if(revision)
    tarnel_git(seconds log -1 --format=%ct "${revision}")
    set(ENV{SOURCE_DATE_EPOCH} "${seconds}")
    string(TIMESTAMP manual_date "%Y-%m-%d" UTC)
  endif()
  file(READ "${SOURCE_DIR}/packaging/tarnel.1.in" manual)
  string(CONFIGURE "${manual}" manual @ONLY)
  tarnel_write_when_changed("${PACKAGING}/tarnel.1" "${manual}")
  file(READ "${SOURCE_DIR}/packaging/changelog" history)
  tarnel_write_when_changed("${PACKAGING}/changelog" "tarnel (${package_version}) bookworm; urgency=medium

${described}

 -- Brimmoral <support@brimmoral.com>  ${date}

${history}")
endif()
