# The digest of what the loader maps of each of Tarnel's modules (and of its PDF reader), which the
# program that opens them carries: a module of full size whose inside is zeros has every header of a
# whole one and would kill the loader. The modules are linked before the program that opens them, so
# their digests are written into a header of that program once they are (see ModuleFile).
#   tarnel_module_digests(<program> <header> <NAME> <module target>…)
# The header is <build>/generated/modules/<header>, with TARNEL_<NAME>_DIGEST for each module.
if(NOT TARGET tarnel_module_digests)
  add_executable(tarnel_module_digests ${PROJECT_SOURCE_DIR}/src/app/modules/WriteModuleDigests.cpp)
  tarnel_warnings(tarnel_module_digests)
  target_link_libraries(tarnel_module_digests PRIVATE tarnel_core)
endif()

function(tarnel_module_digests program header)
  set(output ${CMAKE_BINARY_DIR}/generated/modules/${header})
  set(arguments)
  set(modules)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name module)
    list(APPEND arguments "${name}=$<TARGET_FILE:${module}>")
    list(APPEND modules ${module})
  endwhile()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/modules
    COMMAND tarnel_module_digests ${output} ${arguments}
    DEPENDS tarnel_module_digests ${modules}
    COMMENT "Recording the digests of ${modules}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  add_custom_target(tarnel_digests_${stem} DEPENDS ${output})
  add_dependencies(${program} tarnel_digests_${stem})
  target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
