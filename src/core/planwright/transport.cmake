# Errors, server address, tickets, transports and the event-stream reader of the Planwright client.
target_sources(tarnel_core PRIVATE
  HTTPHeaders.cpp
  PlanwrightDispatch.cpp
  PlanwrightError.cpp
  PlanwrightLease.cpp
  RequestTicket.cpp
  TransportError.cpp
)
