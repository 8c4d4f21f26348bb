# Errors, server address, tickets, transports and the event-stream reader of the Planwright client.
target_sources(tarnel_core PRIVATE
  AnswerStream.cpp
  AssistantStreamEvent.cpp
  CurlByteStreamTransport.cpp
  CurlRequestTransport.cpp
  CurlTransfer.cpp
  HTTPHeaders.cpp
  PlanwrightAPI.cpp
  PlanwrightDispatch.cpp
  PlanwrightError.cpp
  PlanwrightLease.cpp
  PlanwrightTransports.cpp
  RequestTicket.cpp
  ServerEventParser.cpp
  TransportError.cpp
  WebAddress.cpp
)
