/*
 * Changes a quote in place: its customer, tax and exemption on one side, its lines on the other.
 * The customer setter that takes tax lists works through the plain setters, so their rules hold
 * there too. Edits aimed at an existing line look it up by ID and report a missing one through
 * their return value, leaving the quote alone. Replacing lines and converting assemblies run their
 * checks before the first change, so a refusal leaves the quote as it was.
 */
#include "core/quote/QuoteDraft.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"

#include <algorithm>
#include <map>
#include <set>

namespace tarnel {

namespace {

// The iterator dies with the next insert or erase that reaches it, so callers use it at once.
std::vector<QuoteDraftLine>::iterator lineWithID(std::vector<QuoteDraftLine>& lines, std::string_view id)
{
    return std::find_if(lines.begin(), lines.end(), [&](const QuoteDraftLine& line) { return line.id() == id; });
}

// The pointer leads into `records`, or is null when no record has the ID; the callers copy the
// record straight away.
template <class Record>
const Record* recordWithID(const std::vector<Record>& records, const std::string& id)
{
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& record) { return record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

void QuoteDraft::setCustomer(std::optional<BooksQuoteCustomer> customer)
{
    // The old ID has to be read before the assignment below overwrites it.
    const std::optional<std::string> before = customer_ ? std::optional(customer_->id) : std::nullopt;
    const std::optional<std::string> after = customer ? std::optional(customer->id) : std::nullopt;
    customer_ = std::move(customer);
    // The deal survives only when both customers exist and share an ID, as when the same customer
    // is set again with fresher details. Clearing the customer drops the deal as well.
    if (!before || !after || *before != *after) crmDealID.reset();
}

void QuoteDraft::setTax(std::optional<BooksTax> tax)
{
    // Only a real tax pushes out the exemption; passing nothing clears the tax and leaves an
    // exemption in place.
    if (tax) taxExemption_.reset();
    tax_ = std::move(tax);
}

void QuoteDraft::setTaxExemption(std::optional<BooksTaxExemption> taxExemption)
{
    if (taxExemption) tax_.reset();
    taxExemption_ = std::move(taxExemption);
}

// The customer is stored whatever the result: false only says that the tax or exemption it names
// was not found, and the quote then has neither.
bool QuoteDraft::setCustomer(std::optional<BooksQuoteCustomer> customer, const std::vector<BooksTax>& taxes,
                             const std::vector<BooksTaxExemption>& taxExemptions)
{
    setCustomer(std::move(customer));
    // Both go first, so nothing from the previous customer remains when the new one names no tax
    // or the lookup fails.
    tax_.reset();
    taxExemption_.reset();
    if (!customer_) return true;
    const auto applyTax = [&](const std::string& id) {
        const BooksTax* tax = recordWithID(taxes, id);
        if (tax != nullptr) setTax(*tax);
        return tax != nullptr;
    };
    const auto applyExemption = [&](const std::string& id) {
        const BooksTaxExemption* exemption = recordWithID(taxExemptions, id);
        if (exemption != nullptr) setTaxExemption(*exemption);
        return exemption != nullptr;
    };
    const BooksQuoteCustomer& chosen = *customer_;
    if (chosen.isTaxable == true) return !chosen.taxID || applyTax(*chosen.taxID);
    if (chosen.isTaxable == false) return !chosen.taxExemptionID || applyExemption(*chosen.taxExemptionID);
    // With the taxable flag unset the exemption is tried first and the tax is the fallback. An
    // unknown exemption followed by a known tax still counts as success; an unknown exemption with
    // no tax ID does not.
    if (chosen.taxExemptionID && applyExemption(*chosen.taxExemptionID)) return true;
    if (!chosen.taxID) return !chosen.taxExemptionID;
    return applyTax(*chosen.taxID);
}

std::string QuoteDraft::add(const InventoryItem& item, std::optional<std::string> booksItemID, const Decimal& quantity)
{
    const auto found = lineWithID(lines, item.id);
    // An item already on the quote gains quantity instead of a second line: 2 plus 3 becomes 5.
    // Its rate and texts stay, so an edited rate is not overwritten, and the Books ID is filled in
    // only where it was missing.
    if (found != lines.end()) {
        found->quantity += quantity;
        if (!found->booksItemID) found->booksItemID = std::move(booksItemID);
        return found->id();
    }
    lines.push_back(QuoteDraftLine::fromItem(item, std::move(booksItemID), quantity));
    return lines.back().id();
}

bool QuoteDraft::updateLine(const QuoteDraftLine& line)
{
    // The whole line is replaced, so the caller passes a complete line and not just the changed
    // fields.
    const auto found = lineWithID(lines, line.id());
    if (found == lines.end()) return false;
    *found = line;
    return true;
}

bool QuoteDraft::setQuantity(const Decimal& quantity, std::string_view lineID)
{
    const auto found = lineWithID(lines, lineID);
    if (found == lines.end()) return false;
    found->quantity = quantity;
    return true;
}

bool QuoteDraft::setRate(const std::optional<Decimal>& rate, std::string_view lineID)
{
    const auto found = lineWithID(lines, lineID);
    if (found == lines.end()) return false;
    found->rate = rate;
    return true;
}

std::optional<Decimal> QuoteDraft::subtractOne(std::string_view lineID)
{
    const auto found = lineWithID(lines, lineID);
    if (found == lines.end()) return std::nullopt;
    // A quantity of 1 or less removes the line, so none is left at zero or below: 2.5 goes to 1.5,
    // then 0.5, and the next call erases it and returns 0.
    if (!(found->quantity > Decimal(1))) {
        lines.erase(found);
        return Decimal();
    }
    found->quantity -= Decimal(1);
    return found->quantity;
}

bool QuoteDraft::removeLine(std::string_view lineID)
{
    const auto found = lineWithID(lines, lineID);
    if (found == lines.end()) return false;
    lines.erase(found);
    return true;
}

bool QuoteDraft::moveLine(std::string_view lineID, std::ptrdiff_t to)
{
    const auto found = lineWithID(lines, lineID);
    if (found == lines.end()) return false;
    const auto from = found - lines.begin();
    // A found line means the list is not empty, so the upper bound is at least 0, as clamp
    // requires.
    const auto target = std::clamp<std::ptrdiff_t>(to, 0, static_cast<std::ptrdiff_t>(lines.size()) - 1);
    if (target == from) return false;
    // The line is taken out before it is put back, so `target` is its final index: moving A to 2
    // in A B C D gives B C A D.
    QuoteDraftLine moving = std::move(*found);
    lines.erase(found);
    lines.insert(lines.begin() + target, std::move(moving));
    return true;
}

std::optional<std::vector<std::string>> QuoteDraft::replaceLines(const std::vector<std::string>& ids,
                                                                 const std::vector<LineReplacement>& replacements)
{
    // The set folds repeated IDs together.
    const std::set<std::string> targets(ids.begin(), ids.end());
    if (targets.empty() || replacements.empty()) return std::nullopt;
    for (const LineReplacement& replacement : replacements) {
        if (replacement.quantity.isNaN() || !(replacement.quantity > Decimal())) return std::nullopt;
    }
    for (const std::string& target : targets) {
        if (lineWithID(lines, target) == lines.end()) return std::nullopt;
    }
    std::vector<QuoteDraftLine> remaining;
    // Counts the kept lines ahead of the first target, which is where the new lines go. Replacing
    // B and D in A B C D by X and Y leaves A C with insertion 1, then gives A X Y C.
    std::size_t insertion = 0;
    bool seenTarget = false;
    for (const QuoteDraftLine& line : lines) {
        if (targets.contains(line.id())) {
            seenTarget = true;
            continue;
        }
        remaining.push_back(line);
        if (!seenTarget) ++insertion;
    }
    std::vector<std::string> result;
    for (const LineReplacement& replacement : replacements) {
        // The search also covers lines inserted earlier in this loop, so two replacements for one
        // item end up as one line with the summed quantity.
        auto found = lineWithID(remaining, replacement.item.id);
        if (found != remaining.end()) {
            found->quantity += replacement.quantity;
            if (!found->booksItemID) found->booksItemID = replacement.booksItemID;
        } else {
            found = remaining.insert(remaining.begin() + static_cast<std::ptrdiff_t>(insertion),
                                     QuoteDraftLine::fromItem(replacement.item, replacement.booksItemID,
                                                              replacement.quantity));
            ++insertion;
        }
        // Merged replacements share a line, so its ID is returned once.
        if (std::find(result.begin(), result.end(), found->id()) == result.end()) result.push_back(found->id());
    }
    lines = std::move(remaining);
    return result;
}

int QuoteDraft::convertAssembly(QuoteAssemblyMode mode, const std::vector<InventoryItem>& inventoryItems,
                                const std::vector<BooksQuoteItem>& booksItems)
{
    // Pairs a line index with its new SKU, in ascending index order; the walk that collects used
    // IDs relies on that order.
    std::vector<std::pair<std::size_t, std::string>> planned;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (auto sku = replacementSKU(mode, lines[index].sku)) planned.emplace_back(index, std::move(*sku));
    }
    if (planned.empty()) return 0;

    std::map<std::string, std::vector<const InventoryItem*>> catalogBySKU;
    for (const InventoryItem& item : inventoryItems) catalogBySKU[item.sku].push_back(&item);
    std::map<std::string, const InventoryItem*> resolved;
    std::vector<std::string> problems;
    for (const auto& plan : planned) {
        const std::string& sku = plan.second;
        if (resolved.contains(sku)) continue;
        const auto found = catalogBySKU.find(sku);
        const std::size_t count = found == catalogBySKU.end() ? 0 : found->second.size();
        if (count == 1 && found->second.front()->isActive()) {
            resolved[sku] = found->second.front();
            continue;
        }
        // A null entry marks the SKU as dealt with, so several lines that need it report the
        // problem once. No null gets past the throw below.
        resolved[sku] = nullptr;
        if (count == 0) {
            problems.push_back("Missing catalog item: " + sku + ".");
        } else if (count == 1) {
            problems.push_back("Catalog item " + sku + " is inactive.");
        } else {
            problems.push_back("Multiple catalog items have SKU " + sku + ".");
        }
    }
    if (!problems.empty()) {
        std::string message = "Could not convert to " + text::lowercased(title(mode)) + ".";
        for (const std::string& problem : problems) message += " " + problem;
        throw TarnelError(message + " No items were changed.");
    }

    // Holds the IDs of the lines that stay, since a converted line must not take one of them.
    std::set<std::string> usedIDs;
    std::size_t next = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (next < planned.size() && planned[next].first == index) {
            ++next;
        } else {
            usedIDs.insert(lines[index].id());
        }
    }
    std::vector<BooksQuoteItem> booksBySKU;
    for (const auto& plan : planned) {
        const InventoryItem& item = *resolved.at(plan.second);
        // Two lines converting to the same SKU stay separate: the first takes the item's ID, the
        // second an "import-" ID. With equal IDs, lookups would reach only the first.
        std::string id = item.id;
        while (usedIDs.contains(id)) id = "import-" + randomUUIDText();
        usedIDs.insert(id);
        booksBySKU.clear();
        for (const BooksQuoteItem& booksItem : booksItems) {
            if (booksItem.sku == plan.second) booksBySKU.push_back(booksItem);
        }
        const auto booksItem = uniqueExactMatch(booksBySKU, plan.second);
        QuoteDraftLine& line = lines[plan.first];
        // The new line is built in full before it is assigned, so `line.quantity` is still the old
        // quantity. It is the one value kept; the rate becomes the catalog item's, even if it had
        // been edited.
        line = QuoteDraftLine{std::move(id),
                              booksItem ? std::optional(booksItem->id) : std::nullopt,
                              item.name,
                              item.sku,
                              item.invoiceDescription,
                              item.unit,
                              line.quantity,
                              item.rate};
    }
    return static_cast<int>(planned.size());
}

}  // namespace tarnel
