/*
 * Turns the server's JSON for a refund into a SquareRefund, and turns the record's enumerations
 * and provider into wire names and English texts. Reading starts in SquareRefund::fromJson, which
 * fills the plain fields itself and hands the payments to readTenders and the invoice lines to
 * readLines. Enumeration text passes through one constant table per type, used for both reading
 * and writing, so the two directions can't drift apart. Reading falls back to unknown, empty or
 * none where it can, and throws where the refund or a payment couldn't be identified or a claim on
 * cash couldn't be read.
 */
#include "core/refunds/SquareRefund.h"

#include "core/checkout/RawValueTable.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundWire.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarnel {

namespace {

namespace wire = refundWire;

// A new state needs a row here, with the count in the type raised to match, and a case in title().
// Wire text without a row reads as unknown.
constexpr RawValueTable<SquareRefund::State, 9> stateRaws{{
    {SquareRefund::State::refunding, "refunding"},
    {SquareRefund::State::awaitingHandoff, "awaiting_handoff"},
    {SquareRefund::State::awaitingProvider, "awaiting_provider"},
    {SquareRefund::State::recording, "recording"},
    {SquareRefund::State::collecting, "collecting"},
    {SquareRefund::State::completed, "completed"},
    {SquareRefund::State::review, "review"},
    {SquareRefund::State::closed, "closed"},
    {SquareRefund::State::unknown, "unknown"},
}};

constexpr RawValueTable<SquareRefund::Mode, 5> modeRaws{{
    {SquareRefund::Mode::paidReturn, "paid_return"},
    {SquareRefund::Mode::beforePickup, "before_pickup"},
    {SquareRefund::Mode::retainer, "retainer"},
    {SquareRefund::Mode::exchange, "exchange"},
    {SquareRefund::Mode::unknown, "unknown"},
}};

constexpr RawValueTable<SquareRefund::Kind, 3> kindRaws{{
    {SquareRefund::Kind::refund, "refund"},
    {SquareRefund::Kind::exchange, "exchange"},
    {SquareRefund::Kind::unknown, "unknown"},
}};

constexpr RawValueTable<SquareRefund::TenderKind, 5> tenderKindRaws{{
    {SquareRefund::TenderKind::card, "card"},
    {SquareRefund::TenderKind::giftCard, "gift_card"},
    {SquareRefund::TenderKind::cash, "cash"},
    {SquareRefund::TenderKind::external, "external"},
    {SquareRefund::TenderKind::unknown, "unknown"},
}};

constexpr RawValueTable<SquareRefund::Handback::State, 3> handbackStateRaws{{
    {SquareRefund::Handback::State::claimed, "claimed"},
    {SquareRefund::Handback::State::confirmed, "confirmed"},
    {SquareRefund::Handback::State::unknown, "unknown"},
}};

// There is no unknown row: this is an answer the staff give and closeRequest sends. matched()
// can't be used with this type, which has no unknown enumerator to fall back to.
constexpr RawValueTable<SquareRefund::HandbackDisposition, 2> dispositionRaws{{
    {SquareRefund::HandbackDisposition::handedBack, "handed_back"},
    {SquareRefund::HandbackDisposition::notHandedBack, "not_handed_back"},
}};

// Compared with a count of graphemes, not bytes: an id of 64 is kept and one of 65 is refused.
constexpr std::size_t longestID = 64;

// Being noreturn, it lets a reader test a pointer or value, call this on failure and use the value
// on the next line.
[[noreturn]] void unreadableRefund() { throw PlanwrightError::unavailable(SquareRefund::unreadable); }

// Falls back to unknown for text the table doesn't hold, so a value added on the server doesn't
// make the whole refund unreadable. understood() then returns false if it was the state, mode,
// kind or a payment's kind.
template <class Enumeration, std::size_t count>
Enumeration matched(const RawValueTable<Enumeration, count>& table, std::string_view raw)
{
    return fromRawValue(table, raw).value_or(Enumeration::unknown);
}

// Expects an element that readTenders has already checked: an empty or repeated payment id isn't
// tested again here.
SquareRefund::Tender readRefundTender(const Json& element)
{
    SquareRefund::Tender read;
    // The key's presence alone sets shared, so a tender with a null handback is shared but
    // unclaimed. Without the key both stay none and isShared() gives false.
    if (const Json* handback = JSONValue::member(element, "handback")) {
        read.handback = SquareRefund::Handback::fromJson(handback);
        read.shared = true;
    }
    read.paymentID = wire::text(element, "paymentId");
    read.kind = matched(tenderKindRaws, wire::rawText(element, "kind"));
    read.amount = wire::amount(element, "amount");
    read.status = wire::rawText(element, "status");
    read.handoff = wire::flag(element, "handoff");
    read.manual = wire::flag(element, "manual");
    // Either sign is enough: the tender's own flag or a claim in state confirmed. The handback
    // must therefore be read before this line.
    read.confirmed = wire::flag(element, "confirmed") ||
                     (read.handback && read.handback->state == SquareRefund::Handback::State::confirmed);
    if (std::string books = wire::rawText(element, "books"); !books.empty()) read.books = std::move(books);
    // Other JSON types leave repaid as none, and so does a negative number: -3 becomes none, not
    // 0.
    if (const Json* repaid = JSONValue::member(element, "repaid");
        repaid != nullptr && (isJsonNumber(*repaid) || repaid->is_string())) {
        const auto number = JSONValue::number(repaid);
        if (number && !number->isNegative()) read.repaid = *number;
    }
    read.candidates = wire::textList(element, "candidates");
    return read;
}

std::vector<SquareRefund::Tender> readTenders(const Json& json)
{
    const Json* value = JSONValue::member(json, "tenders");
    // A missing list means no payments, but a malformed one throws, because dropping it would make
    // the refund look as if no payment were involved.
    if (value == nullptr) return {};
    const Json* elements = JSONValue::objectList(json, "tenders");
    if (elements == nullptr) unreadableRefund();
    // All elements are checked before the first is read. Ids must be unique because other methods
    // tell payments apart by id alone, as booksPending and reviewTitle do. With P1, P2, P1 the
    // third insert fails and the refund is refused.
    std::set<std::string> seen;
    for (const Json& element : *elements) {
        const std::string paymentID = wire::text(element, "paymentId");
        if (paymentID.empty() || !seen.insert(paymentID).second) unreadableRefund();
        // Handback::fromJson would turn a text or a number into none, and a claim on the cash
        // would then pass for no claim.
        const Json* handback = JSONValue::member(element, "handback");
        if (handback != nullptr && !handback->is_null() && !handback->is_object()) unreadableRefund();
    }
    std::vector<SquareRefund::Tender> read;
    read.reserve(elements->size());
    for (const Json& element : *elements) read.push_back(readRefundTender(element));
    return read;
}

std::vector<SquareRefund::Line> readLines(const Json& json)
{
    // Unlike the payments, unusable lines don't refuse the refund. progress() allows for an empty
    // list when it decides whether to show a credit note.
    const Json* elements = JSONValue::objectList(json, "lines");
    if (elements == nullptr) return {};
    std::vector<SquareRefund::Line> read;
    read.reserve(elements->size());
    for (const Json& element : *elements) {
        // The values fill Line by position, and the last four share one type, so swapping two of
        // them would still compile. Keep this order the same as the declaration.
        read.push_back({wire::rawText(element, "lineItemId"), wire::rawText(element, "name"), wire::amount(element, "quantity"),
                        wire::amount(element, "uncollected"), wire::amount(element, "returned"), wire::amount(element, "received")});
    }
    return read;
}

}  // namespace

