/*
 * Holds an address as seven text fields reachable by JSON key, and decides what happens to the
 * second street line when a suggested address is picked. Reading, writing and lookup by key all go
 * through one key list and a parallel list of member pointers. A pick enters through fill, which
 * leaves the second line to pickedLine2; that compares the new street with the loaded one by
 * streetKey. The flag fill returns has to come back on the next pick, or a dropped unit can't be
 * restored.
 */
#include "core/customers/CustomerAddressFields.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/customers/StreetSuffixes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

using Member = std::string CustomerAddressFields::*;

// Must stay in the same order as the names in keys(), since memberOf uses a position in one list
// as the index into the other.
constexpr std::array<Member, 7> members{
    &CustomerAddressFields::attention, &CustomerAddressFields::address, &CustomerAddressFields::street2,
    &CustomerAddressFields::city,      &CustomerAddressFields::state,   &CustomerAddressFields::zip,
    &CustomerAddressFields::country,
};

std::optional<Member> memberOf(std::string_view key)
{
    const auto& keys = CustomerAddressFields::keys();
    const auto found = std::find(keys.begin(), keys.end(), key);
    // An unknown key gives no member, which operator[] turns into empty text and set into no
    // change.
    if (found == keys.end()) return std::nullopt;
    return members[static_cast<std::size_t>(found - keys.begin())];
}

// Pieces between white space joined by one space, lower-cased.
std::string normalForm(std::string_view text) { return text::lowercased(text::collapsedWhitespace(text)); }

// The first five characters once every white space is gone.
std::string zipPrefix(std::string_view zip)
{
    // Works on whole code points, so the cut after five can't split a UTF-8 sequence. "12545-1234"
    // and "125 45" both give "12545", which lets a ZIP+4 match its short form.
    std::u32string kept;
    for (const char32_t scalar : text::scalars(zip)) {
        if (!text::isWhitespaceOrNewline(scalar)) kept.push_back(scalar);
    }
    return text::utf8(std::u32string_view(kept).substr(0, 5));
}

bool isBlank(std::string_view text) { return text::trimmed(text).empty(); }

}  // namespace

const std::array<std::string_view, 7>& CustomerAddressFields::keys()
{
    static constexpr std::array<std::string_view, 7> names{"attention", "address", "street2", "city",
                                                           "state",     "zip",     "country"};
    return names;
}

CustomerAddressFields CustomerAddressFields::read(const Json* json)
{
    CustomerAddressFields fields;
    if (json == nullptr || !json->is_object()) return fields;
    for (const std::string_view key : keys()) fields.set(key, JSONValue::trimmedText(*json, key).value_or(""));
    return fields;
}

const std::string& CustomerAddressFields::operator[](std::string_view key) const
{
    // Lives for the whole program because the function returns a reference, which a local string
    // could not back.
    static const std::string none;
    const auto member = memberOf(key);
    return member ? this->**member : none;
}

void CustomerAddressFields::set(std::string_view key, std::string text)
{
    if (const auto member = memberOf(key)) this->** member = std::move(text);
}

CustomerAddressFields CustomerAddressFields::trimmed() const
{
    CustomerAddressFields copy;
    for (const Member member : members) copy.*member = text::trimmed(this->*member);
    return copy;
}

Json CustomerAddressFields::json() const
{
    Json object = Json::object();
    for (const std::string_view key : keys()) object[std::string(key)] = (*this)[key];
    return object;
}

bool CustomerAddressFields::isEmpty() const
{
    return std::all_of(members.begin(), members.end(), [this](Member member) { return isBlank(this->*member); });
}

