/*
 * Both functions settle the question by position in the list: the JSON form copies each element's
 * ID and flag into a temporary list, has the index function choose, and uses that index to point
 * back into the JSON.
 */
#include "core/customers/CustomerPrimaryPerson.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<std::size_t> primaryPersonIndex(const std::vector<CustomerPerson>& people,
                                              std::string_view primaryContactID)
{
    // An ID that names nobody falls through to the flags, and a blank one is not compared, so it
    // cannot match a person whose ID is empty.
    const std::string named = text::trimmed(primaryContactID);
    if (!named.empty()) {
        for (std::size_t index = 0; index < people.size(); ++index) {
            if (people[index].id == named) return index;
        }
    }
    for (std::size_t index = 0; index < people.size(); ++index) {
        if (people[index].isPrimary) return index;
    }
    if (people.size() == 1) return 0;
    return std::nullopt;
}

const Json* zohoPrimaryPerson(const Json& contact)
{
    const Json* list = JSONValue::objectList(contact, "contact_persons");
    if (!list) return nullptr;
    std::vector<CustomerPerson> people;
    people.reserve(list->size());
    for (const Json& person : *list) {
        CustomerPerson read;
        read.id = JSONValue::string(person, "contact_person_id").value_or("");
        read.isPrimary = JSONValue::boolean(person, "is_primary_contact").value_or(false);
        people.push_back(std::move(read));
    }
    const auto index = primaryPersonIndex(people, JSONValue::string(contact, "primary_contact_id").value_or(""));
    // The index fits because `people` has one entry per element in the same order. The pointer
    // lies inside `contact` and is valid only as long as that is.
    return index ? &(*list)[*index] : nullptr;
}

}  // namespace tarnel
