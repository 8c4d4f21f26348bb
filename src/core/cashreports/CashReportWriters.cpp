/*
 * Builds the JSON of the save body from the edited records. The overload for the details calls
 * those for persons and parties, which in turn call the ones for TIN, address and ID document.
 * Texts are cleaned on the way out, and some keys are written only when the chosen kind or type
 * calls for them, so stale text left in a hidden field isn't sent. Nothing is validated here, and
 * the records themselves are not changed.
 */
#include "core/cashreports/CashReportChecks.h"
#include "core/cashreports/CashReportWire.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel::CashReport {

namespace {

std::string upper(std::string_view value) { return text::uppercased(text::trimmed(value)); }
// Turns " k1a-0b1 " into "K1A0B1".
std::string strippedUpper(std::string_view value) { return text::uppercased(stripped(text::trimmed(value))); }
Json amount(const Decimal& value) { return jsonNumber(Format::roundedAmount(value)); }

}  // namespace

Json toJson(const Tin& tin)
{
    Json out = Json::object();
    out["kind"] = std::string(rawValue(tin.kind));
    // "123-45-6789" goes out as "123456789"; a kind without a number sends no `value` key at all.
    if (hasNumber(tin.kind)) out["value"] = stripped(text::trimmed(tin.value));
    if (tin.kind == TinKind::refused) out["note"] = text::trimmed(tin.note);
    return out;
}

Json toJson(const Address& address)
{
    // Trimmed before the empty test below, so a country of nothing but spaces also becomes US.
    const std::string country = upper(address.country);
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return Json{{"street", text::trimmed(address.street)},
                {"city", text::trimmed(address.city)},
                {"state", text::trimmed(address.state)},
                {"zip", strippedUpper(address.zip)},
                {"country", country.empty() ? std::string("US") : country}};
}

Json toJson(const IDDocument& document)
{
    Json out = Json::object();
    out["type"] = std::string(rawValue(document.type));
    out["issuer"] = text::trimmed(document.issuer);
    out["number"] = strippedUpper(document.number);
    if (document.type == IDType::other) out["other"] = text::trimmed(document.other);
    return out;
}

Json toJson(const OnBehalf& party)
{
    Json out = Json::object();
    out["kind"] = std::string(rawValue(party.kind));
    out["tin"] = toJson(party.tin);
    out["address"] = toJson(party.address);
    out["occupation"] = text::trimmed(party.occupation);
    if (party.kind == PartyKind::organization) {
        out["organization"] = text::trimmed(party.organization);
        out["dba"] = text::trimmed(party.dba);
    } else {
        out["lastName"] = text::trimmed(party.lastName);
        out["firstName"] = text::trimmed(party.firstName);
        out["middleInitial"] = upper(party.middleInitial);
    }
    // Depends on the TIN's kind, not the party's, so it stands outside the branch above.
    if (party.tin.kind == TinKind::noneAlien) out["alienId"] = toJson(party.alienID);
    return out;
}

Json toJson(const Person& person, Date today)
{
    Json out = Json::object();
    out["lastName"] = text::trimmed(person.lastName);
    out["firstName"] = text::trimmed(person.firstName);
    out["middleInitial"] = upper(person.middleInitial);
    // A blank entry gives "" and a possible date its YYYY-MM-DD form. An impossible one such as
    // 02/30/2000 gives nothing, so the typed text is sent trimmed instead of being lost.
    out["dob"] = dobForSending(person.dob, today).value_or(text::trimmed(person.dob));
    out["tin"] = toJson(person.tin);
    out["address"] = toJson(person.address);
    out["occupation"] = text::trimmed(person.occupation);
    out["id"] = toJson(person.id);
    return out;
}

// `today` is passed in and handed on to each person, so one save judges all dates of birth against
// the same day.
Json toJson(const Details& details, Date today)
{
    Json persons = Json::array();
    for (const Person& person : details.persons) persons.push_back(toJson(person, today));
    Json parties = Json::array();
    for (const OnBehalf& party : details.onBehalf) parties.push_back(toJson(party));

    const Transaction& transaction = details.transaction;
    Json written = Json::object();
    written["hundreds"] = amount(transaction.hundreds);
    written["type"] = std::string(rawValue(transaction.type));
    written["description"] = text::trimmed(transaction.description);
    // The key is always written, with null for no foreign cash; the reader takes that null back as
    // unset.
    written["foreign"] = transaction.foreign ? Json{{"amount", amount(transaction.foreign->amount)},
                                                    {"country", text::trimmed(transaction.foreign->country)}}
                                             : Json(nullptr);
    if (transaction.type == TransactionType::j) written["other"] = text::trimmed(transaction.other);

    Json out = Json::object();
    // The arrays and the transaction are complete by now, so they are moved into the body instead
    // of copied.
    out["persons"] = std::move(persons);
    out["onBehalf"] = std::move(parties);
    out["transaction"] = std::move(written);
    out["otherNames"] = text::trimmed(details.otherNames);
    out["comments"] = text::trimmed(details.comments);
    return out;
}

}  // namespace tarnel::CashReport
