#pragma once

#include <memory>
#include <string>

namespace tarnel::testing {

class SilentNameOwner;

// A Secret Service that takes a name of its own on the test's private session bus and never
// answers: every call it is sent is dropped unread, as a keyring that hangs leaves its callers
// waiting. While it lives, SECRET_SERVICE_BUS_NAME names it, so that a keychain that opens a
// service of its own finds it (the process's shared service stays the desktop's). Made and ended
// while no keyring call is under way.
class SilentSecretService {
public:
    SilentSecretService();
    ~SilentSecretService();
    SilentSecretService(const SilentSecretService&) = delete;
    SilentSecretService& operator=(const SilentSecretService&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<SilentNameOwner> owner_;
};

}  // namespace tarnel::testing
