/*
 * Turns the server's JSON answers into the records of the report. The record readers take an
 * object and pull out members by key, while the readers for nested values take a pointer, so an
 * absent member and a null one both end in a default record. Members a record can't do without
 * throw `unreadableError()`, as do free-text fields of the wrong JSON type; several others quietly
 * fall back to a default. Records are built in a local and returned at the end, so a throw
 * part-way leaves the caller with nothing half filled. The functions share no mutable state.
 */
#include "core/cashreports/CashReportChecks.h"
#include "core/cashreports/CashReportWire.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace tarnel::CashReport {

namespace {

// Counted in graphemes, not bytes, so an accented letter uses up one of the 64.
constexpr std::size_t longestID = 64;
// Exclusive bound: 999,999,999 is taken and 1,000,000,000 is not.
constexpr std::int64_t wholeLimit = 1'000'000'000;

// The member, which must be there.
const Json& present(const Json& object, std::string_view key)
{
    const Json* value = JSONValue::member(object, key);
    if (value == nullptr) throw unreadableError();
    return *value;
}

bool requiredFlag(const Json& object, std::string_view key)
{
    const auto value = JSONValue::boolean(object, key);
    if (!value) throw unreadableError();
    return *value;
}

Decimal requiredAmount(const Json& object, std::string_view key)
{
    const auto value = JSONValue::number(object, key);
    if (!value) throw unreadableError();
    return *value;
}

// An absent list is empty; anything but a list of objects is unreadable.
template <class Read>
auto objects(const Json& parent, std::string_view key, Read read)
{
    // The element type is whatever `read` returns; `decltype` doesn't evaluate its operand, so the
    // parent itself is never read here.
    std::vector<decltype(read(parent))> out;
    const Json* list = JSONValue::member(parent, key);
    if (list == nullptr) return out;
    // A JSON null is not an array, so it is refused here, whereas `object` takes null as absent.
    if (!list->is_array()) throw unreadableError();
    out.reserve(list->size());
    for (const Json& element : *list) {
        // One bad element refuses the whole list; skipping it would shift the positions of the
        // entries after it.
        if (!element.is_object()) throw unreadableError();
        out.push_back(read(element));
    }
    return out;
}

// Amounts are lenient and words are strict: an unusable `hundreds` becomes zero, but an unknown
// `type` or a non-text `other` throws.
Transaction transactionFromJson(const Json* value)
{
    Transaction transaction;
    const Json* found = object(value);
    if (found == nullptr) return transaction;
    transaction.hundreds = JSONValue::number(*found, "hundreds").value_or(Decimal());
    // Absent and null both leave `foreign` unset, which matches the null the writer sends for a
    // transaction without foreign cash.
    if (const Json* foreign = object(JSONValue::member(*found, "foreign")))
        transaction.foreign = Foreign{JSONValue::number(*foreign, "amount").value_or(Decimal()), field(*foreign, "country")};
    transaction.type = choice(*found, "type", TransactionType::a);
    transaction.other = field(*found, "other");
    transaction.description = field(*found, "description");
    return transaction;
}

}  // namespace

PlanwrightError unreadableError() { return PlanwrightError::unavailable(unreadable); }

std::string text(const Json& object, std::string_view key)
{
    // Before `::`, name lookup considers namespaces and types but not functions, so `text::` still
    // finds the namespace inside a function called `text`.
    return text::trimmed(JSONValue::string(object, key).value_or(""));
}

std::optional<std::string> optional(const Json& object, std::string_view key)
{
    std::string found = text(object, key);
    if (found.empty()) return std::nullopt;
    return found;
}

// Not trimmed, unlike `text`: spaces inside or around what was typed survive reading, and the
// writers trim when the report is saved.
std::string field(const Json& object, std::string_view key)
{
    const Json* value = JSONValue::member(object, key);
    if (value == nullptr || value->is_null()) return {};
    if (!value->is_string()) throw unreadableError();
    return value->get<std::string>();
}

std::optional<long long> whole(const Json* value)
{
    const auto number = JSONValue::number(value);
    // The range is checked before the conversion, so the number handed to `truncatedInt64` is
    // already known to be small and not negative.
    if (!number || *number < Decimal() || *number >= Decimal(wholeLimit)) return std::nullopt;
    const auto truncated = number->truncatedInt64();
    // Truncating and comparing finds fractions: 7.5 becomes 7, which differs, so nothing is
    // returned; 7.0 equals 7 and passes.
    if (!truncated || Decimal(*truncated) != *number) return std::nullopt;
    return static_cast<long long>(*truncated);
}

// The returned pointer is the one passed in, so it is valid only as long as the caller's JSON.
const Json* object(const Json* value)
{
    if (value == nullptr || value->is_null()) return nullptr;
    if (!value->is_object()) throw unreadableError();
    return value;
}

// Identity, version and kind must be readable, and a due day or TIN ending must be well formed if
// given. The remaining members have fallbacks, so an odd value there doesn't cost the user the
// whole report.
Summary summaryFromJson(const Json& object)
{
    Summary summary;
    summary.id = text(object, "id");
    if (summary.id.empty() || text::graphemeCount(summary.id) > longestID) throw unreadableError();
    const auto version = whole(JSONValue::member(object, "version"));
    if (!version) throw unreadableError();
    summary.version = *version;
    const auto kind = fromRawValue<Kind>(text(object, "kind"));
    if (!kind) throw unreadableError();
    summary.kind = *kind;
    summary.dueOn = optional(object, "dueOn");
    // Checks the shape, not the calendar: "2025-13-40" passes, and `dueText` later shows it
    // unchanged because 13 is no month.
    if (summary.dueOn && !isDay(*summary.dueOn)) throw unreadableError();
    summary.tinLast4 = optional(object, "tinLast4");
    if (summary.tinLast4 && (summary.tinLast4->size() != 4 || !text::isASCIIDigits(*summary.tinLast4)))
        throw unreadableError();
    // A state word this code doesn't know becomes `State::unknown` instead of an error; such a
    // report gets no banner.
    summary.state = fromRawValue<State>(text(object, "state")).value_or(State::unknown);
    summary.suspicious = JSONValue::boolean(object, "suspicious").value_or(false);
    summary.totalCash = JSONValue::number(object, "totalCash").value_or(Decimal());
    // Needs `state` to be set already: a report in an unknown state stays read-only even if the
    // server says it can be edited.
    summary.canEdit = JSONValue::boolean(object, "canEdit").value_or(false) && summary.state != State::unknown;
    return summary;
}

