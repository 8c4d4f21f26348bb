#pragma once

#include <atomic>
#include <memory>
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

    // Gives `name` up, as a service that hung and was ended leaves its name to the next owner.
    void release(const std::string& name);
    // How many calls it has been sent (and left unanswered) so far.
    int callsHeard() const { return *heard_; }

private:
    _GDBusConnection* bus_ = nullptr;
    // Counted on the bus library's own thread.
    std::unique_ptr<std::atomic<int>> heard_ = std::make_unique<std::atomic<int>>(0);
};

}  // namespace tarnel::testing
