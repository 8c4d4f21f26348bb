#pragma once

#include "core/documents/DocumentKind.h"
#include "core/messages/DocumentLink.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Texts to customers through the organization's Zoho Voice, and public links to a document's PDF,
// both made by the Planwright.
namespace PlanwrightTextEndpoints {

struct TextSender {
    bool configured = false;
    std::optional<std::string> senderID;

    friend bool operator==(const TextSender&, const TextSender&) = default;
};

// Whether texting is set up on the server, and its sender.
TextSender textSender(PlanwrightClient& client, std::stop_token stop = {});
// Sends one text to the (already normalized) number; returns the sender the server used, or "".
// Never sent twice: an unconfirmed text is reported as uncertain.
std::string sendText(PlanwrightClient& client, std::string_view to, std::string_view message,
                     std::function<bool()> stillCurrent = {}, std::stop_token stop = {});
// A public link to the PDF of one record.
DocumentLink documentLink(PlanwrightClient& client, DocumentKind kind, std::string_view id,
                          std::string_view organizationID, std::function<bool()> stillCurrent = {},
                          std::stop_token stop = {});

}  // namespace PlanwrightTextEndpoints

}  // namespace tarnel
