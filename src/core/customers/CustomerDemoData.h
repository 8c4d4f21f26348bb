#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"

#include <vector>

namespace tarnel::CustomerDemoData {

// The three fictional customers of demo mode as Zoho contact objects, built anew on every call:
// two active ones and an inactive company with one contact person.
std::vector<Json> rows();

// The rows read as full records at `now`; a row the reader refuses is left out.
std::vector<Customer> customers(Date now);

}  // namespace tarnel::CustomerDemoData
