#pragma once

#include "core/zoho/ZohoMessenger.h"
#include "core/zoho/ZohoTransport.h"

#include <functional>
#include <memory>

namespace tarnel {

class PlanwrightClient;

// The signed-in Planwright client as the Zoho client's transport: every call through its relay,
// texts and PDF links through the server's own endpoints for them.
class PlanwrightRelayTransport final : public ZohoTransport, public ZohoMessenger {
public:
    // `stillCurrent`, when given, is asked before each request goes out.
    explicit PlanwrightRelayTransport(std::shared_ptr<PlanwrightClient> client,
                                      std::function<bool()> stillCurrent = {});

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) override;
    std::string sendText(const std::string& to, const std::string& message, std::stop_token stop) override;
    DocumentLink documentLink(DocumentKind kind, const std::string& id, const std::string& organizationID,
                              std::stop_token stop) override;

private:
    std::shared_ptr<PlanwrightClient> client_;
    std::function<bool()> stillCurrent_;
};

}  // namespace tarnel
