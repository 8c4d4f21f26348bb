/*
 * Keeps one account's appearance copy in memory and serves it over a loopback server. A request is
 * first noted, then given a forced answer if one waits for its method, and otherwise judged by its
 * base revision. The test's thread and the server's share this state under one mutex.
 */
#include "AppearanceAccountServer.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

AppearanceAccountServer::AppearanceAccountServer(LoopbackServer& server)
{
    // The handlers hold a plain pointer to this object, so it must outlive the requests the server
    // hands them.
    for (const char* method : {"GET", "PUT", "DELETE"})
        server.answerWith(method, path, [this](const ReceivedRequest& request) { return answer(request); });
}

void AppearanceAccountServer::store(const std::string& document, std::int64_t revision, const std::string& updatedBy)
{
    const std::lock_guard lock(mutex_);
    document_ = document;
    revision_ = revision;
    updatedBy_ = updatedBy;
}

void AppearanceAccountServer::removeCopy()
{
    const std::lock_guard lock(mutex_);
    document_.reset();
}

void AppearanceAccountServer::forceNext(const std::string& method, Answer answer)
{
    const std::lock_guard lock(mutex_);
    forced_.emplace_back(method, std::move(answer));
}

std::optional<std::string> AppearanceAccountServer::document() const
{
    const std::lock_guard lock(mutex_);
    return document_;
}

std::int64_t AppearanceAccountServer::revision() const
{
    const std::lock_guard lock(mutex_);
    return revision_;
}

std::vector<std::int64_t> AppearanceAccountServer::saves() const
{
    const std::lock_guard lock(mutex_);
    return saves_;
}

std::vector<std::int64_t> AppearanceAccountServer::removals() const
{
    const std::lock_guard lock(mutex_);
    return removals_;
}

std::size_t AppearanceAccountServer::reads() const
{
    const std::lock_guard lock(mutex_);
    return reads_;
}

// Takes no lock, as answer() already holds mutex_, which is not recursive. The document goes in as
// raw JSON text.
std::string AppearanceAccountServer::accountJSON() const
{
    if (!document_) return "null";
    return R"({"appearance":)" + *document_ + R"(,"revision":)" + std::to_string(revision_) +
           R"(,"updatedAt":1767323045500,"updatedBy":")" + updatedBy_ + R"("})";
}

Answer AppearanceAccountServer::answer(const ReceivedRequest& request)
{
    const std::lock_guard lock(mutex_);
    // An empty or unparsable body throws nothing and counts as base revision 0.
    const auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    const std::int64_t base = body.is_object() && body.contains("baseRevision") ? body["baseRevision"].get<std::int64_t>() : 0;
    // Noted before the forced answers are tried, so a refused save still shows in saves().
    if (request.method == "GET") ++reads_;
    if (request.method == "PUT") saves_.push_back(base);
    if (request.method == "DELETE") removals_.push_back(base);
    for (auto each = forced_.begin(); each != forced_.end(); ++each) {
        if (each->first != request.method) continue;
        Answer forced = std::move(each->second);
        forced_.erase(each);
        return forced;
    }
    // A missing copy counts as revision 0, whatever revision_ still holds: after a removal at 7, a
    // PUT on 7 gets the 409 and one on 0 makes revision 1.
    const std::int64_t current = document_ ? revision_ : 0;
    if (request.method == "GET") return Answer::json(200, R"({"account":)" + accountJSON() + "}");
    if (base != current)
        return Answer::json(409, R"({"code":"appearance_conflict","account":)" + accountJSON() + "}");
    if (request.method == "DELETE") {
        document_.reset();
        return Answer::json(200, "{}");
    }
    document_ = body["appearance"].dump();
    revision_ = current + 1;
    updatedBy_ = "tarnel";
    return Answer::json(200, R"({"account":)" + accountJSON() + "}");
}

}  // namespace tarnel::testing
