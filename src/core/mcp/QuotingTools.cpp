/*
 * Turns the arguments of four quoting tool calls into JSON replies, working from the one catalog
 * passed with the call. Search and match read free text through the cabinet list index, estimate
 * prices exact SKUs straight from the catalog items, and sendQuote runs estimate and hands its
 * text and lines to the sender. Arguments are checked as they are read, and a bad one ends the
 * call with a ToolError before a reply is built. Nothing is kept between calls, so estimate needs
 * its SKUs, quantities and any stated prices in full, whatever match answered before.
 */
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/drafting/DraftingLimits.h"
#include "core/mcp/QuotingServer.h"
#include "core/quote/QuoteDraft.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// The refusals in match, search and estimate spell these limits out as 100,000, 1,000 and 200, so
// a new value here has to reach those sentences too.
constexpr std::size_t maxListText = drafting::maxTurnText;  // UTF-16 code units
constexpr std::size_t maxQueryText = 1000;   // UTF-16 code units; a SKU or a few words
constexpr std::size_t maxQuoteLines = 200;
constexpr int maxToolQuantity = 100000;

std::string joinedSKUs(const std::vector<std::string>& skus)
{
    std::string result;
    // An empty result marks the first SKU, which gets no separator: B12 and W30 give "B12, W30",
    // and an empty list gives an empty string.
    for (const std::string& sku : skus) result += (result.empty() ? "" : ", ") + sku;
    return result;
}

Json briefItem(const InventoryItem& item)
{
    return {{"sku", item.sku}, {"name", item.name}, {"unitPrice", QuotingServer::money(item.rate)}};
}

Json briefItems(const std::vector<InventoryItem>& items)
{
    // Starting from an array makes an empty list come out as [], where a default Json would come
    // out as null.
    Json list = Json::array();
    for (const InventoryItem& item : items) list.push_back(briefItem(item));
    return list;
}

Json searchItem(const InventoryItem& item, const std::vector<InventoryItem>& catalog)
{
    // Items that versions() has no answer for and items whose answer is an empty list are treated
    // alike here: both show no assembled version. The whole catalog is passed because a version
    // may be an item the search didn't find.
    const auto versions = CabinetList::versions(item, true, catalog).value_or(std::vector<InventoryItem>{});
    // A single price is given only when there is exactly one assembled version. With two, at 310
    // and 340, assembledSKU is the first one's, assembledUnitPrice is null, and assembledVersions
    // lists both with their prices.
    Json object = {{"sku", item.sku},
                   {"name", item.name},
                   {"description", text::firstScalars(item.invoiceDescription, 500)},
                   {"unit", item.unit},
                   {"unitPrice", QuotingServer::money(item.rate)},
                   {"assembledSKU", versions.empty() ? Json(nullptr) : Json(versions.front().sku)},
                   {"assembledUnitPrice", versions.size() == 1 ? QuotingServer::money(versions.front().rate) : Json(nullptr)}};
    if (versions.size() >= 2) object["assembledVersions"] = briefItems(versions);
    return object;
}

// Picks the advice by the most pressing problem: no lines, then rows that need a pick, then likely
// lines. A list with both a pick and a likely line gets the pick advice, since the SKUs for
// estimate_quote aren't settled yet. Picks of 2 and 5 give "Rows 2, 5 need a pick".
std::string nextStep(const std::vector<Json>& lines, const std::vector<int>& picks)
{
    if (lines.empty()) return "No cabinets found in the text. Ask the person for the list, or use search_catalog.";
    if (!picks.empty()) {
        std::string rows;
        for (const int row : picks) rows += (rows.empty() ? "" : ", ") + std::to_string(row);
        const bool one = picks.size() == 1;
        return std::string(one ? "Row " : "Rows ") + rows + (one ? " needs" : " need") +
               " a pick: show the person the candidates (or search_catalog) and ask which one. Then call "
               "estimate_quote with the SKUs and quantities.";
    }
    // Reads the status that match wrote into the line object, so a renamed key or status value
    // there must change here too; at() throws on a missing key.
    for (const Json& line : lines)
        if (line.at("status") == "likely")
            return "Confirm the likely lines with the person (each note says how it was read), then call "
                   "estimate_quote with the SKUs and quantities.";
    return "Every line is a catalog SKU. Call estimate_quote with these SKUs and quantities for totals with discount, "
           "tax, and delivery.";
}

}  // namespace

