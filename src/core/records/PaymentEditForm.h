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
    // The typed amounts read once: the problems in order and, when every amount can be read,
    // what a save sends.
    struct Reading {
        std::vector<std::string> problems;
        std::optional<PaymentEditInput> input;
    };
    Reading read(const PaymentEditView& view) const;
    // What a save sends; nothing while a typed amount can't be read.
    std::optional<PaymentEditInput> input(const PaymentEditView& view) const { return read(view).input; }
    std::vector<std::string> problems(const PaymentEditView& view) const { return read(view).problems; }
    bool hasChanges(const PaymentEditView& view) const { return changes(read(view), storedInput(view)); }
    // What the view's own form sends, and whether a reading differs from it.
    static std::optional<PaymentEditInput> storedInput(const PaymentEditView& view);
    static bool changes(const Reading& now, const std::optional<PaymentEditInput>& stored);

    friend bool operator==(const PaymentEditForm&, const PaymentEditForm&) = default;

private:
    std::optional<Decimal> typed(const std::string& invoiceID) const;
    bool isAdded(const std::string& invoiceID) const;
};

}  // namespace tarnel
