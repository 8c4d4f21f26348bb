#pragma once

#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoMessenger.h"
#include "core/zoho/ZohoTransport.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace tarnel {

class PlanwrightClient;

// The Zoho client's transport through one signed-in Planwright client: relayed calls, texts and
// document links all go through that client, and the failures that concern the sign-in are told
// back (`ended` when the server ended it, `refused` when it refused the Zoho grant) before they go
// on to the caller.
class PlanwrightZohoTransport final : public ZohoTransport, public ZohoMessenger {
public:
    using Ended = std::function<void(const std::shared_ptr<PlanwrightClient>&, const std::string& message)>;
    using Refused = std::function<void(const std::shared_ptr<PlanwrightClient>&)>;
    // Whether the client is still the one the application works with; asked before each send.
    // None: always.
    using Current = std::function<bool(const std::shared_ptr<PlanwrightClient>&)>;

    PlanwrightZohoTransport(std::shared_ptr<PlanwrightClient> client, Ended ended, Refused refused,
                            Current current = {});

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) override;
    std::string sendText(const std::string& to, const std::string& message, std::stop_token stop) override;
    DocumentLink documentLink(DocumentKind kind, const std::string& id, const std::string& organizationID,
                              std::stop_token stop) override;

private:
    // Runs one call of the relay and tells what its failure means for the sign-in.
    template <class Call>
    auto noticing(Call call) -> decltype(call());
    void notice(const std::exception_ptr& error) const;

    std::shared_ptr<PlanwrightClient> client_;
    Ended ended_;
    Refused refused_;
    PlanwrightRelayTransport relay_;
};

}  // namespace tarnel