// Wraps the items in a shared pointer and leaves the list null, so listCatalog() makes an index
// whenever it is called on such a catalog.
QuotingCatalog::QuotingCatalog(std::vector<InventoryItem> givenItems, std::optional<Date> givenSyncedAt,
                               std::string givenOrganization, std::string givenCurrencyCode)
    : QuotingCatalog(std::make_shared<const std::vector<InventoryItem>>(std::move(givenItems)), givenSyncedAt,
                     std::move(givenOrganization), std::move(givenCurrencyCode))
{
}

QuotingCatalog::QuotingCatalog(SharedInventoryItems givenItems, std::optional<Date> givenSyncedAt,
                               std::string givenOrganization, std::string givenCurrencyCode,
                               std::shared_ptr<const cabinetlist::Catalog> givenList)
    : items(givenItems ? std::move(givenItems) : std::make_shared<const std::vector<InventoryItem>>()),
      syncedAt(givenSyncedAt), organization(std::move(givenOrganization)), currencyCode(std::move(givenCurrencyCode)),
      list(std::move(givenList))
{
}

// A newly made index isn't stored in the struct, so a caller that needs it twice should keep the
// result, as search does.
std::shared_ptr<const cabinetlist::Catalog> QuotingCatalog::listCatalog() const
{
    return list ? list : CabinetList::index(items);
}

Json QuotingServer::search(const Json& arguments, const QuotingCatalog& catalog)
{
    // Dereferenced at once, which relies on text() throwing, not returning nothing, when a
    // required argument is missing.
    const std::string asked = *text(arguments, "query", true);
    // Length is measured before trimming, so surrounding spaces count towards the limit. A query
    // of spaces alone passes this check and is refused as empty below.
    if (text::utf16Length(asked) > maxQueryText) throw ToolError("query is too long; send at most 1,000 characters.");
    const std::string query = text::trimmed(asked);
    if (query.empty()) throw ToolError("query is required.");
    std::size_t limit = 10;
    // A missing limit leaves the 10 set above. The range of 1 to 50 is checked by number(), but
    // whole numbers aren't, so 2.5 is caught by the decimal point in its text.
    if (const auto given = number(JSONValue::member(arguments, "limit"), "limit", Decimal(1), Decimal(50), false)) {
        if (given->toString().find('.') != std::string::npos) throw ToolError("limit must be a whole number.");
        limit = static_cast<std::size_t>(given->truncatedInt64().value_or(10));
    }
    const auto list = catalog.listCatalog();
    std::vector<InventoryItem> found = CabinetList::search(query, *list, limit);
    // When the direct search finds nothing, the query is read as if it were a cabinet list, and
    // the candidates of its lines are taken in order until the limit is reached.
    if (found.empty()) {
        const CabinetListMatch matched = CabinetList::match(query, *list, {}, std::nullopt);
        for (const CabinetListLine& line : matched.lines)
            for (const InventoryItem& candidate : line.candidates)
                if (found.size() < limit) found.push_back(candidate);
    }
    Json items = Json::array();
    for (const InventoryItem& item : found) items.push_back(searchItem(item, *catalog.items));
    return {{"catalog", catalogInfo(catalog)}, {"items", items}};
}

