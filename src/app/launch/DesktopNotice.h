#pragma once

#include <string>

// A desktop notification, for what the program has to say before it has any window: sent to the
// session's notification service over the session bus, through the bus's own library, which is
// loaded only when a notice is sent (`tarnel` links neither it nor Qt).
namespace tarnel::DesktopNotice {

// Sends the notice and waits for the bus and the service to take it, three seconds at most in all;
// false when there is no session bus, no notification service, no answer in time or no bus library.
bool show(const std::string& summary, const std::string& body);

}  // namespace tarnel::DesktopNotice
