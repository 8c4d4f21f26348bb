// The keyed stored form of a refund, as the demo file keeps it.
#include "core/refunds/SquareRefund.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tarnel {

namespace {

// Writes a refund with its tenders, lines and handbacks as JSON objects and reads them back. Each
// type has a to_json and a from_json that must agree on key names and on how enumerations are
// spelled, since nothing else ties the two directions together. Control runs from the refund down:
// its vectors are converted element by element through the Tender and Line functions, and a tender
// in turn converts its handback. Optional lists of texts go through a pair of helpers here, which
// leave the key out when there is no list but still write an empty list as an empty array.
void putOptionalTexts(Json& json, std::string_view key, const std::optional<std::vector<std::string>>& texts)
{
    if (texts) json[std::string(key)] = *texts;
}

// Counterpart of putOptionalTexts: when stored::optional finds no value the result is nullopt,
// otherwise the texts are read. An absent list and an empty one therefore stay different after a
// round trip.
std::optional<std::vector<std::string>> optionalTexts(const Json& json, std::string_view key)
{
    const Json* value = stored::optional(json, key);
    if (value == nullptr) return std::nullopt;
    return stored::texts(*value);
}

}  // namespace

// The library finds this overload by argument type when a tender assigns its handback into JSON.
void to_json(Json& json, const SquareRefund::Handback& handback)
{
    // Starting from a fresh object drops anything the caller's value held before. That matters for
    // optional keys, which could otherwise survive from an earlier use.
    json = Json::object();
    json["state"] = rawValue(handback.state);
    json["operationKey"] = handback.operationKey;
    json["byName"] = handback.byName;
    json["byEmail"] = handback.byEmail;
    json["device"] = handback.device;
    json["mine"] = handback.mine;
    json["claimedAt"] = handback.claimedAt;
    stored::putOptional(json, "confirmedAt", handback.confirmedAt);
    stored::putOptional(json, "confirmedBy", handback.confirmedBy);
}

// Inverse of the to_json above. The state is read as its raw value and mapped by
// handbackStateFromRaw, which has to accept everything rawValue writes for a state.
void from_json(const Json& json, SquareRefund::Handback& handback)
{
    stored::object(json);
    // Filled separately and moved out at the end, so an exception halfway leaves the caller's
    // handback as it was.
    SquareRefund::Handback read;
    read.state = stored::enumeration<SquareRefund::Handback::State>(stored::required(json, "state"), handbackStateFromRaw);
    read.operationKey = stored::text(json, "operationKey");
    read.byName = stored::text(json, "byName");
    read.byEmail = stored::text(json, "byEmail");
    read.device = stored::text(json, "device");
    read.mine = stored::boolean(json, "mine");
    read.claimedAt = stored::text(json, "claimedAt");
    read.confirmedAt = stored::optionalText(json, "confirmedAt");
    read.confirmedBy = stored::optionalText(json, "confirmedBy");
    handback = std::move(read);
}

// The three flags are written even when false, while a tender without a handback has no "handback"
// key at all.
void to_json(Json& json, const SquareRefund::Tender& tender)
{
    json = Json::object();
    json["paymentID"] = tender.paymentID;
    json["kind"] = rawValue(tender.kind);
    json["amount"] = tender.amount;
    json["status"] = tender.status;
    json["handoff"] = tender.handoff;
    json["manual"] = tender.manual;
    json["confirmed"] = tender.confirmed;
    if (tender.handback) json["handback"] = *tender.handback;
    stored::putOptional(json, "shared", tender.shared);
    stored::putOptional(json, "books", tender.books);
    stored::putOptional(json, "repaid", tender.repaid);
    putOptionalTexts(json, "candidates", tender.candidates);
}

// Decodes into a local tender, as the handback reader does, so the caller's tender changes only
// once every field has been read.
void from_json(const Json& json, SquareRefund::Tender& tender)
{
    stored::object(json);
    SquareRefund::Tender read;
    read.paymentID = stored::text(json, "paymentID");
    read.kind = stored::enumeration<SquareRefund::TenderKind>(stored::required(json, "kind"), tenderKindFromRaw);
    read.amount = stored::decimal(json, "amount");
    read.status = stored::text(json, "status");
    read.handoff = stored::boolean(json, "handoff");
    read.manual = stored::boolean(json, "manual");
    read.confirmed = stored::boolean(json, "confirmed");
    // Called by name: argument lookup does not reach this file's unnamed namespace.
    if (const Json* handback = stored::optional(json, "handback")) {
        // The optional is set only after the whole handback has been decoded; without the key it
        // stays empty.
        SquareRefund::Handback value;
        from_json(*handback, value);
        read.handback = std::move(value);
    }
    read.shared = stored::optionalBoolean(json, "shared");
    read.books = stored::optionalText(json, "books");
    read.repaid = stored::optionalDecimal(json, "repaid");
    // Must use the same helper pair as the writer, so that "no candidates recorded" is not
    // confused with "an empty list of candidates".
    read.candidates = optionalTexts(json, "candidates");
    tender = std::move(read);
}

void to_json(Json& json, const SquareRefund::Line& line)
{
    json = Json::object();
    json["lineItemID"] = line.lineItemID;
    json["name"] = line.name;
    json["quantity"] = line.quantity;
    json["uncollected"] = line.uncollected;
    json["returned"] = line.returned;
    json["received"] = line.received;
}