std::string_view rawValue(SquareRefund::State state) { return toRawValue(stateRaws, state); }
std::string_view rawValue(SquareRefund::Mode mode) { return toRawValue(modeRaws, mode); }
std::string_view rawValue(SquareRefund::Kind kind) { return toRawValue(kindRaws, kind); }
std::string_view rawValue(SquareRefund::TenderKind kind) { return toRawValue(tenderKindRaws, kind); }
std::string_view rawValue(SquareRefund::Handback::State state) { return toRawValue(handbackStateRaws, state); }
std::string_view rawValue(SquareRefund::HandbackDisposition disposition)
{
    return toRawValue(dispositionRaws, disposition);
}
// These lookups give none for unfamiliar text, where matched() gives unknown, so a caller can tell
// the two cases apart.
std::optional<SquareRefund::State> refundStateFromRaw(std::string_view raw) { return fromRawValue(stateRaws, raw); }
std::optional<SquareRefund::Mode> refundModeFromRaw(std::string_view raw) { return fromRawValue(modeRaws, raw); }
std::optional<SquareRefund::Kind> refundKindFromRaw(std::string_view raw) { return fromRawValue(kindRaws, raw); }
std::optional<SquareRefund::TenderKind> tenderKindFromRaw(std::string_view raw)
{
    return fromRawValue(tenderKindRaws, raw);
}
std::optional<SquareRefund::Handback::State> handbackStateFromRaw(std::string_view raw)
{
    return fromRawValue(handbackStateRaws, raw);
}
std::optional<SquareRefund::HandbackDisposition> handbackDispositionFromRaw(std::string_view raw)
{
    return fromRawValue(dispositionRaws, raw);
}

