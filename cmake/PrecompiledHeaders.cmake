# Precompiled third-party headers for the unity batches (TARNEL_PRECOMPILE_HEADERS): every batch
# otherwise parses the JSON library, GoogleTest and Qt's headers again, which is much of its cost.
# A precompiled header would hide a missing include, which the per-source check (clang, without
# them) still finds. Targets of one kind share one precompiled header where their flags agree:
# the core's executables reuse one, the GoogleTest executables another, the Qt ones the
# application's or the application tests'. -Winvalid-pch (an error here) says when one could not be
# used.
set(tarnel_pch_standard
  <algorithm> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <stop_token> <string> <string_view> <unordered_map> <unordered_set>
  <utility> <vector>)
set(tarnel_pch_core ${tarnel_pch_standard} <nlohmann/json.hpp>)
set(tarnel_pch_gtest ${tarnel_pch_core} <gtest/gtest.h> <gmock/gmock.h>)
set(tarnel_pch_qt ${tarnel_pch_core}
  <QByteArray> <QCoreApplication> <QGuiApplication> <QImage> <QObject> <QPainter> <QPointer> <QQmlEngine>
  <QQuickItem> <QString> <QTimer> <QUrl> <QVariantList> <QVariantMap> <QtQml/qqmlregistration.h> <QCoroTask>)
set(tarnel_pch_qt_tests ${tarnel_pch_qt} <QDir> <QQuickView> <QSignalSpy> <QTemporaryDir> <QTest>)

# The system headers' fingerprint (cmake/SystemHeaders.cmake), rewritten only when a system header
# or the compiler changes: every precompiled header includes it, so that it is remade after a system
# update, whatever time the update gave the files it replaced.
if(TARNEL_PRECOMPILE_HEADERS)
  set(tarnel_system_headers ${CMAKE_BINARY_DIR}/generated/SystemHeaders.h)
  add_custom_target(tarnel_system_headers
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}" -DCOMPILER=${CMAKE_CXX_COMPILER}
            -DOUTPUT=${tarnel_system_headers} -P ${PROJECT_SOURCE_DIR}/cmake/SystemHeaders.cmake
    BYPRODUCTS ${tarnel_system_headers}
    COMMENT "Fingerprinting the system headers"
    VERBATIM)
endif()

# tarnel_precompile(<target> <kind>): the target precompiles the headers of <kind> (core, gtest, qt,
# qt_tests) for itself.
function(tarnel_precompile target kind)
  if(NOT TARNEL_PRECOMPILE_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${tarnel_pch_${kind}} "${tarnel_system_headers}")
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  add_dependencies(${target} tarnel_system_headers)
endfunction()

# tarnel_precompile_from(<target> <host>): the target uses the host's precompiled headers.
function(tarnel_precompile_from target host)
  if(NOT TARNEL_PRECOMPILE_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# tarnel_precompile_host(<host> <kind> <library>…): an empty object library with the flags of what
# it links, whose precompiled headers of <kind> other targets reuse. GCC refuses a precompiled header
# made under a definition the user lacks, so a host has no definitions of its own. A host is built
# only for the targets that reuse it: those of the core's and the application's executables are
# benchmarks, which the whole build leaves out.
function(tarnel_precompile_host host kind)
  if(NOT TARNEL_PRECOMPILE_HEADERS)
    return()
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp "")
  add_library(${host} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp)
  target_link_libraries(${host} PRIVATE ${ARGN})
  tarnel_warnings(${host})
  tarnel_precompile(${host} ${kind})
endfunction()

# The host of the executables that use the core alone (fuzz replayers, benchmarks).
tarnel_precompile_host(tarnel_core_pch core tarnel_core)

# tarnel_precompile_by_links(<gtest host> <target>…): each target uses the precompiled headers of
# what it links: the application host's, else the given GoogleTest host's (one made at the targets'
# optimization level), else the core's.
function(tarnel_precompile_by_links gtest_host)
  foreach(target IN LISTS ARGN)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(tarnel_app IN_LIST libraries)
      tarnel_precompile_from(${target} tarnel_app_pch)
    elseif(tarnel_test_support IN_LIST libraries)
      tarnel_precompile_from(${target} ${gtest_host})
    elseif(tarnel_core IN_LIST libraries)
      tarnel_precompile_from(${target} tarnel_core_pch)
    endif()
  endforeach()
endfunction()
