#pragma once

#include "core/cabinetlist/CabinetListRecords.h"
#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

namespace cabinetlist {
class Catalog;
}

// The assistant's answer about one row.
struct ListAssistNote {
    std::string by;
    bool suggested = false;  // it named a catalog item for the row
    std::string reason;
    std::optional<std::vector<std::string>> split;  // the items it read on the row
    bool join = false;                              // the row goes on in the next pasted row

    bool operator==(const ListAssistNote&) const = default;
};

// One row of a review: the matched line and the staff's decisions about it.
struct CabinetListReviewRow {
    CabinetListLine line;
    std::optional<InventoryItem> choice;
    bool picked = false;  // chosen by the user or the assistant, not the rules
    Decimal quantity = 1;
    bool quantityChecked = false;
    bool included = true;
    std::optional<ListAssistNote> assist;

    bool operator==(const CabinetListReviewRow&) const = default;
};

// The totals of a review; every row is counted in exactly one of the four counts.
struct CabinetListEstimate {
    Decimal subtotal;
    int priced = 0;
    int unpriced = 0;
    int unresolved = 0;
    int excluded = 0;

    bool operator==(const CabinetListEstimate&) const = default;
};

struct CabinetListAddition {
    InventoryItem item;
    Decimal quantity;

    bool operator==(const CabinetListAddition&) const = default;
};

// A matched list being checked row by row. Every change of its text, catalog or product line
// matches the whole text again and carries the staff's work over to the new rows.
class CabinetListReview {
public:
    CabinetListReview(std::string text, std::vector<InventoryItem> items, std::vector<std::string> quoteSKUs,
                      const std::optional<std::string>& productLine);
    // Over the engine's index of a catalog, built once and shared (CabinetList::index).
    CabinetListReview(std::string text, std::shared_ptr<const cabinetlist::Catalog> catalog,
                      std::vector<std::string> quoteSKUs, const std::optional<std::string>& productLine);

    const std::string& text() const { return text_; }
    const std::vector<InventoryItem>& items() const;
    const std::vector<std::string>& quoteSKUs() const { return quoteSKUs_; }
    const CabinetListMatch& match() const { return match_; }
    const std::vector<CabinetListReviewRow>& rows() const { return rows_; }
    bool assembled() const { return assembled_; }
    // Reads each time: changing the version changes nothing stored.
    void setAssembled(bool assembled) { assembled_ = assembled; }

    void setProductLine(const std::string& line);
    CabinetListReview refreshed(const std::vector<InventoryItem>& items) const;
    // Over an index built once for the newer catalog and shared.
    CabinetListReview refreshed(std::shared_ptr<const cabinetlist::Catalog> catalog) const;
    bool split(int index, const std::vector<std::string>& lines);
    bool join(int index);

    // A row's pasted row and the one after it, read once per change of the text.
    std::optional<CabinetListPastedRow> pastedRow(int index) const;
    std::optional<CabinetListPastedRow> nextRow(int index) const;

    void choose(int index, const std::optional<InventoryItem>& item);
    void suggest(int index, const std::optional<InventoryItem>& item, const std::string& reason, const std::string& by);
    void reshape(int index, const std::optional<std::vector<std::string>>& split, bool join, const std::string& reason,
                 const std::string& by);
    void setQuantity(int index, const Decimal& quantity);
    // The rows it changed: the row, and rows whose join with it was dropped.
    std::vector<int> setIncluded(int index, bool included);

    std::vector<int> unsettled() const;
    std::optional<InventoryItem> quoted(int index) const;
    // A candidate or search result in the list's version, as it is offered.
    InventoryItem quotedItem(const InventoryItem& item) const;
    std::vector<InventoryItem> variants(int index) const;
    std::optional<std::string> versionNote(int index) const;
    std::optional<Decimal> lineTotal(int index) const;
    CabinetListEstimate estimate() const;
    std::vector<CabinetListAddition> additions() const;
    std::vector<InventoryItem> search(std::string_view query, std::size_t limit) const;

    // Reviews of equal items are equal, whichever index they share.
    bool operator==(const CabinetListReview& other) const;

private:
    using Moved = std::function<std::optional<int>(int)>;
    using Pick = std::function<std::optional<InventoryItem>(const InventoryItem&)>;

    static std::vector<CabinetListReviewRow> rowsFor(const CabinetListMatch& match);
    void keep(const std::vector<CabinetListReviewRow>& old, const Moved& moved, bool byText, const Pick& pick);
    bool rewrite(int first, int last, const std::vector<std::string>& lines);
    bool valid(int index) const { return index >= 0 && static_cast<std::size_t>(index) < rows_.size(); }
    // Reads the text's pasted rows and finds each review row's among them.
    void placeRows();

    std::string text_;
    std::shared_ptr<const cabinetlist::Catalog> catalog_;
    std::vector<std::string> quoteSKUs_;
    CabinetListMatch match_;
    std::vector<CabinetListReviewRow> rows_;
    bool assembled_ = false;
    // What follows from the text and the rows: the pasted rows, and each row's place among them
    // (npos when its pasted row is not one of them).
    std::vector<CabinetListPastedRow> pasted_;
    std::vector<std::size_t> placed_;
};

}  // namespace tarnel
