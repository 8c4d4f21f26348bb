// Every line an AI client sends the quoting server: it is answered with one line of JSON-RPC 2.0
// (or not at all for a notification or a response), and nothing the line holds can stop the server.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/demo/DemoData.h"
#include "core/mcp/QuotingServer.h"

#include <nlohmann/json.hpp>

namespace {

const tarnel::QuotingServer& fuzzedServer()
{
    static const tarnel::QuotingServer server("fuzz", [] {
        static const std::vector<tarnel::InventoryItem> items = tarnel::DemoData::items(tarnel::Date::fromUnixSeconds(0));
        return tarnel::QuotingCatalog{items, std::nullopt, "Demo", "USD"};
    });
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    const auto reply = fuzzedServer().handle(tarnel::fuzz::text(data, size));
    if (!reply) return 0;
    require(reply->find('\n') == std::string::npos, "a reply is one line");
    const auto parsed = tarnel::parseJson(*reply);
    require(parsed && parsed->is_object(), "a reply is a JSON object");
    require(parsed->value("jsonrpc", "") == "2.0", "a reply is JSON-RPC 2.0");
    require(parsed->contains("result") != parsed->contains("error"), "a reply has a result or an error");
    return 0;
}
