#pragma once

#include <mutex>

namespace tarnel {

// The token of a queued Zoho read that its owner may withdraw until the read's turn comes.
// Shared between the owner's thread and the Zoho client, so it guards itself.
class RequestHandoff {
public:
    enum class State { pending, sent, withdrawn };

    // Pending becomes sent; false when it was withdrawn.
    bool send();
    // Pending becomes withdrawn; false when it was already sent.
    bool withdraw();
    bool isSent() const;

private:
    mutable std::mutex mutex_;
    State state_ = State::pending;
};

}  // namespace tarnel