// Sorts candidates by what versions() answers. With no answer the candidate is offered as it
// stands, with an empty answer its SKU goes to the second list, and otherwise its versions take
// its place. If A has no answer, B an empty one and C has C1 and C2, the result is A, C1, C2 and
// the missing SKU B.
std::pair<std::vector<InventoryItem>, std::vector<std::string>> QuotingServer::offered(
    const std::vector<InventoryItem>& candidates, bool assembled, const std::vector<InventoryItem>& items)
{
    std::pair<std::vector<InventoryItem>, std::vector<std::string>> result;
    for (const InventoryItem& candidate : candidates) {
        const auto versions = CabinetList::versions(candidate, assembled, items);
        if (!versions)
            result.first.push_back(candidate);
        else if (versions->empty())
            result.second.push_back(candidate.sku);
        else
            result.first.insert(result.first.end(), versions->begin(), versions->end());
    }
    return result;
}

// The review reads the text and prices the rows; this method turns each row into a reply line,
// settling its status, note and candidates, and gathers the row numbers that still need a person's
// choice.
Json QuotingServer::match(const Json& arguments, const QuotingCatalog& catalog)
{
    const std::string listText = *text(arguments, "text", true);
    if (text::utf16Length(listText) > maxListText)
        throw ToolError("text is too long; send at most 100,000 characters at a time.");
    const auto productLine = text(arguments, "productLine", false);
    CabinetListReview review(listText, catalog.listCatalog(), {}, productLine);
    const Json* assembled = JSONValue::member(arguments, "assembled");
    // An explicit null counts as not given and leaves the review's own setting. The setting is
    // made before the rows are read because the offers, their notes and the reply depend on it.
    if (assembled && !assembled->is_null()) {
        if (!assembled->is_boolean()) throw ToolError("assembled must be true or false.");
        review.setAssembled(assembled->get<bool>());
    }

    std::vector<Json> lines;
    std::vector<int> picks;
    for (std::size_t index = 0; index < review.rows().size(); ++index) {
        const int i = static_cast<int>(index);
        const CabinetListReviewRow& row = review.rows()[index];
        const std::vector<InventoryItem> variants = review.variants(i);
        const std::optional<std::string> versionNote = review.versionNote(i);
        std::optional<std::pair<std::vector<InventoryItem>, std::vector<std::string>>> offer;
        // Offers are worked out only for rows the review has left open: an exact row, or one with
        // variants or a version note, has its answer already.
        if (variants.empty() && !versionNote && row.line.status != CabinetListStatus::exact)
            offer = offered(row.line.candidates, review.assembled(), *catalog.items);

        std::string status(rawValue(row.line.status));
        // Variants win over the other cases, since the person can still choose among them. A row
        // whose candidates all lack the wanted version becomes "unmatched" even if it was read as
        // likely. A row with no candidates at all leaves both offer lists empty and keeps its own
        // status.
        if (!variants.empty())
            status = "choose";
        else if (versionNote || (offer && offer->first.empty() && !offer->second.empty()))
            status = "unmatched";

        const std::optional<InventoryItem> quoted = review.quoted(i);
        Json object = {{"row", row.line.row},
                       {"text", row.line.text},
                       {"quantity", jsonNumber(row.quantity)},
                       {"status", status},
                       {"sku", quoted ? Json(quoted->sku) : Json(nullptr)},
                       {"name", quoted ? Json(quoted->name) : Json(nullptr)},
                       {"unitPrice", quoted ? money(quoted->rate) : Json(nullptr)},
                       {"lineTotal", money(review.lineTotal(i))}};
        // A version note replaces the line's own note instead of being added to it.
        const std::optional<std::string> note = versionNote ? versionNote : row.line.note;
        object["note"] = note ? Json(*note) : Json(nullptr);
        // An exact row with neither variants nor a version note gets no candidates key at all,
        // while a row with a version note gets an empty array.
        if (!variants.empty()) {
            object["candidates"] = briefItems(variants);
        } else if (versionNote) {
            object["candidates"] = Json::array();
        } else if (offer) {
            object["candidates"] = briefItems(offer->first);
            // Explains candidates that were dropped, after the line's own note if it has one. With
            // assembled cabinets wanted and B12 missing, it adds "The catalog has no assembled
            // version of B12, so it isn't offered." This can appear beside candidates that remain.
            if (!offer->second.empty()) {
                const bool one = offer->second.size() == 1;
                object["note"] = (row.line.note ? *row.line.note + " " : std::string()) + "The catalog has no " +
                                 (review.assembled() ? "assembled" : "RTA") + " version of " + joinedSKUs(offer->second) +
                                 ", so " + (one ? "it isn't" : "they aren't") + " offered.";
            }
        }
        // Uses the adjusted status, not the review's. A row number is added once, so two open
        // lines from row 4 read as "Row 4 needs a pick".
        if ((status == "choose" || status == "unmatched") &&
            std::find(picks.begin(), picks.end(), row.line.row) == picks.end())
            picks.push_back(row.line.row);
        lines.push_back(std::move(object));
    }

    Json ignored = Json::array();
    for (const CabinetListIgnoredRow& row : review.match().ignored) ignored.push_back({{"row", row.row}, {"text", row.text}});
    // These counts are the review's own. The number of lines to choose needn't equal the number of
    // picks, which holds a repeated row number once.
    const CabinetListEstimate estimate = review.estimate();
    const auto& matchedLine = review.match().productLine;
    return {{"catalog", catalogInfo(catalog)},
            {"assembled", review.assembled()},
            {"productLine", matchedLine ? Json(*matchedLine) : Json(nullptr)},
            {"productLines", review.match().productLines},
            {"lines", lines},
            {"ignored", ignored},
            {"estimate",
             {{"subtotal", Format::amountText(estimate.subtotal)},
              {"pricedLines", estimate.priced},
              {"linesWithoutPrice", estimate.unpriced},
              {"linesToChoose", estimate.unresolved}}},
            {"next", nextStep(lines, picks)}};
}