std::optional<SquareRefund::Handback> SquareRefund::Handback::fromJson(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const Json& json = *value;
    Handback read;
    // An unfamiliar state still yields a Handback, so the claim isn't lost: elsewhere() warns
    // about it and openClaim() doesn't take it as confirmed.
    read.state = matched(handbackStateRaws, wire::text(json, "state"));
    read.operationKey = wire::text(json, "operationKey");
    read.byName = wire::text(json, "byName");
    read.byEmail = wire::text(json, "byEmail");
    // Cut by graphemes, so a character made of several bytes is never split.
    read.device = text::firstGraphemes(wire::text(json, "device"), Handback::longestDevice);
    read.mine = wire::flag(json, "mine");
    read.claimedAt = wire::text(json, "claimedAt");
    read.confirmedAt = wire::optionalText(json, "confirmedAt");
    read.confirmedBy = wire::optionalText(json, "confirmedBy");
    return read;
}

std::string SquareRefund::Handback::elsewhere() const
{
    if (state == State::unknown) {
        return "This cash's hand-back is in a state this Tarnel doesn't know: follow it in the Planwright, and "
               "don't hand it back from here.";
    }
    // Each missing part is left out or replaced. With no name or email, device "Till 2" and an
    // unreadable time, the result is "Already being handed back by someone else on Till 2: don't
    // hand it back."
    std::string who = !byName.empty() ? byName : !byEmail.empty() ? byEmail : "someone else";
    std::string result = "Already being handed back by " + who;
    if (!device.empty()) result += " on " + device;
    if (const auto time = clock(claimedAt)) result += " (started " + *time + ")";
    return result + ": don't hand it back.";
}

std::optional<std::string> SquareRefund::Handback::clock(std::string_view stamp)
{
    const auto date = Date::fromInternetDateTime(stamp);
    if (!date) return std::nullopt;
    return Format::shortTime(*date, Format::currentLocale());
}

