#pragma once

#include "core/documents/DocumentKind.h"
#include "core/messages/DocumentLink.h"

#include <stop_token>
#include <string>

namespace tarnel {

// What a Zoho transport carries besides relayed calls: texts through Zoho Voice and PDF links, both
// made by the Planwright server. A transport offers them by also implementing this; without it
// the Zoho client reports them as not offered.
class ZohoMessenger {
public:
    virtual ~ZohoMessenger() = default;

    // Sends one text, never twice; returns the number it was sent from. A lost answer after sending
    // must be reported as PlanwrightError with the code "uncertain" or as unavailable.
    virtual std::string sendText(const std::string& to, const std::string& message, std::stop_token stop) = 0;
    virtual DocumentLink documentLink(DocumentKind kind, const std::string& id, const std::string& organizationID,
                                      std::stop_token stop) = 0;
};

}  // namespace tarnel
