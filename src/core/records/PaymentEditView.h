#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/records/RecordAmountConfirmation.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentApplication;
struct DocumentRecord;
struct PaymentEditInput;

// One application of a payment to an invoice.
struct PaymentApplication {
    std::string invoiceID;  // digits
    std::string invoiceNumber;
    Decimal applied;

    // Nothing without a digits-only "invoiceId" or a numeric "applied".
    static std::optional<PaymentApplication> fromJson(const Json& json);
    // The number, or "Invoice ID " and the identifier without one.
    std::string label() const;

    friend bool operator==(const PaymentApplication&, const PaymentApplication&) = default;
};

// A Books customer payment as loaded for editing. Its amount never changes here.
struct PaymentEditView {
    std::string id;
    std::string number;
    std::string date;
    std::string customerID;
    std::string customerName;
    std::string currency;
    std::optional<std::string> updatedAt;
    std::optional<std::string> version;  // sent back unchanged on save
    bool editable = false;
    std::optional<std::string> blocked;
    std::string reference;
    std::string notes;
    std::string mode;
    Decimal amount;
    std::optional<Decimal> unusedAmount;
    // What of the amount went back to the customer (a refund of its unused amount): it is neither
    // applied nor unused, and can't be applied again.
    Decimal refunded;
    std::vector<PaymentApplication> applications;

    // The server's "record" object; nothing when it is not a readable payment.
    static std::optional<PaymentEditView> fromJson(const Json& json);
    // A received payment of the Documents directory, for demo data; nothing for other kinds.
    static std::optional<PaymentEditView> fromDocument(const DocumentRecord& document);
    // The Books invoice identifier inside an application's "position:invoice" identifier.
    static std::string invoiceID(const DocumentApplication& application);
    // "Invoice ID " and the identifier, unless the number says more.
    static std::string label(const std::string& invoiceID, const std::string& invoiceNumber);

    Decimal totalApplied() const;
    // What the payment can apply between its invoices: its amount less what went back.
    Decimal applicable() const { return amount - refunded; }
    // The amount changes a save of `input` makes, or nothing when it changes none; `labels` names
    // the added invoices.
    std::optional<RecordAmountConfirmation> appliedChanges(const PaymentEditInput& input,
                                                           const std::map<std::string, std::string>& labels) const;
    // The payment after a demo save of `input`, which stays on this computer.
    PaymentEditView applyingDemo(const PaymentEditInput& input,
                                 const std::map<std::string, std::string>& labels = {}) const;

    friend bool operator==(const PaymentEditView&, const PaymentEditView&) = default;
};

}  // namespace tarnel
