/*
 * Decodes one entry of the sales history and derives from it the titles, money text, document
 * names, search terms and the record to open. The parsed document and the fast member reader both
 * go through one template, so the same defaults and rejections apply on either route. A bad id or
 * amount rejects the entry, while other gaps become empty text, an absent optional or a fallback
 * value. The derived methods work from the stored fields on each call and cache nothing.
 */
#include "core/history/SalesHistoryEntry.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/Text.h"
#include "core/history/SalesHistory.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Counted in graphemes, not bytes: an id of 64 passes and one of 65 is refused.
constexpr std::size_t longestID = 64;

template <class Object>
std::string textOf(const Object& json, std::string_view key)
{
    return JSONValue::trimmedText(json, key).value_or("");
}

// Turns empty text into an absent value, so later code can test the optional alone and never has
// to handle an id or number that is present but blank.
template <class Object>
std::optional<std::string> optionalOf(const Object& json, std::string_view key)
{
    return text::nonEmpty(textOf(json, key));
}

// One decoding for an entry parsed whole and for one read member by member.
template <class Object>
SalesHistoryEntry entryOf(const Object& json)
{
    using Kind = SalesHistoryEntry::Kind;
    SalesHistoryEntry entry;
    entry.id = textOf(json, "id");
    // Throwing here costs more than this entry: pageOf lets the error through, so one bad id or
    // amount makes the whole page unreadable.
    if (entry.id.empty() || text::graphemeCount(entry.id) > longestID) throw SalesHistory::unreadable();
    const auto amount = JSONValue::number(json, "amount");
    if (!amount) throw SalesHistory::unreadable();
    entry.amount = *amount;
    // These stay absent when not given, because amountText treats an exchange with no known credit
    // differently from one whose credit is zero.
    entry.credit = JSONValue::number(json, "credit");
    entry.difference = JSONValue::number(json, "difference");
    // A kind this build does not recognise keeps the entry and shows it as "Other" instead of
    // failing the page.
    entry.kind = salesHistoryKindFromRaw(textOf(json, "kind")).value_or(Kind::unknown);
    entry.state = textOf(json, "state");
    entry.stateTitle = textOf(json, "stateTitle");
    if (entry.stateTitle.empty()) entry.stateTitle = "Unknown";
    entry.number = textOf(json, "number");
    entry.customerName = textOf(json, "customerName");
    entry.ownerName = textOf(json, "ownerName");
    const std::string currency = textOf(json, "currency");
    // A missing currency counts as US dollars, and "eur" is stored as "EUR".
    entry.currency = text::uppercased(currency.empty() ? "USD" : currency);
    entry.quoteID = optionalOf(json, "quoteId");
    entry.invoiceID = optionalOf(json, "invoiceId");
    entry.invoiceNumber = optionalOf(json, "invoiceNumber");
    entry.salesOrderNumber = optionalOf(json, "salesOrderNumber");
    entry.creditNoteNumber = optionalOf(json, "creditNoteNumber");
    entry.salesReturnNumber = optionalOf(json, "salesReturnNumber");
    entry.exchangeInvoiceNumber = optionalOf(json, "exchangeInvoiceNumber");
    entry.registerInvoice = optionalOf(json, "registerInvoice");
    entry.receipt = optionalOf(json, "receipt");
    entry.problem = optionalOf(json, "problem");
    entry.mine = JSONValue::boolean(json, "mine").value_or(false);
    // Kept as text and parsed only on demand, so an unreadable time does not reject the entry.
    entry.createdAt = textOf(json, "createdAt");
    return entry;
}

}  // namespace

// These words serve both ways: decoding compares against them and the filter sends them as its
// "kind" item, so changing one changes both.
std::string_view rawValue(SalesHistoryEntry::Kind kind)
{
    switch (kind) {
    case SalesHistoryEntry::Kind::checkout: return "checkout";
    case SalesHistoryEntry::Kind::refund: return "refund";
    case SalesHistoryEntry::Kind::exchange: return "exchange";
    case SalesHistoryEntry::Kind::unknown: return "unknown";
    }
    return "unknown";
}

