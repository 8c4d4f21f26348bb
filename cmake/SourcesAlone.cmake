# A unity build joins sources, so a source that misses an include can still compile when a
# neighbour before it in the batch brings the header, and a precompiled header hides one too.
# tarnel_check_sources_alone(<target>) has clang parse each of the target's sources on its own
# (-fsyntax-only: no code is made, though parsing is most of a source's cost), with the target's
# include paths, definitions and warnings. Each check is redone when its source or a header it
# includes changes.
find_program(TARNEL_CLANGXX NAMES clang++ REQUIRED)

function(tarnel_check_sources_alone target)
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(own_includes "$<FILTER:${includes},INCLUDE,^${PROJECT_SOURCE_DIR}/>")
  # Third-party paths as system headers; /usr/include is clang's own and must stay last.
  set(other_includes "$<FILTER:$<FILTER:${includes},EXCLUDE,^${PROJECT_SOURCE_DIR}/>,EXCLUDE,^/usr/include(/[^/]+-linux-gnu)?$>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(options "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>")
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(flags_file "${binary_dir}/${target}_alone.rsp")
  string(JOIN "\n" warnings ${TARNEL_WARNING_FLAGS})
  # What moc writes for a source that includes it.
  get_target_property(automoc ${target} AUTOMOC)
  set(generated_includes "")
  if(automoc)
    set(generated_includes "-I${binary_dir}/${target}_autogen/include")
  endif()
  # Single quotes keep a definition's own double quotes, as the compiler's command line does. Qt's
  # headers insist on position-independent code. The target's own options come last, as a standard
  # it asks for.
  file(GENERATE OUTPUT "${flags_file}" CONTENT "-std=c++20
-fPIC
${warnings}
$<$<BOOL:${options}>:$<JOIN:${options},\n>>
${generated_includes}
$<$<BOOL:${own_includes}>:-I$<JOIN:${own_includes},\n-I>>
$<$<BOOL:${other_includes}>:-isystem$<JOIN:${other_includes},\n-isystem>>
$<$<BOOL:${definitions}>:'-D$<JOIN:${definitions},'\n'-D>'>
")
  set(stamps "")
  tarnel_cpp_sources(${target} paths)
  foreach(path IN LISTS paths)
    # What the build generates (moc, resources, type registrations) is not ours to check.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" generated)
    if(generated)
      continue()
    endif()
    # A source whose third-party headers clang cannot parse says so with TARNEL_NOT_CHECKED_ALONE.
    get_source_file_property(not_checked "${path}" TARGET_DIRECTORY ${target} TARNEL_NOT_CHECKED_ALONE)
    if(not_checked)
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    set(stamp "${CMAKE_BINARY_DIR}/sources-alone/${target}/${relative}.ok")
    # A source's own definitions and options, such as a standard of its own for a library's headers
    # (such a source is never joined into a batch, but is checked alike).
    get_source_file_property(source_definitions "${path}" TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    set(source_flags "")
    if(source_definitions)
      list(TRANSFORM source_definitions PREPEND "-D" OUTPUT_VARIABLE source_flags)
    endif()
    get_source_file_property(source_options "${path}" TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    if(source_options)
      list(APPEND source_flags ${source_options})
    endif()
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND ${TARNEL_CLANGXX} @${flags_file} ${source_flags} -fsyntax-only -MD -MF "${stamp}.d" -MT "${stamp}"
              "${path}"
      COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
      DEPENDS "${path}" "${flags_file}"
      DEPFILE "${stamp}.d"
      COMMENT "Checking that ${relative} compiles alone"
      COMMAND_EXPAND_LISTS
      VERBATIM)
    list(APPEND stamps "${stamp}")
  endforeach()
  # Not part of the whole build: CI runs it after the test command (scripts/check-sources-alone.sh).
  add_custom_target(${target}_sources_alone DEPENDS ${stamps})
  if(automoc)
    add_dependencies(${target}_sources_alone ${target}_autogen)
  endif()
  add_dependencies(all_sources_alone ${target}_sources_alone)
endfunction()

# tarnel_check_sources_alone_below(<folder>…): the check for every target of C++ sources defined in
# the folders and below them.
function(tarnel_check_sources_alone_below)
  foreach(folder IN LISTS ARGN)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        tarnel_check_sources_alone(${target})
      endif()
    endforeach()
    get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
    if(subfolders)
      tarnel_check_sources_alone_below(${subfolders})
    endif()
  endforeach()
endfunction()

add_custom_target(all_sources_alone)
