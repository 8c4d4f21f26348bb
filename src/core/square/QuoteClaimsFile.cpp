#include "core/square/QuoteClaimsFile.h"

#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace tarnel::QuoteClaimsFile {

std::optional<Scopes> read(const std::filesystem::path& file)
{
    std::error_code absent;
    if (!std::filesystem::exists(file, absent)) return Scopes();
    const std::optional<std::string> text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    const std::optional<Json> json = parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    Scopes scopes;
    for (const auto& [scope, claims] : json->items()) {
        if (!claims.is_array()) continue;
        std::vector<Claim>& kept = scopes[scope];
        for (const Json& each : claims) {
            if (!each.is_object()) continue;
            const auto textOf = [&](const char* key) {
                const auto found = each.find(key);
                return found != each.end() && found->is_string() ? found->get<std::string>() : std::string();
            };
            const auto amount = each.find("amount");
            if (amount == each.end() || !amount->is_number_integer()) continue;
            Claim claim{textOf("paymentId"), textOf("quoteId"), amount->get<std::int64_t>(), textOf("currency")};
            if (claim.paymentID.empty() || claim.quoteID.empty()) continue;
            if (claim.currency.empty()) claim.currency = "USD";
            claim.invoice = textOf("kind") == "invoice";
            kept.push_back(std::move(claim));
        }
    }
    return scopes;
}

bool write(const std::filesystem::path& file, const Scopes& scopes)
{
    Json object = Json::object();
    for (const auto& [scope, claims] : scopes) {
        Json list = Json::array();
        for (const Claim& claim : claims)
            list.push_back(Json{{"paymentId", claim.paymentID},
                                {"quoteId", claim.quoteID},
                                {"amount", claim.amount},
                                {"currency", claim.currency},
                                {"kind", claim.invoice ? "invoice" : "quote"}});
        object[scope] = std::move(list);
    }
    return AtomicFile::writeNote(file, writeJson(object));
}

}  // namespace tarnel::QuoteClaimsFile
