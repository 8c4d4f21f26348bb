#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"

#include <map>
#include <string>
#include <vector>

namespace tarnel::DocumentDemoData {

// The three fictional records of a kind, numbered 1 to 3, written as Zoho objects and read by the
// live reader, fetched `now` and as details. A record the reader refuses is left out.
std::vector<DocumentRecord> records(DocumentKind kind, Date now);

// The customer of the demo records numbered n (1, 2 or 3), the demo customer directory's n-th.
std::string customerName(int index);

// Turns a demo object into a customer payment of `amount` applied to invoice n (1, 2 or 3).
void payment(Json& object, int index, const std::string& amount);
// Turns a demo object into a sales return of one item (n is 1, 2 or 3).
void salesReturn(Json& object, int index, const std::string& sku, const std::string& name);

// The unit rate of each demo SKU.
const std::map<std::string, Decimal>& rates();

}  // namespace tarnel::DocumentDemoData
