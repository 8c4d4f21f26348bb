#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/messages/MessageChannel.h"

#include <string>

namespace tarnel {

// One entry of the sent-message log: a message entered before it went out, confirmed once Zoho
// said it was sent.
struct SentMessage {
    std::string target;  // the target's key
    MessageChannel channel = MessageChannel::email;
    std::string to;  // the recipient key
    Date at;         // when the entry was made, just before sending
    bool confirmed = false;

    friend bool operator==(const SentMessage&, const SentMessage&) = default;

    // The same message, confirmed or not: equal target, channel, recipient and time.
    bool isSame(const SentMessage& other) const;
};

// All five keys are written and required; `at` is seconds since 2001-01-01 as a JSON number.
// Reading throws (stored::StoredFormError or nlohmann's errors) for anything else.
void to_json(Json& json, const SentMessage& message);
void from_json(const Json& json, SentMessage& message);

}  // namespace tarnel