void from_json(const Json& json, SquareRefund::Line& line)
{
    stored::object(json);
    // The values are matched by position, so their order has to follow the members of Line. The
    // last four are all decimals, and swapping two of them would still compile. The temporary is
    // complete before the assignment, so an exception while reading leaves the line untouched.
    line = {stored::text(json, "lineItemID"), stored::text(json, "name"),     stored::decimal(json, "quantity"),
            stored::decimal(json, "uncollected"), stored::decimal(json, "returned"), stored::decimal(json, "received")};
}

// A key added or renamed here needs the same change in the from_json below. The kind, mode and
// state are stored as raw values, so changing a raw value also changes what existing files mean.
void to_json(Json& json, const SquareRefund& refund)
{
    json = Json::object();
    json["id"] = refund.id;
    stored::putOptional(json, "provider", refund.provider);
    stored::putOptional(json, "shopifyOrder", refund.shopifyOrder);
    json["kind"] = rawValue(refund.kind);
    json["mode"] = rawValue(refund.mode);
    json["invoiceID"] = refund.invoiceID;
    json["number"] = refund.number;
    json["customerName"] = refund.customerName;
    json["currency"] = refund.currency;
    json["amount"] = refund.amount;
    json["credit"] = refund.credit;
    stored::putOptional(json, "freed", refund.freed);
    json["state"] = rawValue(refund.state);
    json["stateTitle"] = refund.stateTitle;
    // Assigning the vectors makes the library call to_json for each element, keeping their order.
    json["tenders"] = refund.tenders;
    json["lines"] = refund.lines;
    stored::putOptional(json, "salesReturnNumber", refund.salesReturnNumber);
    stored::putOptional(json, "creditNoteNumber", refund.creditNoteNumber);
    stored::putOptional(json, "exchangeInvoiceNumber", refund.exchangeInvoiceNumber);
    stored::putOptional(json, "checkoutID", refund.checkoutID);
    stored::putOptional(json, "exchangeQuoteID", refund.exchangeQuoteID);
    stored::putOptional(json, "problem", refund.problem);
    stored::putOptional(json, "waiting", refund.waiting);
    // These lists may be absent, unlike the tenders and lines, which are written even when empty.
    putOptionalTexts(json, "manualBooks", refund.manualBooks);
    putOptionalTexts(json, "booksPending", refund.booksPending);
    json["ownerName"] = refund.ownerName;
    json["mine"] = refund.mine;
    json["createdAt"] = refund.createdAt;
    json["updatedAt"] = refund.updatedAt;
}

// Reads the tenders and lines through stored::required and the keys that may be absent through the
// optional readers. The refund is replaced as a whole by the last step, so fields from its earlier
// contents never mix with those read.
void from_json(const Json& json, SquareRefund& refund)
{
    stored::object(json);
    SquareRefund read;
    read.id = stored::text(json, "id");
    read.provider = stored::optionalText(json, "provider");
    read.shopifyOrder = stored::optionalText(json, "shopifyOrder");
    read.kind = stored::enumeration<SquareRefund::Kind>(stored::required(json, "kind"), refundKindFromRaw);
    read.mode = stored::enumeration<SquareRefund::Mode>(stored::required(json, "mode"), refundModeFromRaw);
    read.invoiceID = stored::text(json, "invoiceID");
    read.number = stored::text(json, "number");
    read.customerName = stored::text(json, "customerName");
    read.currency = stored::text(json, "currency");
    read.amount = stored::decimal(json, "amount");
    read.credit = stored::decimal(json, "credit");
    read.freed = stored::optionalDecimal(json, "freed");
    read.state = stored::enumeration<SquareRefund::State>(stored::required(json, "state"), refundStateFromRaw);
    read.stateTitle = stored::text(json, "stateTitle");
    // stored::decoded is handed over as the function that turns one element into a Tender; the
    // lines below work the same way.
    read.tenders = stored::records<SquareRefund::Tender>(stored::required(json, "tenders"),
                                                         stored::decoded<SquareRefund::Tender>);
    read.lines =
        stored::records<SquareRefund::Line>(stored::required(json, "lines"), stored::decoded<SquareRefund::Line>);
    read.salesReturnNumber = stored::optionalText(json, "salesReturnNumber");
    read.creditNoteNumber = stored::optionalText(json, "creditNoteNumber");
    read.exchangeInvoiceNumber = stored::optionalText(json, "exchangeInvoiceNumber");
    read.checkoutID = stored::optionalText(json, "checkoutID");
    read.exchangeQuoteID = stored::optionalText(json, "exchangeQuoteID");
    read.problem = stored::optionalText(json, "problem");
    read.waiting = stored::optionalText(json, "waiting");
    read.manualBooks = optionalTexts(json, "manualBooks");
    read.booksPending = optionalTexts(json, "booksPending");
    read.ownerName = stored::text(json, "ownerName");
    read.mine = stored::boolean(json, "mine");
    read.createdAt = stored::text(json, "createdAt");
    read.updatedAt = stored::text(json, "updatedAt");
    refund = std::move(read);
}

}  // namespace tarnel
