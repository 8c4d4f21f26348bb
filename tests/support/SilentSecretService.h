#pragma once

#include <string>

struct _GDBusConnection;

namespace tarnel::testing {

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
    _GDBusConnection* bus_ = nullptr;
};

}  // namespace tarnel::testing
