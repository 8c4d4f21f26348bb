/*
 * Produces the English wording for Square sales and their review: money, tenders, actions, health
 * and the one-line subject of an item. Fixed words come from constant tables, and most words
 * without a row are made readable from their own text. The subject function builds on the others,
 * using money, checkoutState and kind for its parts. One digits table serves both money and
 * minorDigits, so they agree on where the decimal point goes.
 */
#include "core/square/SquareText.h"

#include "core/checkout/RegisterCheckout.h"
#include "core/common/Decimal.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

#include <array>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace tarnel::SquareText {

namespace {

using Action = SquareReviewAction;

// Adjacent literals are joined as they stand, so each line but the last must end in a space;
// without it CAD and CDF would become one word, CADCDF.
constexpr std::string_view currencyList =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD BTN BWP BYN BZD CAD "
    "CDF CHE CHF CHW CLF CLP CNY COP COU CRC CUC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS "
    "GIP GMD GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD "
    "KZT LAK LBP LKR LRD LSL LYD MAD MDL MGA MKD MMK MNT MOP MRO MRU MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK "
    "NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLE SLL SOS SRD SSP "
    "STD STN SVC SYP SZL THB TJS TMT TND TOP TRY TTD TWD TZS UAH UGX USD USN UYI UYU UYW UZS VED VEF VES VND VUV "
    "WST XAD XAF XCD XCG XOF XPF YER ZAR ZMW ZWG ZWL";

// The codes whose minor unit is not two digits.
constexpr std::array<std::pair<std::string_view, int>, 26> exponents{{
    {"BIF", 0}, {"CLP", 0}, {"DJF", 0}, {"GNF", 0}, {"ISK", 0}, {"JPY", 0}, {"KMF", 0}, {"KRW", 0}, {"PYG", 0},
    {"RWF", 0}, {"UGX", 0}, {"UYI", 0}, {"VND", 0}, {"VUV", 0}, {"XAF", 0}, {"XOF", 0}, {"XPF", 0}, {"BHD", 3},
    {"IQD", 3}, {"JOD", 3}, {"KWD", 3}, {"LYD", 3}, {"OMR", 3}, {"TND", 3}, {"CLF", 4}, {"UYW", 4},
}};

// The list is split once, on the first call, and C++ makes that initialization safe across
// threads. The transparent std::less<> lets isKnownCurrency search by string_view without building
// a string.
const std::set<std::string, std::less<>>& currencies()
{
    static const std::set<std::string, std::less<>> codes = [] {
        std::set<std::string, std::less<>> split;
        std::istringstream words{std::string(currencyList)};
        for (std::string code; words >> code;) split.insert(code);
        return split;
    }();
    return codes;
}

// Every code without a row counts as two digits, including codes that are not in currencyList.
int digitsOf(std::string_view code)
{
    for (const auto& [listed, digits] : exponents)
        if (listed == code) return digits;
    return 2;
}

struct ActionText {
    Action action;
    std::string_view title;
    std::string_view detail;
};

// Keep the resolve row first: textOf falls back to the front row. The array size has to grow with
// a new row.
constexpr std::array<ActionText, 7> actionTexts{{
    {Action::resolve, "Resolve", "Closes the item. Nothing in Square or Zoho Books changes."},
    {Action::notDuplicate, "Not a duplicate",
     "The Zoho Books payment it matched is another sale's. The sale is released: posted at the end of the day, or "
     "claimed."},
    {Action::alreadyInBooks, "Already in Books",
     "Says this is already recorded in Zoho Books by hand, so the Planwright never posts it. Name the Books "
     "record."},
    {Action::claim, "Claim", "Clears the item and claims the sale for the invoice or quote you open it from."},
    {Action::finishClaim, "Finish claim",
     "Takes the stopped claim over and finishes it with your Zoho Books connection. Nothing already recorded is "
     "recorded twice."},
    {Action::undoClaim, "Undo claim",
     "Removes what the stopped claim recorded (its payments, its retainer invoice) and puts the sale back to "
     "waiting for a claim."},
    {Action::settleClaim, "Settled by hand",
     "Says you settled the stopped claim's records in Zoho Books by hand. Nothing in Books changes: the sale is "
     "marked as recorded by hand, so no claim takes it up again. Name the Books records."},
}};

// Returns a reference into the constant table, which is why action and actionDetail can hand out
// views that stay valid.
const ActionText& textOf(Action action)
{
    for (const ActionText& text : actionTexts)
        if (text.action == action) return text;
    return actionTexts.front();
}

// The item may be null; the action then gets its ordinary wording from the table.
bool closesCheckout(Action action, const SquareReviewItem* item)
{
    return action == Action::resolve && item != nullptr && item->kind.value == SquareReviewItem::Kind::Case::checkout;
}

constexpr std::string_view separator = " \u00B7 ";

}  // namespace

// The match is exact, so "usd" is not known.
bool isKnownCurrency(std::string_view code) { return currencies().find(code) != currencies().end(); }

