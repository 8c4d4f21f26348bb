#pragma once

#include "support/LoopbackServer.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// The Planwright's appearance endpoint on a loopback server: one copy per account with a revision
// that every write moves on, a 409 "appearance_conflict" carrying the current copy for a write on
// another revision, and answers the test puts in front of those.
class AppearanceAccountServer {
public:
    static constexpr const char* path = "/api/tarnel/appearance";

    explicit AppearanceAccountServer(LoopbackServer& server);

    // The account's copy as another application writes it (`document` is its canonical text).
    void store(const std::string& document, std::int64_t revision, const std::string& updatedBy = "planwright");
    void removeCopy();
    // Answers the next request of `method` so, before the endpoint's own rules.
    void forceNext(const std::string& method, Answer answer);

    std::optional<std::string> document() const;
    std::int64_t revision() const;
    // The base revisions of the writes received, in order.
    std::vector<std::int64_t> saves() const;
    std::vector<std::int64_t> removals() const;
    std::size_t reads() const;

private:
    Answer answer(const ReceivedRequest& request);
    std::string accountJSON() const;

    mutable std::mutex mutex_;
    std::optional<std::string> document_;
    std::int64_t revision_ = 0;
    std::string updatedBy_ = "planwright";
    std::deque<std::pair<std::string, Answer>> forced_;
    std::vector<std::int64_t> saves_;
    std::vector<std::int64_t> removals_;
    std::size_t reads_ = 0;
};

}  // namespace tarnel::testing
