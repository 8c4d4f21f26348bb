# Errors, server address, tickets, transports and the event-stream reader of the Planwright client.
target_sources(tarnel_core PRIVATE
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
  TransportError.cpp
  WebAddress.cpp
)
