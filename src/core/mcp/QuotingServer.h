#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/handoff/QuoteHandOffRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

namespace cabinetlist {
class Catalog;
}

// The catalog the quoting tools quote from, as saved at the tool call.
struct QuotingCatalog {
    QuotingCatalog(std::vector<InventoryItem> items, std::optional<Date> syncedAt, std::string organization,
                   std::string currencyCode);
    QuotingCatalog(SharedInventoryItems items, std::optional<Date> syncedAt, std::string organization,
                   std::string currencyCode, std::shared_ptr<const cabinetlist::Catalog> list = nullptr);

    // The list engine's index of the items: the one given, or one made for this call.
    std::shared_ptr<const cabinetlist::Catalog> listCatalog() const;

    SharedInventoryItems items;    // never null
    std::optional<Date> syncedAt;  // none for the demo items
    std::string organization;
    std::string currencyCode;
    // Built once per saved catalog and shared between calls, when the caller keeps one.
    std::shared_ptr<const cabinetlist::Catalog> list;
};

// A bad argument or a quoting problem: one sentence that reaches the assistant as an error result.
class ToolError : public Error {
public:
    explicit ToolError(std::string message) : Error(ErrorKind::invalid, std::move(message)) {}
    const std::string& message() const { return sentence(); }
};

// The Model Context Protocol message handler: JSON-RPC 2.0, one message per line, no batches and
// no session state. Tool failures are error results, never JSON-RPC errors.
class QuotingServer {
public:
    using CatalogLoader = std::function<QuotingCatalog()>;
    using Sender = std::function<QuoteHandOffDelivery(const QuoteHandOffRequest&)>;

    // Without a sender every hand-off answers that the application isn't running.
    QuotingServer(std::string version, CatalogLoader catalog, Sender send = {});

    // The reply line (without its line end) to one input line, or nothing for a message that
    // needs none (a notification, a client's response).
    std::optional<std::string> handle(std::string_view line) const;
    // The tool result object; never throws.
    Json call(std::string_view name, const Json& arguments) const;

    static const std::vector<std::string>& protocolVersions();
    static const std::string& instructions();
    static const Json& tools();
    static const Json& quoteSchema();

    // The tools, each on the arguments object and the catalog; they throw ToolError.
    static Json search(const Json& arguments, const QuotingCatalog& catalog);
    static Json match(const Json& arguments, const QuotingCatalog& catalog);
    static Json estimate(const Json& arguments, const QuotingCatalog& catalog);
    Json sendQuote(const Json& arguments, const QuotingCatalog& catalog) const;
    // The items to offer for a line's candidates in the wanted assembly, and the SKUs whose
    // version the catalog lacks.
    static std::pair<std::vector<InventoryItem>, std::vector<std::string>> offered(
        const std::vector<InventoryItem>& candidates, bool assembled, const std::vector<InventoryItem>& items);

    // Argument readers.
    static std::optional<std::string> text(const Json& arguments, std::string_view key, bool required);
    static std::optional<Decimal> number(const Json* value, std::string_view name,
                                         const std::optional<Decimal>& minimum, const std::optional<Decimal>& maximum,
                                         bool positive);
    static bool isID(const Json& value);
    // Compact JSON on one line, keys sorted; "{}" when the object cannot be written.
    static std::string json(const Json& object);
    static std::string reply(const Json* id, const Json* result, const std::optional<std::pair<int, std::string>>& error);
    static Json catalogInfo(const QuotingCatalog& catalog);
    static Json money(const std::optional<Decimal>& amount);

private:
    std::string version_;
    CatalogLoader catalog_;
    Sender send_;
};

}  // namespace tarnel
