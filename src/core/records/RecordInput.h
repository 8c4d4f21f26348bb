#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordCharges.h"
#include "core/records/RecordLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct RecordView;

// One line of a record save.
struct RecordLineInput {
    std::optional<RecordLine::Category> category;
    std::optional<std::string> name;    // section lines only
    std::optional<std::string> lineID;  // none for a line the save adds
    std::optional<std::string> itemID;  // an existing line whose item stays
    std::optional<std::string> sku;     // the item a new or re-pointed line uses
    std::string description;
    Decimal quantity;  // 0 on section lines
    Decimal rate;      // the rate, or the amount of a retainer invoice line

    static RecordLineInput section(RecordLine::Category category, std::optional<std::string> lineID, std::string name,
                                   std::string description);
    RecordLineInput trimmed() const;
    Json json() const;

    friend bool operator==(const RecordLineInput&, const RecordLineInput&) = default;
};

// The parts of a save Books may silently not apply, in this order.
enum class RecordSaveField { salesperson, date, charges };

// What one save of a Books record sends.
struct RecordInput {
    std::string reference;
    std::string notes;
    std::string terms;
    std::string dueDate;  // empty for none
    CustomerAddressFields billing;
    CustomerAddressFields shipping;
    std::vector<RecordLineInput> lines;
    std::optional<std::string> date;           // none leaves the date
    std::optional<Decimal> confirmedSubtotal;  // set by the amount confirmation
    std::optional<std::string> salespersonID;  // none leaves the salesperson
    std::optional<RecordCharges> charges;      // none leaves the charges
    bool clearsAdjustmentDescription = false;  // never written; read by `unapplied`

    static constexpr int referenceLimit = 50;
    static constexpr int textLimit = 5000;
    static constexpr int descriptionLimit = 2000;
    static constexpr int lineLimit = 200;
    static constexpr int quantityPlaces = 6;
    static constexpr int sectionNameLimit = 200;
    static constexpr int adjustmentLabelLimit = 100;
    static constexpr int addressLimit = 255;
    static constexpr int streetLimit = 500;

    RecordInput trimmed() const;
    // The "record" object of a save, from the trimmed input.
    Json json() const;
    // Every broken rule's message, in order; empty when the input may be sent.
    std::vector<std::string> problems(PlanwrightRecordKind kind) const;
    std::vector<std::string> problems() const { return problems(PlanwrightRecordKind::quote); }
    // Which requested changes the record returned after a save does not show.
    std::vector<RecordSaveField> unapplied(const RecordView& view) const;
    // The message that reports `fields` (not empty).
    static std::string unappliedMessage(PlanwrightRecordKind kind, const std::vector<RecordSaveField>& fields);

    // Any scalar below U+0020, from U+007F to U+009F, or U+2028 or U+2029.
    static bool hasControls(std::string_view text);
    // YYYY-MM-DD naming a real Gregorian day.
    // Characters as the user sees them (grapheme clusters), as the limits count.
    static int characters(std::string_view text);
    static bool isDate(std::string_view text);
    // The digits after the point of the plain decimal text, trailing zeros dropped.
    static int places(const Decimal& value);

    friend bool operator==(const RecordInput&, const RecordInput&) = default;
};

}  // namespace tarnel