std::string CustomerAddressFields::streetKey(std::string_view street)
{
    // Joins a dotted compass pair before the dots turn into spaces: "n.w. main" becomes "nw main"
    // instead of "n w main". The lookahead keeps a street name whole: in "n. elm" the e is
    // followed by a letter, so nothing is joined. The pattern expects lower case, hence the
    // folding first.
    static const auto compassPair = text::Regex::compile(R"(\b([ns])\.\s?([ew])\.?(?![a-z]))");
    std::string folded = compassPair->replacing(text::lowercased(street), "$1$2");
    std::string plain;
    plain.reserve(folded.size());
    for (const char32_t scalar : text::scalars(folded)) {
        // Apostrophes vanish without a space, so "o'brien" equals "obrien"; dots, commas and #
        // become spaces below, so "st.marks" falls into two words.
        if (scalar == U'\'' || scalar == U'\u2019' || scalar == U'\u2018' || scalar == U'`') continue;
        if (scalar == U'.' || scalar == U',' || scalar == U'#') {
            plain.push_back(' ');
            continue;
        }
        plain += text::utf8(std::u32string_view(&scalar, 1));
    }
    std::vector<std::string> pieces;
    const std::string collapsed = text::collapsedWhitespace(plain);
    std::size_t start = 0;
    while (start < collapsed.size()) {
        // The last piece has no space after it; the minimum then takes the end of the text, and
        // the next start lies past it, which ends the loop.
        const auto space = std::min(collapsed.find(' ', start), collapsed.size());
        std::string piece = collapsed.substr(start, space - start);
        // Whole words only, directions before suffixes; a word found in neither table stays as it
        // is.
        if (const auto direction = StreetSuffixes::directions().find(piece);
            direction != StreetSuffixes::directions().end()) {
            piece = direction->second;
        } else if (const auto suffix = StreetSuffixes::suffixes().find(piece);
                   suffix != StreetSuffixes::suffixes().end()) {
            piece = suffix->second;
        }
        pieces.push_back(std::move(piece));
        start = space + 1;
    }
    return text::joined(pieces, " ");
}

std::string CustomerAddressFields::pickedLine2(std::string_view current, std::string_view street,
                                               std::string_view placeUnit,
                                               const std::optional<CustomerAddressFields>& loaded,
                                               const std::optional<PickAgain>& again, bool typed)
{
    // The order of the cases matters: a unit from the picked place wins even over typed text, and
    // without a loaded address there is nothing to drop or restore.
    if (!placeUnit.empty()) return std::string(placeUnit);
    if (!loaded || typed) return std::string(current);
    const bool sameStreet = streetKey(street) == streetKey(loaded->address);
    // With "Apt 4" loaded at 48 Alder Lane, picking 710 Quarry Road drops "Apt 4", while a
    // differing "Apt 5" is kept.
    if (!isBlank(current)) {
        // The unit belonged to the street that was loaded.
        if (normalForm(current) == normalForm(loaded->street2) && !sameStreet) return {};
        return std::string(current);
    }
    // The line is blank here. The loaded unit returns only if a pick had cleared it, so one the
    // user emptied stays empty, and only if the whole place matches, since the same street name
    // can exist in another city.
    if (again && again->clearedByPick && sameStreet && normalForm(again->city) == normalForm(loaded->city) &&
        normalForm(again->state) == normalForm(loaded->state) && zipPrefix(again->zip) == zipPrefix(loaded->zip)) {
        return loaded->street2;
    }
    return std::string(current);
}

bool CustomerAddressFields::fill(const CustomerAddressFields& picked,
                                 const std::optional<CustomerAddressFields>& loaded, bool unitCleared, bool line2Typed)
{
    // Set before the second line is worked out, because pickedLine2 must compare the new street
    // with the loaded one.
    if (!picked.address.empty()) address = picked.address;
    // Noted before street2 is overwritten; the result below depends on whether this pick emptied
    // it.
    const bool hadLine2 = !isBlank(street2);
    street2 = pickedLine2(street2, address, picked.street2, loaded,
                          PickAgain{unitCleared, picked.city, picked.state, picked.zip}, line2Typed);
    city = picked.city;
    state = picked.state;
    zip = picked.zip;
    country = picked.country;
    if (!isBlank(street2)) return false;
    // True if this pick emptied the line or an earlier one had, so the flag survives several picks
    // in a row until a second line stands again.
    return hadLine2 || unitCleared;
}

}  // namespace tarnel
