#pragma once

#include "core/customers/CustomerAddressFields.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordCharges.h"
#include "core/records/RecordEditLine.h"
#include "core/records/RecordInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct RecordView;

// The record editor's state while the user works on one Books record.
struct RecordEditForm {
    // The charges as typed.
    struct ChargesFields {
        std::string discount;  // may end with "%"
        bool discountPercent = true;
        std::string shipping;
        std::string adjustment;
        std::string adjustmentDescription;
        bool adjustmentDescriptionRead = true;

        static ChargesFields fromCharges(const RecordCharges& charges);
        // Trimmed, one trailing "%" dropped, then the typed-number rules.
        static std::optional<Decimal> discountNumber(std::string_view text);
        std::vector<std::string> problems() const;
        // The charges to send; none while a problem stands.
        std::optional<RecordCharges> value() const;

        friend bool operator==(const ChargesFields&, const ChargesFields&) = default;
    };

    PlanwrightRecordKind kind = PlanwrightRecordKind::quote;
    std::string reference;
    std::string notes;
    std::string terms;
    std::string dueDate;
    std::string date;
    std::string salespersonID;
    bool hadDate = false;
    std::string originalSalespersonID;
    CustomerAddressFields billing;
    CustomerAddressFields shipping;
    std::vector<RecordEditLine> lines;
    std::optional<ChargesFields> charges;

    static RecordEditForm fromView(const RecordView& view);

    // The line and charge problems while any stands, else the save rules' messages.
    std::vector<std::string> problems() const;
    // The save's input; none while a typed value can't be read.
    std::optional<RecordInput> input(int ratePrecision = 2) const;
    bool hasChanges(const RecordView& view) const;
    // The form reduced to what a save would tell apart: forms with the same key save the same.
    std::vector<std::string> comparable() const;

    friend bool operator==(const RecordEditForm&, const RecordEditForm&) = default;

private:
    std::vector<std::string> lineProblems() const;
    // The save's input of a form whose lines and charges read.
    RecordInput checkedInput(int ratePrecision) const;
};

}  // namespace tarnel
