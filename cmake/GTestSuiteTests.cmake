# Read by CTest when it starts (a test include file): one test for each GoogleTest suite the
# executable lists, all its cases in one process (a process start under the sanitizers costs more
# than most cases), named <executable>.<Suite>. Set by tarnel_test() before this runs:
#   gtest_executable, gtest_prefix, gtest_environment, gtest_label
if(NOT EXISTS "${gtest_executable}")
  # Not built yet: a test that fails, rather than no tests at all.
  add_test("${gtest_prefix}.NOT_BUILT" "${gtest_executable}")
  set_tests_properties("${gtest_prefix}.NOT_BUILT" PROPERTIES LABELS "${gtest_label}")
  return()
endif()
execute_process(COMMAND "${gtest_executable}" --gtest_list_tests
                OUTPUT_VARIABLE gtest_listing RESULT_VARIABLE gtest_listing_result TIMEOUT 60)
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." gtest_suites "${gtest_listing}")
if(NOT gtest_listing_result EQUAL 0 OR gtest_suites STREQUAL "")
  add_test("${gtest_prefix}.NOT_LISTED" "${gtest_executable}" --gtest_list_tests)
  set_tests_properties("${gtest_prefix}.NOT_LISTED" PROPERTIES LABELS "${gtest_label}")
  return()
endif()
foreach(gtest_suite IN LISTS gtest_suites)
  string(STRIP "${gtest_suite}" gtest_suite)
  string(REGEX REPLACE "\\.$" "" gtest_suite "${gtest_suite}")
  set(gtest_test "${gtest_prefix}.${gtest_suite}")
  add_test("${gtest_test}" "${gtest_executable}" "--gtest_filter=${gtest_suite}.*")
  set_tests_properties("${gtest_test}" PROPERTIES ENVIRONMENT "${gtest_environment}" LABELS "${gtest_label}")
endforeach()