Status statusFromJson(const Json& object)
{
    Status status;
    status.checkoutID = text(object, "checkoutId");
    if (status.checkoutID.empty()) throw unreadableError();
    status.charge = requiredAmount(object, "charge");
    status.priorCash = requiredAmount(object, "priorCash");
    status.paidCash = requiredFlag(object, "paidCash");
    status.warning = requiredFlag(object, "warning");
    status.required = requiredFlag(object, "required");
    // The key must be there, but a null value is accepted and leaves `status.report` unset. The
    // `CashReport::` qualifier is needed because the parameter `object` hides the function of that
    // name.
    if (const Json* report = CashReport::object(&present(object, "report"))) status.report = summaryFromJson(*report);
    status.customerName = text(object, "customerName");
    return status;
}

Counted countedFromJson(const Json& object)
{
    Counted counted;
    counted.id = text(object, "id");
    if (counted.id.empty()) throw unreadableError();
    counted.date = text(object, "date");
    if (!isDay(counted.date)) throw unreadableError();
    counted.amount = requiredAmount(object, "amount");
    counted.source = text(object, "source");
    counted.reference = text(object, "reference");
    // An absent or unusable flag means the payment counts; it takes an explicit false to leave it
    // out.
    counted.counted = JSONValue::boolean(object, "counted").value_or(true);
    return counted;
}

Person personFromJson(const Json& object)
{
    Person person;
    person.lastName = field(object, "lastName");
    person.firstName = field(object, "firstName");
    person.middleInitial = field(object, "middleInitial");
    person.dob = field(object, "dob");
    // False selects SSN as the kind for a person whose TIN is absent or has no kind.
    person.tin = tinFromJson(JSONValue::member(object, "tin"), false);
    person.address = addressFromJson(JSONValue::member(object, "address"));
    person.occupation = field(object, "occupation");
    person.id = idDocumentFromJson(JSONValue::member(object, "id"), IDType::driversLicense);
    return person;
}

OnBehalf onBehalfFromJson(const Json& object)
{
    // The kind comes first because the empty party is built from it and the TIN's default kind
    // below depends on it.
    OnBehalf party = OnBehalf::empty(choice(object, "kind", PartyKind::individual));
    // Names of both kinds of party are read whatever the kind is; the writer later picks those
    // that apply.
    party.lastName = field(object, "lastName");
    party.firstName = field(object, "firstName");
    party.middleInitial = field(object, "middleInitial");
    party.organization = field(object, "organization");
    party.dba = field(object, "dba");
    party.tin = tinFromJson(JSONValue::member(object, "tin"), party.kind == PartyKind::organization);
    party.address = addressFromJson(JSONValue::member(object, "address"));
    party.occupation = field(object, "occupation");
    party.alienID = idDocumentFromJson(JSONValue::member(object, "alienId"), IDType::alienRegistration);
    return party;
}

Details detailsFromJson(const Json* value)
{
    Details details;
    const Json* found = object(value);
    if (found == nullptr) return details;
    details.persons = objects(*found, "persons", personFromJson);
    details.onBehalf = objects(*found, "onBehalf", onBehalfFromJson);
    details.transaction = transactionFromJson(JSONValue::member(*found, "transaction"));
    // A details object with no persons gets one blank person, so `persons[0]` exists for it.
    if (details.persons.empty()) details.persons.emplace_back();
    details.otherNames = field(*found, "otherNames");
    details.comments = field(*found, "comments");
    return details;
}

Address addressFromJson(const Json* value)
{
    Address address;
    const Json* found = object(value);
    if (found == nullptr) return address;
    address.street = field(*found, "street");
    address.city = field(*found, "city");
    address.state = field(*found, "state");
    address.zip = field(*found, "zip");
    address.country = field(*found, "country");
    // An empty country inside a given address means US, the same default the writer applies.
    if (address.country.empty()) address.country = "US";
    return address;
}

Tin tinFromJson(const Json* value, bool organization)
{
    // The fallback serves both an absent TIN and one whose `kind` is empty; an unknown kind still
    // throws.
    const TinKind fallback = organization ? TinKind::ein : TinKind::ssn;
    const Json* found = object(value);
    if (found == nullptr) return Tin{fallback, {}, {}};
    return Tin{choice(*found, "kind", fallback), field(*found, "value"), field(*found, "note")};
}

IDDocument idDocumentFromJson(const Json* value, IDType fallback)
{
    const Json* found = object(value);
    if (found == nullptr) return IDDocument{fallback, {}, {}, {}};
    return IDDocument{choice(*found, "type", fallback), field(*found, "other"), field(*found, "issuer"),
                      field(*found, "number")};
}

// Works on its own copy. "2025-03-07" becomes "03/07/2025", and a second pass changes nothing
// because text in another form comes back as it was. `dobForSending` makes the way back on saving.
Details forEditing(Details details)
{
    for (Person& person : details.persons) person.dob = dobForEditing(person.dob);
    return details;
}

}  // namespace tarnel::CashReport
