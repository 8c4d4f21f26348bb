/*
 * Translates the report's enumerations to and from their wire words, gives their screen titles,
 * and holds the small rules the records need. Each enumeration has a table of wire words that
 * serves both directions, so rawValue and fromRawValue cannot drift apart. Titles live in tables
 * of their own and are read in one direction only, so wording can change without touching the
 * wire. The remaining functions decide which TINs carry a number, how length is counted, what
 * counts as a US address and how a new party starts.
 */
#include "core/cashreports/CashReport.h"

#include "core/checkout/RawValueTable.h"
#include "core/common/Text.h"

namespace tarnel::CashReport {

namespace {

// The number in the table type is its count of rows, so a new case needs both a row and a higher
// count.
constexpr RawValueTable<Kind, 2> kinds{{{Kind::required, "required"}, {Kind::voluntary, "voluntary"}}};
// "unknown" is a listed word like the others. An unlisted word gives no value at all, so a caller
// that wants State::unknown for it must choose that itself.
constexpr RawValueTable<State, 7> states{{{State::needed, "needed"},
                                          {State::draft, "draft"},
                                          {State::submitted, "submitted"},
                                          {State::filed, "filed"},
                                          {State::notRequired, "not_required"},
                                          {State::voided, "voided"},
                                          {State::unknown, "unknown"}}};
constexpr RawValueTable<TinKind, 5> tinKinds{{{TinKind::ssn, "ssn"},
                                              {TinKind::itin, "itin"},
                                              {TinKind::ein, "ein"},
                                              {TinKind::refused, "refused"},
                                              {TinKind::noneAlien, "none_alien"}}};
// These titles also end up inside sentences: the TIN check puts the title in front of "is 9
// digits."
constexpr RawValueTable<TinKind, 5> tinTitles{{{TinKind::ssn, "SSN"},
                                               {TinKind::itin, "ITIN"},
                                               {TinKind::ein, "EIN"},
                                               {TinKind::refused, "Refused"},
                                               {TinKind::noneAlien, "Nonresident alien \u2014 none"}}};
constexpr RawValueTable<IDType, 5> idTypes{{{IDType::driversLicense, "drivers_license"},
                                            {IDType::passport, "passport"},
                                            {IDType::stateID, "state_id"},
                                            {IDType::alienRegistration, "alien_registration"},
                                            {IDType::other, "other"}}};
constexpr RawValueTable<IDType, 5> idTitles{{{IDType::driversLicense, "Driver's license"},
                                             {IDType::passport, "Passport"},
                                             {IDType::stateID, "State ID"},
                                             {IDType::alienRegistration, "Alien registration"},
                                             {IDType::other, "Other"}}};
constexpr RawValueTable<PartyKind, 2> partyKinds{
    {{PartyKind::individual, "individual"}, {PartyKind::organization, "organization"}}};
constexpr RawValueTable<PartyKind, 2> partyTitles{
    {{PartyKind::individual, "Individual"}, {PartyKind::organization, "Organization"}}};
// The wire words are the bare letters, and what they stand for appears only in the titles below.
constexpr RawValueTable<TransactionType, 4> transactionTypes{{{TransactionType::a, "a"},
                                                              {TransactionType::b, "b"},
                                                              {TransactionType::i, "i"},
                                                              {TransactionType::j, "j"}}};
constexpr RawValueTable<TransactionType, 4> transactionTitles{
    {{TransactionType::a, "Personal property purchased"},
     {TransactionType::b, "Real property purchased"},
     {TransactionType::i, "Intangible property purchased"},
     {TransactionType::j, "Other"}}};

}  // namespace

// The argument's type picks the overload and with it the table, so a value cannot be looked up
// among another enumeration's words.
std::string_view rawValue(Kind value) { return toRawValue(kinds, value); }
std::string_view rawValue(State value) { return toRawValue(states, value); }
std::string_view rawValue(TinKind value) { return toRawValue(tinKinds, value); }
std::string_view rawValue(IDType value) { return toRawValue(idTypes, value); }
std::string_view rawValue(PartyKind value) { return toRawValue(partyKinds, value); }
std::string_view rawValue(TransactionType value) { return toRawValue(transactionTypes, value); }

// The outer namespace is spelled out because the plain name, inside this one, finds the template
// declared in the header, which takes only the word and no table.
template <> std::optional<Kind> fromRawValue<Kind>(std::string_view raw) { return tarnel::fromRawValue(kinds, raw); }
template <> std::optional<State> fromRawValue<State>(std::string_view raw) { return tarnel::fromRawValue(states, raw); }
template <> std::optional<TinKind> fromRawValue<TinKind>(std::string_view raw)
{
    return tarnel::fromRawValue(tinKinds, raw);
}
template <> std::optional<IDType> fromRawValue<IDType>(std::string_view raw)
{
    return tarnel::fromRawValue(idTypes, raw);
}
template <> std::optional<PartyKind> fromRawValue<PartyKind>(std::string_view raw)
{
    return tarnel::fromRawValue(partyKinds, raw);
}
template <> std::optional<TransactionType> fromRawValue<TransactionType>(std::string_view raw)
{
    return tarnel::fromRawValue(transactionTypes, raw);
}

std::string_view title(TinKind value) { return toRawValue(tinTitles, value); }
std::string_view title(IDType value) { return toRawValue(idTitles, value); }
std::string_view title(PartyKind value) { return toRawValue(partyTitles, value); }
std::string_view title(TransactionType value) { return toRawValue(transactionTitles, value); }

// checkTin relies on this to skip a refused or absent TIN, whatever text its value still holds.
bool hasNumber(TinKind value) { return value == TinKind::ssn || value == TinKind::itin || value == TinKind::ein; }

// Counts what a reader sees as characters, not bytes: " Zoë " has length 3, even though the ë
// takes two bytes or more.
std::size_t Limit::length(std::string_view text) { return text::graphemeCount(text::trimmed(text)); }

bool Address::isUS() const
{
    // An empty country counts as the US, so an address without one is held to the ZIP code rule. "
    // usa " matches after trimming and upper-casing, but "U.S." does not, because its points are
    // kept.
    const std::string normalized = text::uppercased(text::trimmed(country));
    return normalized.empty() || normalized == "US" || normalized == "USA";
}

OnBehalf OnBehalf::empty(PartyKind kind)
{
    OnBehalf party;
    party.kind = kind;
    // Tin starts as an SSN by default, which organizationTinKinds does not offer. Without this
    // line a new organization would hold a kind its own list lacks.
    party.tin.kind = kind == PartyKind::organization ? TinKind::ein : TinKind::ssn;
    return party;
}

}  // namespace tarnel::CashReport
