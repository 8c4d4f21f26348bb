#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"
#include "core/customers/CustomerEditFields.h"

#include <optional>
#include <string>

#include <vector>

namespace tarnel::CustomerDemoData {

// The three fictional customers of demo mode as Zoho contact objects, built anew on every call:
// two active ones and an inactive company with one contact person.
std::vector<Json> rows();

// The rows read as full records at `now`; a row the reader refuses is left out.
std::vector<Customer> customers(Date now);

// The editable form of the row whose contact ID is `id`; nothing for another ID.
std::optional<EditableCustomer> editable(const std::string& id);

// The company of the row at `index` (0 for contact 201): its company name, or its contact name
// where that names the company. The demo documents and Books contacts take their names from here.
std::string companyName(std::size_t index);

}  // namespace tarnel::CustomerDemoData