std::optional<int> minorDigits(std::string_view code)
{
    // An unknown code gives nothing here, while money carries on with two digits for it.
    if (!isKnownCurrency(code)) return std::nullopt;
    return digitsOf(code);
}

std::string money(std::int64_t minor, std::string_view currency)
{
    // For a minor amount of 1234 this gives 12.34 in USD, 1234 in JPY and 1.234 in KWD.
    const int digits = digitsOf(currency);
    // Minor units scaled by their exponent: exact, never through a double.
    const Decimal value = Decimal::scaled(minor, -digits);
    // If no text can be made, the code and the unscaled amount are shown, as in "USD 1234".
    if (auto text = Format::currencyText(value, currency, digits, "en_US")) return std::move(*text);
    return std::string(currency) + " " + std::to_string(minor);
}

std::string tender(std::string_view sourceType, bool giftCard)
{
    // The flag outranks the source type: a gift card sent as "CARD" is still named a gift card.
    if (giftCard) return "Gift card";
    // The row with the empty word catches a sale sent without a source type, so the code after the
    // loop has at least one character to work on.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> titles{{
        {"CARD", "Card"},
        {"CASH", "Cash"},
        {"SPLIT", "Split"},
        {"WALLET", "Wallet"},
        {"BANK_ACCOUNT", "Bank"},
        {"BUY_NOW_PAY_LATER", "Afterpay"},
        {"EXTERNAL", "Other tender"},
        {"", "Square"},
    }};
    for (const auto& [word, title] : titles)
        if (word == sourceType) return std::string(title);
    // An unlisted "HOUSE_ACCOUNT" becomes "House account". The first character is taken as a whole
    // grapheme and the rest starts after its bytes, so a multi-byte character is not cut in two.
    const std::string first = text::firstGraphemes(sourceType, 1);
    return first + text::replacedAll(text::lowercased(sourceType.substr(first.size())), "_", " ");
}

std::string_view action(SquareReviewAction action, const SquareReviewItem* item)
{
    return closesCheckout(action, item) ? std::string_view("Close checkout") : textOf(action).title;
}

std::string_view actionDetail(SquareReviewAction action, const SquareReviewItem* item)
{
    return closesCheckout(action, item) ? checkoutCloseDetail : textOf(action).detail;
}

std::string_view health(SquareHealthLevel level)
{
    // Red leaves the switch and shares the last return with any value outside the three levels, so
    // an unexpected level reads as the worst one.
    switch (level) {
    case SquareHealthLevel::green:
        return "Square sales are in Books";
    case SquareHealthLevel::amber:
        return "Square sales need a look";
    case SquareHealthLevel::red:
        break;
    }
    return "Square sales aren't being recorded";
}

// The subject's variant decides the wording, not the item's kind; the kind matters only when the
// subject is Missing.
std::string subject(const SquareReviewItem& item)
{
    using Subject = SquareReviewSubject;
    const std::string separated(separator);
    if (const auto* payment = item.subject.as<Subject::Payment>()) {
        // Two or more tenders make it a split sale. Without a receipt the subject id takes its
        // place, so the line still names the sale.
        return std::string(payment->tenders >= 2 ? "Split sale" : "Sale") + " " +
               payment->receipt.value_or(item.subjectID) + separated + money(payment->amount, payment->currency);
    }
    if (const auto* refund = item.subject.as<Subject::Refund>())
        return "Refund" + separated + money(refund->amount, refund->currency);
    if (const auto* payout = item.subject.as<Subject::Payout>()) {
        return "Payout" + (payout->arrivalDate ? " " + *payout->arrivalDate : std::string()) + separated +
               money(payout->amount, payout->currency);
    }
    if (const auto* checkout = item.subject.as<Subject::Checkout>()) {
        std::vector<std::string> parts{"Checkout " + (checkout->number.empty() ? item.subjectID : checkout->number),
                                       checkout->customerName, money(checkout->amount, checkout->currency),
                                       checkoutState(checkout->state)};
        // The customer name and the state may be empty; removing them before joining keeps two
        // separators from meeting.
        std::erase_if(parts, [](const std::string& part) { return part.empty(); });
        return text::joined(parts, separator);
    }
    // A known kind without a subject shows its bare id, while another kind puts its own word in
    // front.
    if (item.kind.isKnown()) return item.subjectID;
    return kind(item.kind.rawValue()) + " " + item.subjectID;
}

std::string checkoutState(std::string_view word)
{
    const auto state = registerCheckoutStateFromRaw(word);
    // The unknown state counts as no match, so the server's own word is shown, with spaces for
    // underscores and its letter case unchanged.
    if (state && *state != RegisterCheckout::State::unknown) return std::string(RegisterCheckout::title(*state));
    return text::replacedAll(std::string(word), "_", " ");
}

std::string kind(std::string_view word)
{
    // Underscore and hyphen are the only punctuation that Kind::fromRaw lets into a kind's text,
    // so both are turned into spaces.
    return text::capitalized(text::replacedAll(text::replacedAll(std::string(word), "_", " "), "-", " "));
}

}  // namespace tarnel::SquareText
