# The Planwright client: stored connection, token renewal, the authorised request and the
# records the server sends back.
target_sources(tarnel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AddressSuggestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkedDesign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightAssistantRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightClientSend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightEndpoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightLinkEndpoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightListAssistant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightPaymentLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightQuoteLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightRefusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightScreenLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlanwrightText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuotePackageDeposit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SalesRep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippingEstimate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SquareWriteRefusal.cpp)
