/*
 * Asks the Planwright server for the price lists of a Books organization, and for the rates one
 * list gives to items in given quantities. IDs are checked before anything is sent, and each
 * answer is checked entry by entry. The first entry that cannot be read throws, so the caller gets
 * a full result or an error, not a part. Rates are requested in batches and joined into one list
 * that follows the order of the lines.
 */
#include "core/quote/PlanwrightPriceListEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

constexpr std::chrono::seconds priceListsTimeout{30};
// Set on each batch separately, so a quote of several batches can take longer in total.
constexpr std::chrono::seconds priceListRatesTimeout{180};

bool isThreeLetterCode(std::string_view code)
{
    return code.size() == 3 && std::all_of(code.begin(), code.end(),
                                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

// True for a quantity above 0 and up to 100000 with at most four decimals. priceListRates tests
// only that a quantity is a number above zero, so these narrower limits are the caller's to apply.
bool PriceListRateLine::planwrightPrices(const Decimal& quantity)
{
    if (quantity.isNaN() || !(quantity > Decimal()) || quantity > Decimal(100000)) return false;
    const std::string plain = quantity.toString();
    const auto point = plain.find('.');
    // Counts the characters after the point: 2.1234 has 4 and passes, 2.12345 has 5 and fails. A
    // whole number has no point and passes.
    return point == std::string::npos || plain.size() - point - 1 <= 4;
}

// Checks the server's own form strictly, then renames its keys to those of Books so that fromJson
// does the reading for both sources.
std::optional<BooksPriceList> BooksPriceList::fromPlanwright(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto id = JSONValue::string(json, "id");
    if (!id || !text::isASCIIDigits(*id)) return std::nullopt;
    const std::string name = text::trimmed(JSONValue::string(json, "name").value_or(""));
    if (name.empty()) return std::nullopt;
    const Json* currency = JSONValue::member(json, "currency");
    // The key has to be present, but its value may be null, which passes on as a list without a
    // currency code.
    if (currency == nullptr) return std::nullopt;
    Json code = nullptr;
    if (!currency->is_null()) {
        if (!currency->is_string()) return std::nullopt;
        const std::string trimmed = text::trimmed(currency->get_ref<const std::string&>());
        if (!isThreeLetterCode(trimmed)) return std::nullopt;
        // " usd " becomes "USD".
        code = text::uppercased(trimmed);
    }
    try {
        // Status and type are fixed here, not read from the answer, so each list from the server
        // is read as an active sales list.
        return BooksPriceList::fromJson(Json{{"pricebook_id", *id},
                                             {"name", name},
                                             {"status", "active"},
                                             {"sales_or_purchase_type", "sales"},
                                             {"currency_code", code}});
    } catch (const TarnelError&) {
        return std::nullopt;
    }
}

namespace PlanwrightPriceListEndpoints {

std::vector<BooksPriceList> priceLists(PlanwrightClient& client, std::string_view organizationID, std::stop_token stop)
{
    if (!text::isASCIIDigits(organizationID)) throw TarnelError("Choose a Books organization before price lists load.");
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    options.timeout = priceListsTimeout;
    const Json answer = client.send("GET", "/api/tarnel/price-lists", PlanwrightScope::priceLists, options, stop);
    const auto unreadable = [] {
        return PlanwrightError::unavailable("The Planwright returned price lists Tarnel could not read. Try again.");
    };
    const Json* lists = JSONValue::member(answer, "priceLists");
    if (lists == nullptr || !lists->is_array()) throw unreadable();
    std::vector<BooksPriceList> read;
    for (const Json& element : *lists) {
        auto priceList = BooksPriceList::fromPlanwright(element);
        // One bad entry refuses the whole answer, so a shortened choice is not mistaken for the
        // full one. An empty array is valid and gives no lists.
        if (!priceList) throw unreadable();
        read.push_back(std::move(*priceList));
    }
    return read;
}

// The result has one entry for each line, at the same index; an empty entry means the list gave no
// rate for it. No lines means no request and an empty result.
std::vector<std::optional<Decimal>> priceListRates(PlanwrightClient& client, std::string_view organizationID,
                                                   std::string_view priceListID,
                                                   const std::vector<PriceListRateLine>& lines, std::stop_token stop)
{
    const char* refusal = "The price list needs a valid Books item and quantity.";
    if (!text::isASCIIDigits(organizationID) || !text::isASCIIDigits(priceListID)) throw TarnelError(refusal);
    // All lines are checked before the first batch goes out, so a bad line at the end costs no
    // requests.
    for (const PriceListRateLine& line : lines) {
        if (!text::isASCIIDigits(line.itemID) || line.quantity.isNaN() || !(line.quantity > Decimal())) {
            throw TarnelError(refusal);
        }
    }
    std::vector<std::optional<Decimal>> rates;
    // If rateBatch were 100, 250 lines would go out as 100, 100 and 50.
    for (std::size_t start = 0; start < lines.size(); start += rateBatch) {
        const std::size_t end = std::min(lines.size(), start + rateBatch);
        Json batch = Json::array();
        for (std::size_t index = start; index < end; ++index) {
            batch.push_back(Json{{"itemId", lines[index].itemID}, {"quantity", jsonNumber(lines[index].quantity)}});
        }
        const Json body{{"organizationId", std::string(organizationID)},
                        {"priceListId", std::string(priceListID)},
                        {"lines", std::move(batch)}};
        PlanwrightClient::SendOptions options;
        // The options hold only a pointer, so `body` has to live until send returns.
        options.body = &body;
        options.timeout = priceListRatesTimeout;
        const Json answer =
            client.send("POST", "/api/tarnel/price-list-rates", PlanwrightScope::priceLists, options, stop);
        const Json* entries = JSONValue::objectList(answer, "rates");
        // The equal count is what keeps the index into `entries` below in range.
        if (entries == nullptr || entries->size() != end - start) {
            throw PlanwrightError::unavailable(
                "The Planwright returned price-list rates Tarnel could not read. The quote was kept.");
        }
        for (std::size_t index = start; index < end; ++index) {
            const Json& entry = (*entries)[index - start];
            const auto itemID = JSONValue::string(entry, "itemId");
            const auto quantity = JSONValue::number(entry, "quantity");
            // Entries are matched by position, and the echoed item and quantity must agree with
            // the line. A reordered answer therefore throws and does not put a rate on the wrong
            // line.
            if (!itemID || *itemID != lines[index].itemID || !quantity || *quantity != lines[index].quantity) {
                throw PlanwrightError::unavailable(
                    "The Planwright answered about a different item. The quote was kept.");
            }
            const Json* rate = JSONValue::member(entry, "rate");
            if (rate == nullptr || rate->is_null()) {
                // The empty entry holds the line's place; without it, later rates would move up to
                // the wrong lines.
                rates.emplace_back();
                continue;
            }
            // A boolean is ruled out before the number reader sees it, so true cannot count as a
            // rate. Zero is accepted; only a negative rate is refused.
            const auto value = rate->is_boolean() ? std::nullopt : JSONValue::number(rate);
            if (!value || value->isNegative()) {
                throw PlanwrightError::unavailable(
                    "The Planwright returned a price-list rate Tarnel can't read. The quote was kept.");
            }
            rates.push_back(value);
        }
    }
    return rates;
}

}  // namespace PlanwrightPriceListEndpoints

}  // namespace tarnel
