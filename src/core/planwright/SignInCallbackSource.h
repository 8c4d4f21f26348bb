#pragma once

#include <functional>
#include <string>

namespace tarnel {

// Where the addresses of the application's URL scheme arrive (the browser's redirect after
// signing in), from this process or handed over by a second one.
class SignInCallbackSource {
public:
    using Receiver = std::function<void(const std::string& url)>;

    virtual ~SignInCallbackSource() = default;
    // Every address that arrives from now on goes to `receiver`, on any thread; an empty receiver
    // stops the deliveries, and none is made once this returns.
    virtual void listen(Receiver receiver) = 0;
};

}  // namespace tarnel
