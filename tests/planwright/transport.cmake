# The planwright domain's test executable; client.cmake adds its files with target_sources.
tarnel_test(tarnel_planwright_tests
  AnswerStreamTests.cpp
  PlanwrightAPITests.cpp
  PlanwrightErrorTests.cpp
  PlanwrightTransportsTests.cpp
  RequestTicketTests.cpp
  ServerEventParserTests.cpp
  WebAddressTests.cpp
)
