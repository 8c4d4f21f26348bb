#pragma once

#include "core/zoho/ZohoTransport.h"

#include <functional>
#include <memory>
#include <string>

namespace tarnel {

class PlanwrightClient;

// The Zoho client's transport through one signed-in Planwright client: every call goes through
// the server's relay, and the failures that concern the sign-in are told back (`ended` when the
// server ended it, `refused` when it refused the Zoho grant) before they go on to the caller.
class PlanwrightZohoTransport final : public ZohoTransport {
public:
    using Ended = std::function<void(const std::shared_ptr<PlanwrightClient>&, const std::string& message)>;
    using Refused = std::function<void(const std::shared_ptr<PlanwrightClient>&)>;
    // Whether the client is still the one the application works with; asked before each send.
    using Current = std::function<bool(const std::shared_ptr<PlanwrightClient>&)>;

    PlanwrightZohoTransport(std::shared_ptr<PlanwrightClient> client, Ended ended, Refused refused,
                            Current current = {});

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) override;

private:
    void notice(const std::exception_ptr& error) const;

    std::shared_ptr<PlanwrightClient> client_;
    Ended ended_;
    Refused refused_;
    Current current_;
};

}  // namespace tarnel