// Checks the lines first, then the prices, then the discount, tax and delivery, and only then
// builds the draft that does the sums. SKU and price problems are gathered over the whole list, so
// one error names all the SKUs of its kind; a malformed line stops the call at once.
Json QuotingServer::estimate(const Json& arguments, const QuotingCatalog& catalog)
{
    const Json* lineList = JSONValue::member(arguments, "lines");
    if (!lineList || !lineList->is_array() || lineList->empty())
        throw ToolError("lines must list at least one SKU and quantity.");
    if (lineList->size() > maxQuoteLines) throw ToolError("A quote holds at most 200 lines.");

    // Inactive items and items with a blank SKU are left out, so asking for an inactive item's SKU
    // reports it as not in the catalog. The pointers refer into catalog.items, which must outlive
    // them.
    std::vector<const InventoryItem*> quotable;
    for (const InventoryItem& item : *catalog.items)
        if (item.isActive() && !text::trimmed(item.sku).empty()) quotable.push_back(&item);

    // The flag records whether the caller stated the price; the reply needs it later, and the
    // draft line itself isn't given it.
    std::vector<std::pair<QuoteDraftLine, bool>> drafted;
    std::vector<std::string> notFound;
    std::vector<std::string> ambiguous;
    for (std::size_t index = 0; index < lineList->size(); ++index) {
        const Json& entry = (*lineList)[index];
        // The index counts from zero, so a bad quantity in the first entry is reported as
        // lines[0].quantity.
        const std::string position = "lines[" + std::to_string(index) + "]";
        if (!entry.is_object()) throw ToolError(position + " must have a sku and a quantity.");
        const std::string sku = text::trimmed(*text(entry, "sku", true));
        // The lower end is set by the positive flag instead of a minimum. Fractions aren't refused
        // here, unlike the limit in search.
        const auto quantity = number(JSONValue::member(entry, "quantity"), position + ".quantity", std::nullopt,
                                     Decimal(maxToolQuantity), true);
        if (!quantity) throw ToolError(position + ".quantity is required.");
        const auto unitPrice =
            number(JSONValue::member(entry, "unitPrice"), position + ".unitPrice", Decimal(0), std::nullopt, false);

        std::vector<const InventoryItem*> found;
        // An exact SKU is tried first, and the normalized form only if that finds nothing. If B-12
        // and B12 are both items with the same normalized form, asking for B12 finds one item,
        // while a spelling that equals neither finds both and is ambiguous.
        for (const InventoryItem* item : quotable)
            if (item->sku == sku) found.push_back(item);
        if (found.empty()) {
            const std::string key = SearchIndex::normalize(sku);
            for (const InventoryItem* item : quotable)
                if (SearchIndex::normalize(item->sku) == key) found.push_back(item);
        }
        if (found.empty()) {
            notFound.push_back(sku);
        } else if (found.size() > 1) {
            ambiguous.push_back(sku);
        } else {
            QuoteDraftLine line = QuoteDraftLine::fromItem(*found.front(), std::nullopt, *quantity);
            // A stated price replaces the catalog's, including where the catalog has none, which
            // is how an unpriced item can still be quoted.
            if (unitPrice) line.rate = *unitPrice;
            drafted.emplace_back(std::move(line), unitPrice.has_value());
        }
    }
    // Missing SKUs are reported before ambiguous ones, and both before missing prices, so a list
    // with several kinds of problem takes more than one call to clear.
    if (!notFound.empty())
        throw ToolError("Not in the catalog: " + joinedSKUs(notFound) +
                        ". Use match_cabinet_list or search_catalog to find the catalog SKU.");
    if (!ambiguous.empty())
        throw ToolError("More than one catalog item has the SKU " + joinedSKUs(ambiguous) +
                        ", so the estimate can't tell which to price. Quote it in Tarnel's Paste a list, where the "
                        "person can pick the right item.");
    std::vector<std::string> unpriced;
    for (const auto& [line, stated] : drafted)
        if (!line.rate) unpriced.push_back(line.sku);
    if (!unpriced.empty())
        throw ToolError("No catalog price for " + joinedSKUs(unpriced) +
                        ". Ask the person for the price and pass it as unitPrice.");

    const auto percent =
        number(JSONValue::member(arguments, "discountPercent"), "discountPercent", Decimal(0), Decimal(100), false);
    const auto amount =
        number(JSONValue::member(arguments, "discountAmount"), "discountAmount", Decimal(0), std::nullopt, false);
    // Tests whether both were given, not their values, so a discountPercent of 0 together with a
    // discountAmount of 5 is refused.
    if (percent && amount) throw ToolError("Use discountPercent or discountAmount, not both.");
    std::optional<QuoteDiscount> discount;
    if (percent) discount = QuoteDiscount{QuoteDiscount::Kind::percentage, *percent};
    if (amount) discount = QuoteDiscount{QuoteDiscount::Kind::amount, *amount};
    const auto taxPercent =
        number(JSONValue::member(arguments, "taxPercent"), "taxPercent", Decimal(0), Decimal(100), false);
    const Decimal delivery =
        number(JSONValue::member(arguments, "delivery"), "delivery", Decimal(0), std::nullopt, false).value_or(Decimal(0));
    const std::string customerName = text::trimmed(text(arguments, "customerName", false).value_or(""));

    std::vector<QuoteDraftLine> draftLines;
    for (const auto& entry : drafted) draftLines.push_back(entry.first);
    QuoteDraft draft(draftLines, std::nullopt, std::nullopt, std::nullopt, delivery, std::nullopt, std::nullopt, discount,
                     std::nullopt);
    // Tax is set whenever a rate was given, even 0. Without one the draft keeps no tax, and
    // taxPercent in the reply is null instead of 0.
    if (taxPercent) draft.setTax(BooksTax::unresolved("Sales tax", *taxPercent, std::nullopt));
    // An empty currency code is passed on as no currency, not as a blank one.
    const std::optional<std::string> currency =
        catalog.currencyCode.empty() ? std::nullopt : std::optional<std::string>(catalog.currencyCode);
    if (!customerName.empty())
        draft.setCustomer(BooksQuoteCustomer::unresolved(text::firstScalars(customerName, 200), currency));
    // A discount amount can't be judged until the draft has its lines: 350 off a subtotal of 300
    // gives no amount and is refused here, before totals are read for the reply.
    if (!draft.discountAmount()) throw ToolError("The discount is more than the cabinets' subtotal.");

    Json lines = Json::array();
    // Walks drafted, not the draft's lines, because the stated flag is kept there. A stated price
    // is marked "stated" even when it equals the catalog's.
    for (const auto& [line, stated] : drafted)
        lines.push_back({{"sku", line.sku},
                         {"name", line.name},
                         {"quantity", jsonNumber(line.quantity)},
                         {"unitPrice", money(line.rate)},
                         {"lineTotal", money(line.lineTotal())},
                         {"price", stated ? "stated" : "catalog"}});
    return {{"catalog", catalogInfo(catalog)},
            {"currency", catalog.currencyCode},
            {"lines", lines},
            {"subtotal", money(draft.subtotal())},
            {"discount", money(draft.discountAmount())},
            {"tax", money(draft.estimatedTax())},
            {"taxPercent", taxPercent ? jsonNumber(*taxPercent) : Json(nullptr)},
            {"delivery", Format::amountText(delivery)},
            {"total", money(draft.total())},
            {"quoteText", draft.plainText(currency, 2)}};
}

