#include "core/quotedeal/QuoteCRMDeal.h"

#include "core/catalog/ZohoRegion.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

constexpr std::size_t linkLimit = 2000;

// The member as link text, or nothing when it is no text at all.
std::optional<std::string> linkText(const Json& object, std::string_view key) { return JSONValue::string(object, key); }

}  // namespace

std::optional<QuoteCRMDeal> QuoteCRMDeal::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    auto id = CRMValue::id(JSONValue::member(json, "id"));
    if (!id) return std::nullopt;
    QuoteCRMDeal deal;
    deal.id = std::move(*id);
    deal.name = JSONValue::trimmedText(json, "name").value_or("");
    // An object holding nothing but its ID 42 is named "Deal 42"; one with other members but no
    // name is "Untitled deal".
    if (deal.name.empty()) deal.name = json.size() == 1 ? "Deal " + deal.id : "Untitled deal";
    deal.stage = JSONValue::trimmedText(json, "stage").value_or("");
    deal.amount = JSONValue::number(json, "amount");
    deal.closingDate = text::nonEmpty(JSONValue::trimmedText(json, "closingDate").value_or(""));
    deal.dealIDNumber = text::nonEmpty(JSONValue::trimmedText(json, "dealIdNumber").value_or(""));
    if (const auto crm = linkText(json, "crmUrl")) {
        // A link that fails either step leaves crmURL empty and the deal is still returned.
        if (const auto web = webURL(*crm)) deal.crmURL = crmPage(*web);
    }
    if (const auto drive = linkText(json, "driveFolderUrl")) {
        if (const auto web = webURL(*drive)) deal.driveFolderURL = secure(*web);
    }
    return deal;
}

std::string QuoteCRMDeal::title() const
{
    if (!dealIDNumber || dealIDNumber->empty()) return name;
    if (name.empty()) return *dealIDNumber;
    return *dealIDNumber + " · " + name;
}

std::optional<std::string> QuoteCRMDeal::webURL(std::string_view text)
{
    std::string trimmed = text::trimmed(text);
    // The limit counts UTF-16 units, not bytes, so accented text isn't cut short by its encoding.
    if (trimmed.empty() || text::utf16Length(trimmed) > linkLimit) return std::nullopt;
    const auto parsed = WebAddress::parse(trimmed);
    if (!parsed || !parsed->scheme || !parsed->host || parsed->host->empty()) return std::nullopt;
    const std::string scheme = text::lowercased(*parsed->scheme);
    if (scheme != "https" && scheme != "http") return std::nullopt;
    return trimmed;
}

std::optional<std::string> QuoteCRMDeal::crmPage(std::string_view url)
{
    const auto parsed = WebAddress::parse(url);
    if (!parsed || !parsed->scheme || text::lowercased(*parsed->scheme) != "https") return std::nullopt;
    // The whole host must match, so a known host with something before or after it is refused.
    if (!parsed->host || !crmHosts().contains(text::lowercased(*parsed->host))) return std::nullopt;
    if (parsed->port || parsed->user) return std::nullopt;
    return std::string(url);
}

std::string QuoteCRMDeal::secure(std::string_view url)
{
    const auto parsed = WebAddress::parse(url);
    if (!parsed || !parsed->scheme || text::lowercased(*parsed->scheme) != "http") return std::string(url);
    // The scheme opens the text of a parsed absolute address.
    return "https" + std::string(url.substr(parsed->scheme->size()));
}

const std::set<std::string>& QuoteCRMDeal::crmHosts()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::set<std::string> hosts = [] {
        // CRM lives beside Books in every region: the Books host with "crm" in place of "books".
        constexpr std::string_view books = "books.";
        std::set<std::string> built;
        for (const ZohoRegion region : allZohoRegions) {
            const std::string_view host = booksWebHost(region);
            // Cuts the six characters of "books." by length alone, so each host from booksWebHost
            // has to begin with them: "books.zoho.eu" gives "crm.zoho.eu".
            built.insert("crm." + std::string(host.substr(books.size())));
        }
        return built;
    }();
    return hosts;
}

}  // namespace tarnel
