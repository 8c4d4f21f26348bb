# Read by CTest when it starts (a test include file): one test for each suite the application
# test executable lists, run alone in its own process, so that a failure names its suite and the
# suites spread over CTest's jobs. Set by tests/app/CMakeLists.txt before this runs:
#   suite_executable, suite_prefix, suite_environment, suite_timeout, suite_lock, suite_cost,
#   suite_long (the suites of five times the cost), suite_label
if(NOT EXISTS "${suite_executable}")
  # Not built yet: a test that fails, rather than no tests at all.
  add_test("${suite_prefix}.NOT_BUILT" "${suite_executable}")
  set_tests_properties("${suite_prefix}.NOT_BUILT" PROPERTIES LABELS "${suite_label}")
  return()
endif()
execute_process(COMMAND "${suite_executable}" --list-suites
                OUTPUT_VARIABLE suite_names RESULT_VARIABLE suite_listing_result
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT suite_listing_result EQUAL 0 OR suite_names STREQUAL "")
  add_test("${suite_prefix}.NOT_LISTED" "${suite_executable}" --list-suites)
  set_tests_properties("${suite_prefix}.NOT_LISTED" PROPERTIES LABELS "${suite_label}")
  return()
endif()
string(REPLACE "\n" ";" suite_names "${suite_names}")
foreach(suite_name IN LISTS suite_names)
  set(suite_test "${suite_prefix}.${suite_name}")
  set(cost ${suite_cost})
  # CTest reads this without a project's policies: no IN_LIST.
  list(FIND suite_long "${suite_name}" long_at)
  if(NOT long_at EQUAL -1)
    math(EXPR cost "${cost} * 5")
  endif()
  add_test("${suite_test}" "${suite_executable}" --suite "${suite_name}")
  set_tests_properties("${suite_test}" PROPERTIES ENVIRONMENT "${suite_environment}" TIMEOUT "${suite_timeout}"
                                                  SKIP_RETURN_CODE 77 COST "${cost}"
                                                  LABELS "${suite_label}")
  if(NOT suite_lock STREQUAL "")
    set_tests_properties("${suite_test}" PROPERTIES RESOURCE_LOCK "${suite_lock}")
  endif()
endforeach()