// Compares exactly, including case, and searches allKinds, so a new kind must be added there as
// well as to the switch in rawValue.
std::optional<SalesHistoryEntry::Kind> salesHistoryKindFromRaw(std::string_view raw)
{
    for (const auto kind : SalesHistoryEntry::allKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

SalesHistoryEntry SalesHistoryEntry::fromJson(const Json& json) { return entryOf(json); }

SalesHistoryEntry SalesHistoryEntry::fromMembers(const JsonMembers& members) { return entryOf(members); }

const JsonKeyTable& SalesHistoryEntry::jsonKeys()
{
    // The fast reader builds its JsonMembers from this table, so a key that entryOf asks for has
    // to be listed here too. The static table is built once and outlives the readers that use it.
    static const JsonKeyTable keys{
        {"id"},          {"amount"},           {"kind"},          {"state"},         {"stateTitle"},
        {"number"},      {"customerName"},     {"ownerName"},     {"currency"},      {"quoteId"},
        {"invoiceId"},   {"invoiceNumber"},    {"salesOrderNumber"}, {"creditNoteNumber"},
        {"salesReturnNumber"}, {"exchangeInvoiceNumber"}, {"registerInvoice"}, {"receipt"},
        {"problem"},     {"mine"},             {"createdAt"},     {"credit"},        {"difference"}};
    return keys;
}

std::string_view SalesHistoryEntry::kindTitle() const
{
    switch (kind) {
    case Kind::checkout: return "Checkout";
    case Kind::refund: return "Refund";
    case Kind::exchange: return "Exchange";
    case Kind::unknown: return "Other";
    }
    return "Other";
}

std::string SalesHistoryEntry::amountText() const
{
    const auto money = [this](const Decimal& value) { return Format::price(value, currency, std::string_view("en_US")); };
    // A refund that only credited the invoice is named by its credit, as its card names it.
    if (kind == Kind::refund && credit && amount.isZero() && Decimal() < *credit)
        return money(*credit) + " credit, nothing back to the customer";
    // An exchange without a credit falls back to the plain amount, as does a refund that paid
    // something back: amount 20 with credit 100 shows only $20.00.
    if (kind != Kind::exchange || !credit) return money(amount);
    std::string text = money(*credit) + " credit";
    // Zero parts are left out: credit 50, difference 0 and amount 5 give "$50.00 credit · $5.00
    // back".
    if (difference && *difference > Decimal()) text += " · " + money(*difference) + " difference";
    if (amount > Decimal()) text += " · " + money(amount) + " back";
    return text;
}

std::optional<SalesHistoryEntry::Target> SalesHistoryEntry::target() const
{
    // The quote wins for a checkout that has both ids. For other kinds a quote id is ignored, so
    // without an invoice id they have nothing to open.
    if (kind == Kind::checkout && quoteID) return Target{Target::Case::quote, *quoteID};
    if (invoiceID) return Target{Target::Case::invoice, *invoiceID};
    return std::nullopt;
}

// Follows target, so a title exists exactly when there is something to open.
std::optional<std::string_view> SalesHistoryEntry::openTitle() const
{
    const auto opens = target();
    if (!opens) return std::nullopt;
    if (opens->kind == Target::Case::quote) return "Open quote";
    if (kind == Kind::checkout) return "Open invoice";
    return "Open invoice's refunds";
}

std::vector<std::string> SalesHistoryEntry::documents() const
{
    std::vector<std::string> texts;
    // The invoice number is skipped when it equals the entry's own number, which would otherwise
    // appear twice.
    if (invoiceNumber && *invoiceNumber != number) texts.push_back(*invoiceNumber);
    if (salesOrderNumber) texts.push_back(*salesOrderNumber);
    if (creditNoteNumber) texts.push_back(*creditNoteNumber);
    if (salesReturnNumber) texts.push_back(*salesReturnNumber);
    if (exchangeInvoiceNumber) texts.push_back("exchange " + *exchangeInvoiceNumber);
    if (registerInvoice) texts.push_back("Register " + *registerInvoice);
    if (receipt) texts.push_back("receipt " + *receipt);
    return texts;
}

// The views point into this entry's own strings, so they must not outlive it or be used after a
// field changes. Values come without the words documents adds, so a search for "receipt" does not
// match every entry that has one.
std::vector<std::string_view> SalesHistoryEntry::searchable() const
{
    std::vector<std::string_view> texts;
    // The name and number are set when not empty, as the other fields are when present.
    if (!customerName.empty()) texts.emplace_back(customerName);
    if (!number.empty()) texts.emplace_back(number);
    for (const auto* field : {&invoiceNumber, &salesOrderNumber, &creditNoteNumber, &salesReturnNumber,
                              &exchangeInvoiceNumber, &registerInvoice, &receipt})
        if (*field) texts.emplace_back(**field);
    return texts;
}

std::optional<Date> SalesHistoryEntry::created() const { return SalesHistory::date(createdAt); }

}  // namespace tarnel
