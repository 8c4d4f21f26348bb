#include "core/refunds/RefundStartsFile.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarnel::RefundStartsFile {

namespace {

// The whole file; `missing` is set when there is no file at all.
std::optional<std::string> readWhole(const std::filesystem::path& file, bool& missing)
{
    missing = false;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        missing = errno == ENOENT;
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

}  // namespace

std::optional<std::map<std::string, std::string>> read(const std::filesystem::path& file)
{
    bool missing = false;
    const std::optional<std::string> text = readWhole(file, missing);
    if (missing) return std::map<std::string, std::string>();
    if (!text) return std::nullopt;
    const std::optional<Json> json = parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : json->items()) {
        if (!value.is_string()) return std::nullopt;
        entries.emplace(key, value.get<std::string>());
    }
    return entries;
}

bool write(const std::filesystem::path& file, const std::map<std::string, std::string>& entries)
{
    Json object = Json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    return AtomicFile::writeNote(file, writeJson(object));
}

std::string exchangeKey(std::string_view startKey) { return std::string(startKey) + "\x1f" + "exchange"; }

std::string exchangeEntry(const ExchangeStart& start)
{
    const QuoteSale::Exchange& exchange = start.exchange;
    Json entry{{"request", exchange.id},        {"quote", start.quoteID},
               {"invoice", exchange.invoiceID}, {"number", exchange.invoiceNumber},
               {"currency", exchange.currency}, {"credit", exchange.credit.toString()}};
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
    if (start.quoteID.empty() || exchange.id.empty() || exchange.invoiceID.empty() || exchange.currency.empty() ||
        !credit)
        return std::nullopt;
    exchange.credit = *credit;
    if (json->contains("owed")) {
        exchange.owed = Decimal::parse(text("owed"));
        if (!exchange.owed) return std::nullopt;
    }
    // Sent, its outcome unknown until a read shows it.
    exchange.starting = true;
    return start;
}

}  // namespace tarnel::RefundStartsFile
