#pragma once

// The members that the services of the live list models share, answered as a signed-in session
// that never changes would answer them: not demo, no message, one access and key.
#include "app/models/session/ServerAccess.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel::bench {

template <class Service>
void answerAsSignedIn(Service& made)
{
    made.isDemo = [] { return false; };
    made.isPreview = [] { return false; };
    made.message = [] { return std::optional<std::string>(); };
    made.access = [] { return std::optional<ServerAccess>(ServerAccess{nullptr, "100", "key"}); };
    made.signInKey = [] { return std::string("key"); };
    made.accountChecks = [] { return std::int64_t{0}; };
    made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    made.watch = [](QObject*, std::function<void()>) {};
}

}  // namespace tarnel::bench