SquareRefund SquareRefund::fromJson(const Json& json)
{
    SquareRefund read;
    read.id = wire::text(json, "id");
    // Checked first, since a record without a usable id is refused whatever else it holds.
    if (read.id.empty() || text::graphemeCount(read.id) > longestID) unreadableRefund();

    read.provider = wire::optionalText(json, "provider");
    read.shopifyOrder = wire::optionalText(json, "shopifyOrder");
    read.kind = matched(kindRaws, wire::text(json, "kind"));
    read.mode = matched(modeRaws, wire::text(json, "mode"));
    read.invoiceID = wire::text(json, "invoiceId");
    read.number = wire::text(json, "number");
    read.customerName = wire::text(json, "customerName");
    const std::string currency = wire::text(json, "currency");
    read.currency = text::uppercased(currency.empty() ? "USD" : currency);
    read.amount = wire::amount(json, "amount");
    read.credit = wire::amount(json, "credit");
    // Kept optional, because progress() treats a missing value differently from 0: 0 is compared
    // with the credit, while none makes it look at the lines.
    read.freed = JSONValue::number(json, "freed");
    read.state = matched(stateRaws, wire::text(json, "state"));

    read.stateTitle = wire::text(json, "stateTitle");
    // The server's title wins. The built-in one needs kind, state and provider, so all three must
    // be read before this line.
    if (read.stateTitle.empty()) read.stateTitle = title(read.kind, read.state, providerName(read.provider));

    read.tenders = readTenders(json);
    read.lines = readLines(json);

    read.salesReturnNumber = wire::optionalText(json, "salesReturnNumber");
    read.creditNoteNumber = wire::optionalText(json, "creditNoteNumber");
    read.exchangeInvoiceNumber = wire::optionalText(json, "exchangeInvoiceNumber");
    read.checkoutID = wire::optionalText(json, "checkoutId");
    read.exchangeQuoteID = wire::optionalText(json, "exchangeQuoteId");
    read.problem = wire::optionalText(json, "problem");
    read.waiting = wire::optionalText(json, "waiting");
    read.ownerName = wire::text(json, "ownerName");
    read.mine = wire::flag(json, "mine");

    read.manualBooks = wire::textList(json, "manualBooks");
    read.booksPending = wire::textList(json, "booksPending");

    read.createdAt = wire::text(json, "createdAt");
    read.updatedAt = wire::text(json, "updatedAt");
    return read;
}

std::string SquareRefund::title(Kind kind, State state, std::string_view provider)
{
    const std::string name(provider);
    // Without a default case, a compiler that checks switches can point out a state added to the
    // enumeration but not here. Unknown leaves the switch for the general text below it.
    switch (state) {
    case State::refunding:
        return "Refunding in " + name;
    case State::awaitingHandoff:
        return "Waiting for staff to hand the money back";
    case State::awaitingProvider:
        return "Waiting for " + name + " to complete the refund";
    case State::recording:
        return "Recording in Zoho Books";
    case State::collecting:
        return "Collecting the difference on Register";
    case State::completed:
        return kind == Kind::exchange ? "Exchange complete" : "Refund complete";
    case State::review:
        return "Needs review";
    case State::closed:
        return "Closed";
    case State::unknown:
        break;
    }
    return "In progress (update Tarnel to see this step)";
}

std::string SquareRefund::named(Kind kind, std::string_view number, bool demo)
{
    const std::string_view what = kind == Kind::exchange ? "exchange of " : "refund of ";
    std::string text = demo ? "Demo " + std::string(what) : std::string(what);
    // Only the first word of the toast is capitalised, so "refund of " becomes "Refund of " but
    // stays lower case after "Demo ". The arithmetic holds because both phrases start with a
    // lower-case ASCII letter.
    if (!demo) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + std::string(number);
}

// These words also open the titles in review, and closeRequest puts them in lower case inside its
// messages, as in "the gift card payment's", so each must read well in both places.
std::string_view SquareRefund::tenderTitle(TenderKind kind)
{
    switch (kind) {
    case TenderKind::card:
        return "Card";
    case TenderKind::giftCard:
        return "Gift card";
    case TenderKind::cash:
        return "Cash";
    case TenderKind::external:
        return "Other tender";
    case TenderKind::unknown:
        break;
    }
    return "Payment";
}

std::string_view SquareRefund::providerName(const std::optional<std::string>& provider)
{
    // Comparing an optional with text is false when it holds nothing, so a refund without a
    // provider counts as Square.
    return provider == "shopify" ? "Shopify" : "Square";
}

std::string SquareRefund::said(std::string_view text) const
{
    // An absent provider also takes this branch and keeps the text unchanged.
    if (provider != "shopify") return std::string(text);
    return text::replacedAll(std::string(text), "Square", "Shopify");
}

}  // namespace tarnel
