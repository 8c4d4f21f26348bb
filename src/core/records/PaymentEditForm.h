#pragma once

#include "core/records/PaymentEditInput.h"
#include "core/records/PaymentInvoiceChoice.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct PaymentEditView;

// The payment editor's working copy, every amount as typed text.
struct PaymentEditForm {
    std::string date;
    std::string reference;
    std::string notes;
    std::string mode;
    std::map<std::string, std::string> applied;  // invoice ID → typed amount, existing and added alike
    std::vector<PaymentInvoiceChoice> added;     // in the order the user added them

    static PaymentEditForm fromView(const PaymentEditView& view);

    // Adds the invoice with a suggested amount: what the payment has left, at most what it owes.
    void add(const PaymentInvoiceChoice& choice, const PaymentEditView& view);
    // Takes an added invoice off again; an existing application stays (typing 0 takes it off).
    void remove(const std::string& invoiceID);
    std::map<std::string, std::string> addedLabels() const;
    // What a save sends; nothing while a typed amount can't be read.
    std::optional<PaymentEditInput> input(const PaymentEditView& view) const;
    std::vector<std::string> problems(const PaymentEditView& view) const;
    bool hasChanges(const PaymentEditView& view) const;

    friend bool operator==(const PaymentEditForm&, const PaymentEditForm&) = default;

private:
    std::vector<std::string> appliedProblems(const PaymentEditView& view) const;
    std::optional<Decimal> typed(const std::string& invoiceID) const;
    bool isAdded(const std::string& invoiceID) const;
};

}  // namespace tarnel
