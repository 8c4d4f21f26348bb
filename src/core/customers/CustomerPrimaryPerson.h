#pragma once

#include "core/common/Json.h"
#include "core/customers/Customer.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// The one rule for a Zoho contact's primary person, which the directory, payment links and the
// Books match all follow: the person the trimmed "primary_contact_id" names, else the first one
// flagged primary, else the only person; otherwise none.
std::optional<std::size_t> primaryPersonIndex(const std::vector<CustomerPerson>& people,
                                              std::string_view primaryContactID);

// The same rule over a contact object: its primary element of "contact_persons", or null.
const Json* zohoPrimaryPerson(const Json& contact);

}  // namespace tarnel
