/*
 * Reads a salesperson out of JSON into cleaned texts and takes the first name from them.
 */
#include "core/planwright/SalesRep.h"

#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

SalesRep SalesRep::cleaned(std::string_view name, std::string_view phone, std::string_view email)
{
    return {text::collapsedWhitespace(name), text::collapsedWhitespace(phone), text::collapsedWhitespace(email)};
}

std::optional<SalesRep> SalesRep::read(const Json* json)
{
    if (json == nullptr || !json->is_object()) return std::nullopt;
    const auto member = [json](const char* key) {
        const auto found = json->find(key);
        if (found == json->end() || !found->is_string()) return std::string();
        // The cut comes before the cleaning, so blanks count towards the 120: ten leading blanks
        // and 115 letters leave 110 letters.
        return text::firstGraphemes(found->get_ref<const std::string&>(), 120);
    };
    SalesRep rep = cleaned(member("name"), member("phone"), member("email"));
    // Tested after cleaning, so a phone of blanks alone counts as none; a name by itself is not
    // enough.
    if (rep.phone.empty() && rep.email.empty()) return std::nullopt;
    return rep;
}

std::string SalesRep::firstName() const
{
    const std::size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    // For "Ab Cd" this takes 2 characters from 0; with no further blank the length is huge and
    // substr stops at the end.
    return name.substr(start, name.find(' ', start) - start);
}

}  // namespace tarnel
