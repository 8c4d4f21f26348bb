#pragma once

#include "core/common/Decimal.h"
#include "core/records/RecordAmountConfirmation.h"
#include "core/records/SalesReturnEditInput.h"
#include "core/records/SalesReturnLine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct SalesReturnEditView;

// The sales return editor's text state.
struct SalesReturnEditForm {
    struct Receipt {
        std::string date;
        std::string notes;
        std::map<std::string, std::string> quantities;  // line id → typed received quantity

        friend bool operator==(const Receipt&, const Receipt&) = default;
    };

    std::string number;
    std::string date;
    std::string reason;
    std::map<std::string, std::string> quantities;  // line id → typed returned quantity
    std::map<std::string, Receipt> receipts;        // receipt id → typed fields

    SalesReturnEditForm() = default;
    // Every line of the return under every receipt, a line the receipt doesn't touch at 0.
    explicit SalesReturnEditForm(const SalesReturnEditView& view);

    // The plain decimal text: 2, 1.5, 0.
    static std::string text(const Decimal& value);
    // Nothing while a field is no number; each field is read once.
    std::optional<SalesReturnEditInput> input(const SalesReturnEditView& view) const;
    std::vector<std::string> problems(const SalesReturnEditView& view) const;
    bool hasChanges(const SalesReturnEditView& view) const;

    friend bool operator==(const SalesReturnEditForm&, const SalesReturnEditForm&) = default;

private:
    std::vector<std::string> entryProblems(const SalesReturnEditView& view) const;
};

// What the user confirms before a save: a changed returned value, receipts recorded anew.
struct SalesReturnConfirmation {
    std::optional<RecordAmountConfirmation> amounts;
    std::vector<SalesReturnReceipt> replacedReceipts;

    // Nothing when the input changes no value and replaces no receipt.
    static std::optional<SalesReturnConfirmation> make(const SalesReturnEditView& view,
                                                       const SalesReturnEditInput& input);
    std::optional<std::string> receiptWarning() const;

    friend bool operator==(const SalesReturnConfirmation&, const SalesReturnConfirmation&) = default;
};

}  // namespace tarnel
