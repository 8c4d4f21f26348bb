#pragma once

#include "core/common/Decimal.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct InventoryItem;

// One line of a record as the user edits it: every number as typed text.
struct RecordEditLine {
    std::string id;                     // the row's identity: the line identifier, or "new-" and a UUID
    std::optional<std::string> lineID;  // none for an added line
    std::string itemID;
    std::string originalItemID;
    std::string originalSKU;
    std::string sku;
    std::string name;
    std::string description;
    std::string quantity = "1";
    std::string rate;
    std::string unit;  // neither sent nor compared
    std::optional<Decimal> originalRate;
    std::optional<RecordLine::Category> category;

    // The editable form of a loaded line.
    static RecordEditLine fromLine(const RecordLine& line);
    // A new line for a catalog item, its rate taken when `withRate`.
    static RecordEditLine fromItem(const InventoryItem& item, const Decimal& quantity = Decimal(1),
                                   bool withRate = true);
    static RecordEditLine section(RecordLine::Category category, std::string name);
    // A new item line without item.
    static RecordEditLine amountLine();
    static std::string newID();

    bool isSection() const { return category.has_value(); }
    bool isNew() const { return !lineID.has_value(); }

    // Puts the item's identifier, SKU, name, description, unit and (when `withRate`) rate on the line.
    void pick(const InventoryItem& item, bool withRate);
    // Why the item may not be put on this saved invoice or credit note line; none when it may.
    std::optional<std::string> pickRefusal(const InventoryItem& item, PlanwrightRecordKind kind) const;
    static bool catalogRateFits(const std::optional<std::string>& catalogCurrency, std::string_view recordCurrency);
    // A saved line whose SKU now differs from the loaded one.
    bool switchesItem() const;
    // The item whose stock the line shows: its item while it keeps the SKU it was read with; after
    // a change of SKU none, so the stock is found by the SKU alone.
    std::optional<std::string> stockItemID() const;

    // A typed number: "-$1,234.50" reads, "$-5", "1,23", "1e3" do not.
    static std::optional<Decimal> number(std::string_view text);
    static int places(const Decimal& value);
    // A loaded rate as shown for editing: two places, or all of them when there are more.
    static std::string rateText(const Decimal& value);
    // The rate a save sends: rounded (halves away from zero) only when the user changed it.
    std::optional<Decimal> sentRate(int ratePrecision = 2) const;
    // Quantity × sent rate to cents, halves to even.
    std::optional<Decimal> estimatedTotal(int ratePrecision = 2) const;

    friend bool operator==(const RecordEditLine&, const RecordEditLine&) = default;
};

}  // namespace tarnel
