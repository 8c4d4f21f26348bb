target_sources(tarnel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightConnection.cpp)
