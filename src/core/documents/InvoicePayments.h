#pragma once

#include "core/documents/DocumentRecord.h"

#include <set>
#include <string>
#include <vector>

namespace tarnel {

// Received payments of one invoice, from the records in memory: the payments applied to it, whether
// it can take a payment, and the customer's unused payments that could be applied to it. Payments
// come newest date first, then greatest number as plain text.
namespace InvoicePayments {

// The payments applied to the invoice: by their applications when they have any (an amount above
// zero for this invoice's identifier), else by the invoice's number among their invoice numbers.
std::vector<DocumentRecord> applied(const DocumentRecord& invoice, const std::vector<DocumentRecord>& payments);

// An invoice (not a retainer invoice) with a balance above zero whose status is not void, draft or paid.
bool canReceive(const DocumentRecord& record);

// The payments of the invoice's customer with an unused amount, in a matching currency (or
// without one), neither applied to the invoice nor among `excluding`; none when it can't take one.
std::vector<DocumentRecord> available(const DocumentRecord& invoice, const std::vector<DocumentRecord>& payments,
                                      const std::set<std::string>& excluding = {});

}  // namespace InvoicePayments

}  // namespace tarnel
