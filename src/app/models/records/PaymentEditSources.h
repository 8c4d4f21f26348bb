#pragma once

#include "core/common/Decimal.h"
#include "core/records/PaymentEditInput.h"
#include "core/records/PaymentEditView.h"
#include "core/records/PaymentInvoiceChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What the payment editor asks of the application: whether it shows demo data, a demo payment by
// its identifier and what the demo's book keeps unused of it, the invoices a payment may be applied
// to, the invoice directory's state, and a fresh read of that directory.
class PaymentEditSources {
public:
    // The invoice directory as the list of invoices to add sees it.
    struct InvoicesState {
        bool loading = false;
        bool loaded = true;
        bool unconfirmed = false;
    };

    virtual ~PaymentEditSources() = default;

    virtual bool isDemo() const = 0;
    virtual std::optional<PaymentEditView> demoPayment(const std::string& id) const = 0;
    // What the demo keeps unused of `payment` once `input` is saved, where its book reckons it
    // (a claim's payment, whose refunds it knows); none where the payment's own amounts tell.
    virtual std::optional<Decimal> demoUnused(const PaymentEditView& payment, const PaymentEditInput& input) const = 0;
    virtual std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const = 0;
    virtual InvoicesState invoicesState() const = 0;
    virtual void loadInvoices() = 0;
};

}  // namespace tarnel