Json QuotingServer::sendQuote(const Json& arguments, const QuotingCatalog& catalog) const
{
    // Running the full estimate first means a bad argument throws before anything is sent, and the
    // text handed over has the same totals as the reply.
    const Json answer = estimate(arguments, catalog);
    QuoteHandOffRequest request;
    if (answer.at("quoteText").is_string()) request.quoteText = answer.at("quoteText").get<std::string>();
    // SKUs and quantities are taken from the estimate's answer, not from the arguments, so the
    // request carries the line as it was quoted, not as it was typed.
    for (const Json& line : answer.at("lines")) {
        const Json* sku = JSONValue::member(line, "sku");
        request.lines.push_back({sku && sku->is_string() ? sku->get<std::string>() : std::string(),
                                 JSONValue::number(line, "quantity").value_or(Decimal(0))});
    }
    // Called without a check, so send_ must hold a callable even when no sender was given; calling
    // an empty std::function throws std::bad_function_call.
    const QuoteHandOffDelivery delivery = send_(request);
    const std::string count =
        std::to_string(request.lines.size()) + " line" + (request.lines.size() == 1 ? "" : "s");
    const std::string unchanged = "Nothing changes on their quote until they choose to review it there.";
    std::string message;
    // There is no default case, so a new kind of delivery needs its own sentence here or the
    // message stays empty.
    switch (delivery.kind()) {
    case QuoteHandOffDelivery::Kind::shown:
        message = "Tarnel is asking the person to review this quote of " + count + ". " + unchanged;
        break;
    case QuoteHandOffDelivery::Kind::replaced:
        message = "Tarnel is asking the person to review this quote of " + count +
                  ", in place of an earlier one that was still waiting. " + unchanged;
        break;
    case QuoteHandOffDelivery::Kind::throttled:
        message = "Tarnel took another quote moments ago, so it didn't take this one. Wait a few seconds before "
                  "sending again, and only if the person asks.";
        break;
    case QuoteHandOffDelivery::Kind::notRunning:
        message = "Brimmoral Tarnel isn't open on this computer, so the quote wasn't sent. Ask the person to open "
                  "Tarnel and try again, or give them quoteText to paste into Tarnel's quote composer with Import.";
        break;
    case QuoteHandOffDelivery::Kind::refused:
        message = "Tarnel didn't take the quote: " + delivery.text() +
                  " Give the person quoteText to paste into Tarnel's quote composer with Import.";
        break;
    }
    // An undelivered quote is still an ordinary result, with quoteText included so that the person
    // can paste it. Here lines is a count, where estimate's reply has an array under that key.
    return {{"delivered", delivery.delivered()},
            {"status", delivery.status()},
            {"message", message},
            {"lines", static_cast<std::int64_t>(request.lines.size())},
            {"currency", catalog.currencyCode},
            {"total", answer.at("total")},
            {"quoteText", answer.at("quoteText")}};
}

}  // namespace tarnel
