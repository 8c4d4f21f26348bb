#pragma once

#include <memory>
#include <string>

namespace tarnel {

class PlanwrightClient;

// The server access of a feature model: the client, the Books organization and the sign-in key
// ("<generation>|<sign-in version>" of the session) an answer is checked against.
struct ServerAccess {
    std::shared_ptr<PlanwrightClient> client;
    std::string organizationID;
    std::string key;
};

}  // namespace tarnel
