// The form's texts and choices named by their field paths, as the editor's controls read and write
// them: a path of a person or party that no longer exists names nothing.

#include "app/models/cashreports/CashReportForm.h"

#include <charconv>
#include <vector>

namespace tarnel {

namespace {

// Splits at the dots: "persons.0.tin" gives "persons", "0" and "tin". The result has at least one
// step, since an empty path gives one empty step, so callers may read the first without a test.
// The steps are views into the path and last only as long as its text.
std::vector<std::string_view> steps(std::string_view path)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t dot = path.find('.');
        out.push_back(path.substr(0, dot));
        if (dot == std::string_view::npos) return out;
        path.remove_prefix(dot + 1);
    }
}

// The whole step must be a number: "1" gives 1, while "1x", "-1", an empty step and a number too
// large for the type give none.
std::optional<std::size_t> position(std::string_view step)
{
    std::size_t out = 0;
    const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), out);
    if (error != std::errc() || end != step.data() + step.size() || step.empty()) return std::nullopt;
    return out;
}

// An unknown field name gives null here and in the helpers below, and text() passes that on to its
// caller.
std::string* tinText(CashReport::Tin& tin, std::string_view field)
{
    if (field == "value") return &tin.value;
    if (field == "note") return &tin.note;
    return nullptr;
}

std::string* addressText(CashReport::Address& address, std::string_view field)
{
    if (field == "street") return &address.street;
    if (field == "city") return &address.city;
    if (field == "state") return &address.state;
    if (field == "zip") return &address.zip;
    if (field == "country") return &address.country;
    return nullptr;
}

std::string* documentText(CashReport::IDDocument& document, std::string_view field)
{
    if (field == "other") return &document.other;
    if (field == "issuer") return &document.issuer;
    if (field == "number") return &document.number;
    return nullptr;
}

// The fields a person and a party share, after the entry's position.
template <class Entry>
std::string* sharedText(Entry& entry, const std::vector<std::string_view>& at)
{
    // Three steps name a plain field, as in "persons.0.lastName"; four name a part of the TIN or
    // the address, as in "persons.0.address.zip".
    if (at.size() == 3) {
        if (at[2] == "lastName") return &entry.lastName;
        if (at[2] == "firstName") return &entry.firstName;
        if (at[2] == "middleInitial") return &entry.middleInitial;
        if (at[2] == "occupation") return &entry.occupation;
        return nullptr;
    }
    if (at.size() != 4) return nullptr;
    if (at[2] == "tin") return tinText(entry.tin, at[3]);
    if (at[2] == "address") return addressText(entry.address, at[3]);
    return nullptr;
}

// The pointer leads into the list itself, so it holds only until entries are added or removed. In
// a list of two, "1" finds the last entry and "2" gives null.
template <class Entry>
Entry* entryAt(std::vector<Entry>& list, const std::vector<std::string_view>& at)
{
    if (at.size() < 2) return nullptr;
    const auto index = position(at[1]);
    return index && *index < list.size() ? &list[*index] : nullptr;
}

}  // namespace

// Finds the string a path names inside this form, so a write through the pointer edits the form
// directly. It sets neither the dirty flag nor the edit count; that is left to the caller. Don't
// keep the pointer across a change to the lists of persons or parties.
std::string* CashReportForm::text(std::string_view path)
{
    const std::vector<std::string_view> at = steps(path);
    if (at.size() == 1) {
        if (at[0] == "otherNames") return &details.otherNames;
        if (at[0] == "comments") return &details.comments;
        return nullptr;
    }
    // The amounts and the foreign country are found in the form's own fields, the other two texts
    // in the details.
    if (at[0] == "transaction") {
        if (at.size() == 2 && at[1] == "hundreds") return &hundreds;
        if (at.size() == 2 && at[1] == "other") return &details.transaction.other;
        if (at.size() == 2 && at[1] == "description") return &details.transaction.description;
        if (at.size() == 3 && at[1] == "foreign" && at[2] == "amount") return &foreignAmount;
        if (at.size() == 3 && at[1] == "foreign" && at[2] == "country") return &foreignCountry;
        return nullptr;
    }
    if (at[0] == "persons") {
        CashReport::Person* person = entryAt(details.persons, at);
        if (!person) return nullptr;
        // The fields only a person has are tried first; the rest go to the lookup shared with
        // parties.
        if (at.size() == 3 && at[2] == "dob") return &person->dob;
        if (at.size() == 4 && at[2] == "id") return documentText(person->id, at[3]);
        return sharedText(*person, at);
    }
    if (at[0] == "onBehalf") {
        CashReport::OnBehalf* party = entryAt(details.onBehalf, at);
        if (!party) return nullptr;
        if (at.size() == 3 && at[2] == "organization") return &party->organization;
        if (at.size() == 3 && at[2] == "dba") return &party->dba;
        // The path says "alienId" where the member is alienID; the comparison is case-sensitive.
        if (at.size() == 4 && at[2] == "alienId") return documentText(party->alienID, at[3]);
        return sharedText(*party, at);
    }
    return nullptr;
}

const std::string* CashReportForm::text(std::string_view path) const
{
    // Casting const away is sound because the other overload only looks up and changes nothing,
    // and the result is const again for the caller.
    return const_cast<CashReportForm&>(*this).text(path);
}

CashReport::Tin* CashReportForm::tin(std::string_view path)
{
    const std::vector<std::string_view> at = steps(path);
    // Takes only the path of the whole TIN; "persons.0.tin.value" has four steps and belongs to
    // text().
    if (at.size() != 3 || at[2] != "tin") return nullptr;
    if (at[0] == "persons") {
        CashReport::Person* person = entryAt(details.persons, at);
        return person ? &person->tin : nullptr;
    }
    if (at[0] == "onBehalf") {
        CashReport::OnBehalf* party = entryAt(details.onBehalf, at);
        return party ? &party->tin : nullptr;
    }
    return nullptr;
}

CashReport::IDDocument* CashReportForm::document(std::string_view path)
{
    const std::vector<std::string_view> at = steps(path);
    if (at.size() != 3) return nullptr;
    // Each list goes with its own document name, so "persons.0.alienId" and "onBehalf.0.id" give
    // null.
    if (at[0] == "persons" && at[2] == "id") {
        CashReport::Person* person = entryAt(details.persons, at);
        return person ? &person->id : nullptr;
    }
    if (at[0] == "onBehalf" && at[2] == "alienId") {
        CashReport::OnBehalf* party = entryAt(details.onBehalf, at);
        return party ? &party->alienID : nullptr;
    }
    return nullptr;
}

const CashReport::Tin* CashReportForm::tin(std::string_view path) const
{
    return const_cast<CashReportForm&>(*this).tin(path);
}

const CashReport::IDDocument* CashReportForm::document(std::string_view path) const
{
    return const_cast<CashReportForm&>(*this).document(path);
}

std::string CashReportForm::editPath(std::string_view path)
{
    // The TIN and the identity document are written whole, under their own path.
    const std::vector<std::string_view> at = steps(path);
    // "persons.0.tin.value" becomes "persons.0.tin", while "persons.0.address.zip" stays as it is,
    // because address parts are edited one by one. Only the shape of the path is looked at, so the
    // entry needn't exist.
    if (at.size() == 4 && (at[2] == "tin" || at[2] == "id" || at[2] == "alienId"))
        return std::string(path.substr(0, path.rfind('.')));
    return std::string(path);
}

}  // namespace tarnel
