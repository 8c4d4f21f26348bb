#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/records/RecordAmountConfirmation.h"
#include "core/records/SalesReturnLine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentRecord;
struct SalesReturnEditInput;

// A sales return as the Planwright server hands it out for editing.
struct SalesReturnEditView {
    std::string id;
    std::string number;
    std::string date;
    std::string reason;
    std::string status;
    std::string receiveStatus;
    std::string salesOrderNumber;
    std::string customerName;
    std::string currency;  // the caller's, never on the wire
    std::optional<std::string> updatedAt;
    std::optional<std::string> version;
    bool editable = false;
    std::optional<std::string> blocked;
    std::optional<std::string> receiptsBlocked;
    bool receiptsAllowed = false;
    std::vector<SalesReturnLine> lines;
    std::vector<SalesReturnReceipt> receipts;

    // Nothing unless the record is a readable sales return; one bad line or receipt refuses it all.
    static std::optional<SalesReturnEditView> fromJson(const Json& json, std::string currency);
    // The demo stand-in of a sales return document; nothing for other kinds.
    static std::optional<SalesReturnEditView> fromDocument(const DocumentRecord& document,
                                                           const std::map<std::string, Decimal>& rates = {});

    bool canCorrectReceipts() const;
    // The returned value, each line at its quantity in `quantities` or its own, in cents.
    static Decimal value(const std::vector<SalesReturnLine>& lines,
                         const std::map<std::string, Decimal>& quantities = {});
    // The returned lines whose value the input changes; nothing when none does.
    std::optional<RecordAmountConfirmation> amountChanges(const SalesReturnEditInput& input) const;
    // The receipts the input corrects, which the server deletes and records again, in view order.
    std::vector<SalesReturnReceipt> replacedReceipts(const SalesReturnEditInput& input) const;
    // What the server would make of the input, for demo data.
    SalesReturnEditView applyingDemo(const SalesReturnEditInput& input) const;

    friend bool operator==(const SalesReturnEditView&, const SalesReturnEditView&) = default;
};

}  // namespace tarnel
