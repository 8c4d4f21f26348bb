#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentRecord;
struct PaymentEditView;

// An open invoice a payment may be applied to.
struct PaymentInvoiceChoice {
    std::string invoiceID;
    std::string invoiceNumber;
    std::string date;  // YYYY-MM-DD
    std::optional<Decimal> owed;

    static PaymentInvoiceChoice fromInvoice(const DocumentRecord& invoice);
    std::string label() const;

    // The open invoices of the payment's customer in its currency, neither applied already nor
    // among `excluding`, newest first (equal dates: greater number text first).
    static std::vector<PaymentInvoiceChoice> choices(const PaymentEditView& view,
                                                     const std::vector<DocumentRecord>& invoices,
                                                     const std::set<std::string>& excluding);

    friend bool operator==(const PaymentInvoiceChoice&, const PaymentInvoiceChoice&) = default;
};

}  // namespace tarnel
