target_sources(tarnel_planwright_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightConnectionTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightRecordTests.cpp)
