#pragma once

#include "core/common/Decimal.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/documents/RecordSalesperson.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordAmountConfirmation.h"
#include "core/records/RecordCharges.h"
#include "core/records/RecordLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct DocumentRecord;
struct InventoryItem;
struct RecordInput;
struct RecordLineInput;

// One Books record as the Planwright server hands it out for editing.
struct RecordView {
    PlanwrightRecordKind kind = PlanwrightRecordKind::quote;
    std::string id;
    std::string number;
    std::string status;
    std::string date;
    std::string customerID;
    std::string customerName;
    std::string currency;
    std::optional<std::string> updatedAt;
    std::optional<std::string> version;
    bool editable = false;
    std::optional<std::string> blocked;
    std::string reference;
    std::string notes;
    std::string terms;
    std::optional<std::string> dueDate;
    CustomerAddressFields billing;
    CustomerAddressFields shipping;
    std::vector<RecordLine> lines;
    std::optional<Decimal> subtotal;
    std::optional<Decimal> total;
    std::optional<Decimal> balance;
    std::optional<std::string> taxName;
    std::optional<std::string> locationName;
    std::optional<std::string> priceListName;
    std::optional<RecordSalesperson> salesperson;
    // The server stated the salesperson: null (none) or a readable salesperson object.
    bool salespersonGiven = true;
    std::optional<RecordCharges> charges;

    // The record object for the expected kind; nothing without a digits-only "id", with another
    // "kind", or without readable "lines".
    static std::optional<RecordView> fromJson(const Json& json, PlanwrightRecordKind kind);
    // The view to edit a cached document on demo data; nothing for packages and payments received.
    static std::optional<RecordView> fromDocument(const DocumentRecord& document);

    // "Not provided" for a blank status; otherwise underscores made blanks and only the first
    // letter capital ("partially_paid" → "Partially paid").
    static std::string statusLabel(std::string_view status);
    std::string statusLabel() const { return statusLabel(status); }
    std::string_view dueDateLabel() const { return RecordKind::dueDateLabel(kind); }

    // The record after a demo save of `input`, which stays on this computer.
    RecordView applyingDemo(const RecordInput& input, const std::vector<InventoryItem>& catalog,
                            const std::vector<RecordSalesperson>& salespeople) const;
    // What a demo save of `input` makes of the amounts: quantity × rate of each line (a kept line's
    // loaded total), the charges, and the balance moved by the change in total.
    struct Totals {
        std::optional<Decimal> subtotal;
        std::optional<Decimal> total;
        std::optional<Decimal> balance;

        friend bool operator==(const Totals&, const Totals&) = default;
    };
    Totals demoTotals(const RecordInput& input) const;
    // Why a demo save of `input` is refused, as Books refuses it: an invoice's total below what was
    // paid toward it. None when it can be saved.
    std::optional<std::string> demoRefusal(const RecordInput& input) const;

    // What a save of `input` changes in the amounts, or nothing when it changes neither the lines
    // nor the charges.
    std::optional<RecordAmountConfirmation> amountChanges(const RecordInput& input, int precision) const;
    bool linesChange(const RecordInput& input) const;
    bool chargesChange(const RecordInput& input) const;
    // The amount an input line will have: a kept loaded total, else quantity × rate rounded.
    Decimal amount(const RecordLineInput& line, int precision) const;
    // The line subtotal the input will have.
    Decimal subtotalFor(const RecordInput& input, int precision) const;
    // The label of a line row of an amount confirmation.
    static std::string label(std::string_view sku, std::string_view description, std::string_view name,
                             std::optional<int> number);

    friend bool operator==(const RecordView&, const RecordView&) = default;

private:
    // The charges a demo save of `input` leaves.
    std::optional<RecordCharges> demoCharges(const RecordInput& input) const;
    // The loaded line an input line edits.
    const RecordLine* original(const RecordLineInput& line) const;
};

// A save whose answer does not show every change that was sent; carries what Books now holds.
class RecordSavedUnconfirmed : public Error {
public:
    RecordSavedUnconfirmed(RecordView view, std::string message)
        : Error(ErrorKind::uncertain, std::move(message)), view_(std::move(view))
    {
    }
    const RecordView& view() const { return view_; }
    const std::string& message() const { return sentence(); }

private:
    RecordView view_;
};

}  // namespace tarnel
