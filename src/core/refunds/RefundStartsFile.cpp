/*
 * Stores refund starts as one JSON object and converts the exchange entries kept among them. read
 * separates text members from all others and write joins the two groups again, so members of other
 * kinds outlive a rewrite. take sets a file that can't be read aside under one reason, and settle
 * later renames that copy under another. exchangeEntry and exchangeStart must agree on member
 * names, as one reads what the other writes.
 */
#include "core/refunds/RefundStartsFile.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace tarnel::RefundStartsFile {

std::optional<Contents> read(const std::filesystem::path& file)
{
    const std::optional<Json> json = SnapshotFile::readObject(file, maxFileBytes);
    if (!json) return std::nullopt;
    Contents contents;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string())
            contents.entries.emplace(key, value.get<std::string>());
        else
            contents.unread.emplace(key, writeJson(value));
    }
    return contents;
}

bool write(const std::filesystem::path& file, const std::map<std::string, std::string>& entries,
           const std::map<std::string, std::string>& unread)
{
    Json object = Json::object();
    for (const auto& [key, value] : unread)
        if (std::optional<Json> kept = parseJson(value)) object[key] = std::move(*kept);
    // Entries are written after the unread members, so an entry wins where both hold the same key.
    for (const auto& [key, value] : entries) object[key] = value;
    return AtomicFile::writeNote(file, writeJson(object));
}

Found take(const std::filesystem::path& file, Date now)
{
    return AtomicFile::take<Contents>(file, now, setAsideReason, read);
}

// Changes only the reason within the name: a copy called "refund-starts-v1.json.unreadable-X"
// becomes "refund-starts-v1.json.settled-X". A name that doesn't start with this file's own prefix
// is refused and nothing is moved.
bool settle(const std::filesystem::path& file, const std::string& aside)
{
    const std::string from = file.filename().string() + "." + std::string(setAsideReason) + "-";
    if (!aside.starts_with(from)) return false;
    const std::string to = file.filename().string() + "." + std::string(settledReason) + "-" + aside.substr(from.size());
    try {
        AtomicFile::moveWithoutReplacing(file.parent_path() / aside, file.parent_path() / to);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        // The copy keeps its old name after a failed move, so it still counts as unsettled.
        return false;
    }
}

std::string exchangeKey(std::string_view startKey) { return std::string(startKey) + "\x1f" + "exchange"; }

// The literal is in two pieces because a hex escape takes in every hex digit after it: written as
// one, the "e" of "exchange" would become part of the character code.
bool isExchangeKey(std::string_view key) { return key.ends_with("\x1f" "exchange"); }

// Asks for less than exchangeStart does: an entry without a credit is refused there but still
// gives its quote here.
std::string quoteOf(std::string_view entry)
{
    const std::optional<Json> json = parseJson(entry);
    if (!json || !json->is_object()) return {};
    return JSONValue::trimmedText(*json, "quote").value_or("");
}

std::string exchangeEntry(const ExchangeStart& start)
{
    const QuoteSale::Exchange& exchange = start.exchange;
    Json entry{{"request", exchange.id},        {"quote", start.quoteID},
               {"invoice", exchange.invoiceID}, {"number", exchange.invoiceNumber},
               {"currency", exchange.currency}, {"credit", exchange.credit.toString()}};
    // Left out when there is none, so that exchangeStart can tell an unset amount from zero.
    if (exchange.owed) entry["owed"] = exchange.owed->toString();
    return writeJson(entry);
}

std::optional<ExchangeStart> exchangeStart(std::string_view entry)
{
    const std::optional<Json> json = parseJson(entry);
    if (!json || !json->is_object()) return std::nullopt;
    const auto text = [&](const char* key) { return JSONValue::trimmedText(*json, key).value_or(""); };
    ExchangeStart start{.quoteID = text("quote"), .exchange = {}};
    QuoteSale::Exchange& exchange = start.exchange;
    exchange.id = text("request");
    exchange.invoiceID = text("invoice");
    exchange.invoiceNumber = text("number");
    exchange.currency = text("currency");
    const std::optional<Decimal> credit = Decimal::parse(text("credit"));
    // The invoice number may be empty; the other texts are required, and so is a readable credit.
    if (start.quoteID.empty() || exchange.id.empty() || exchange.invoiceID.empty() || exchange.currency.empty() ||
        !credit)
        return std::nullopt;
    exchange.credit = *credit;
    if (json->contains("owed")) {
        exchange.owed = Decimal::parse(text("owed"));
        // An owed amount that is present but unreadable refuses the entry, since dropping it would
        // look like an exchange that never had one.
        if (!exchange.owed) return std::nullopt;
    }
    // Sent, its outcome unknown until a read shows it.
    exchange.starting = true;
    return start;
}

}  // namespace tarnel::RefundStartsFile
