target_sources(tarnel_planwright_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightClientFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightConnectionTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightEndpointTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightListAssistantTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightPaymentLinkTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightRecordTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightRefusalTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightSendTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightTokenTests.cpp)
