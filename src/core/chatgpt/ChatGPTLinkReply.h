#pragma once

#include "core/common/Error.h"
#include "core/common/Json.h"

#include <memory>
#include <string_view>

namespace tarnel {

// The answer to one request of the ChatGPT screen link: the HTTP status and the body when it is
// a JSON object (none when it is empty, not JSON or not an object).
struct ChatGPTLinkReply {
    int status = 0;
    std::shared_ptr<const Json> json;
};

// The Planwright sign-in changed while a screen-link request was out; its reply is never used.
class ChatGPTSignInChanged : public Error {
public:
    ChatGPTSignInChanged() : Error(ErrorKind::cancelled, "The Brimmoral sign-in changed.") {}
};

// Why the screen link cannot start without a Brimmoral sign-in.
inline constexpr std::string_view chatgptSignInFirst =
    "Sign in to Brimmoral first (Settings → Brimmoral account): ChatGPT reaches Tarnel through it.";

}  // namespace tarnel
