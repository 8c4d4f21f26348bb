#pragma once

#include "core/documents/DocumentRecord.h"

#include <string>
#include <string_view>

namespace tarnel {

// The texts the document search index makes searchable, in order: number, customer, reference,
// status, date, sales order number, tracking number, project, payment mode and salesperson (empty
// when none; these ten are always there), then the numbers of the applications, the receipts and
// the invoices. Each is passed to `visit(std::string_view)` without being copied: the index reads
// every record's.
template <class Visit>
void forEachSearchField(const DocumentRecord& record, Visit&& visit)
{
    for (const std::string* field : {&record.number, &record.customer, &record.reference, &record.status, &record.date,
                                     &record.salesOrderNumber, &record.trackingNumber, &record.project}) {
        visit(std::string_view(*field));
    }
    visit(record.paymentMode ? std::string_view(*record.paymentMode) : std::string_view());
    visit(record.salesperson ? std::string_view(*record.salesperson) : std::string_view());
    if (record.applications) {
        for (const DocumentApplication& application : *record.applications) visit(std::string_view(application.number));
    }
    if (record.receipts) {
        for (const DocumentReceipt& receipt : *record.receipts) visit(std::string_view(receipt.number));
    }
    if (record.invoiceNumbers) {
        for (const std::string& invoice : *record.invoiceNumbers) visit(std::string_view(invoice));
    }
}

}  // namespace tarnel
