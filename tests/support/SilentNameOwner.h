#pragma once

#include <string>
#include <vector>

struct _GDBusConnection;

namespace tarnel::testing {

// A process's connection to the bus at `address` that owns `names` and never answers: every call it
// is sent is dropped unread, as a desktop service that hangs leaves its callers waiting (each until
// its own timeout). The names are released when it ends. Throws when the bus cannot be reached or a
// name is another's.
class SilentNameOwner {
public:
    SilentNameOwner(const std::string& address, const std::vector<std::string>& names);
    ~SilentNameOwner();
    SilentNameOwner(const SilentNameOwner&) = delete;
    SilentNameOwner& operator=(const SilentNameOwner&) = delete;

private:
    _GDBusConnection* bus_ = nullptr;
};

}  // namespace tarnel::testing
