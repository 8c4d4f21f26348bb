/*
 * Names an edit by comparing the quote before and after it. The checks run in a fixed order and
 * the first difference found gives the title, so an edit that touches several things is named
 * after the earliest check. Lines come first, then the other parts of the draft, and the sheet's
 * fields count only when the drafts are equal.
 */
#include "core/quoteediting/QuoteEditTitle.h"

#include "core/common/Format.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace tarnel {
namespace {

// The first line of each ID.
std::map<std::string_view, const QuoteDraftLine*> editTitleLinesByID(const std::vector<QuoteDraftLine>& lines)
{
    // The map points into `lines`, which must stay unchanged while it is used. emplace() keeps the
    // first entry when an ID occurs twice.
    std::map<std::string_view, const QuoteDraftLine*> byID;
    for (const QuoteDraftLine& line : lines) byID.emplace(line.id(), &line);
    return byID;
}

std::string editTitleOfLines(const std::vector<QuoteDraftLine>& before, const std::vector<QuoteDraftLine>& after)
{
    const auto oldByID = editTitleLinesByID(before);
    const auto newByID = editTitleLinesByID(after);
    std::vector<const QuoteDraftLine*> added;
    std::vector<const QuoteDraftLine*> removed;
    for (const QuoteDraftLine& line : after)
        if (oldByID.count(line.id()) == 0) added.push_back(&line);
    for (const QuoteDraftLine& line : before)
        if (newByID.count(line.id()) == 0) removed.push_back(&line);

    // The same IDs are on both sides, so lines were changed or moved. The at() below cannot throw,
    // because an ID missing from `before` would have put its line in `added`.
    if (added.empty() && removed.empty()) {
        std::vector<std::pair<const QuoteDraftLine*, const QuoteDraftLine*>> changed;
        for (const QuoteDraftLine& line : after) {
            const QuoteDraftLine* old = oldByID.at(line.id());
            if (!(*old == line)) changed.emplace_back(old, &line);
        }
        // The caller passes lists that differ, so when every line equals its old self, the order
        // is what changed.
        if (changed.empty()) return "Reordered the lines";
        if (changed.size() > 1) return "Changed " + std::to_string(changed.size()) + " lines";
        const auto& [old, now] = changed.front();
        // Quantity is tested before rate, so a line with both changed is titled by its quantity.
        if (!(old->quantity == now->quantity)) return "Changed " + quoteLineLabel(*now) + " quantity";
        if (old->rate != now->rate) return "Changed " + quoteLineLabel(*now) + " rate";
        return "Edited " + quoteLineLabel(*now);
    }
    if (after.empty()) return "Removed every line";
    if (removed.empty()) {
        // Counted as the panel counts the quote's items, so six added in two lines read as six.
        Decimal more;
        // Growth of existing lines is added up and reductions are ignored. A line going from 2 to
        // 5 beside a new line of 3 gives 3 + 3, so "Added 6 items".
        for (const QuoteDraftLine& line : after) {
            const auto old = oldByID.find(line.id());
            if (old != oldByID.end() && old->second->quantity < line.quantity) more += line.quantity - old->second->quantity;
        }
        // A single new line with no other growth is named by its label, whatever its quantity.
        if (added.size() == 1 && more.isZero()) return "Added " + quoteLineLabel(*added.front());
        for (const QuoteDraftLine* line : added) more += line->quantity;
        return "Added " + Format::quantity(more) + " items";
    }
    if (!added.empty()) return "Changed the lines";
    return removed.size() == 1 ? "Removed " + quoteLineLabel(*removed.front())
                               : "Removed " + std::to_string(removed.size()) + " lines";
}

// Returns nothing when none of these fields differ, which makes describe() return nothing as well.
std::optional<std::string> editTitleOfSheet(const QuoteSheet& before, const QuoteSheet& after)
{
    if (before.prospectName != after.prospectName) return "Edited who it's for";
    if (before.phone != after.phone) return "Edited the phone";
    if (before.project != after.project) return "Edited the project";
    if (before.number != after.number) return "Edited the quote number";
    if (before.assemblyFeeText != after.assemblyFeeText) return "Edited the assembly fee";
    if (before.customTax != after.customTax) return "Changed the picture tax";
    return std::nullopt;
}

// Comparing IDs keeps a change in the same customer's details from reading as a new choice;
// describe() leaves that to its general title.
std::optional<std::string> editTitleCustomerID(const QuoteDraft& draft)
{
    return draft.customer() ? std::optional<std::string>(draft.customer()->id) : std::nullopt;
}

}  // namespace

// The result refers to a string inside `line`, so it must not be kept longer than the line.
const std::string& quoteLineLabel(const QuoteDraftLine& line) { return line.sku.empty() ? line.name : line.sku; }

std::optional<std::string> QuoteEditTitle::describe(const QuoteDraft& before, const QuoteDraft& after,
                                                    const QuoteSheet& sheetBefore, const QuoteSheet& sheetAfter)
{
    if (before.lines != after.lines) return editTitleOfLines(before.lines, after.lines);
    if (editTitleCustomerID(before) != editTitleCustomerID(after)) {
        if (!after.customer()) return "Removed the customer";
        const BooksQuoteCustomer& customer = *after.customer();
        return "Chose " + (customer.name.empty() ? customer.company : customer.name);
    }
    // A first discount or another kind counts as choosing one; the same kind with a different
    // value falls to the next check.
    if (after.discount && (!before.discount || before.discount->kind != after.discount->kind))
        return "Chose a discount";
    if (before.discount && after.discount && !(*before.discount == *after.discount)) return "Changed the discount";
    if (before.discount && !after.discount) return "Removed the discount";
    if (after.priceList && before.priceList != after.priceList) return "Chose " + after.priceList->name;
    if (before.priceList && !after.priceList) return "Removed the price list";
    if (!(before.shippingCharge == after.shippingCharge)) return "Changed shipping";
    if (before.tax() != after.tax() || before.taxExemption() != after.taxExemption()) return "Changed the tax";
    if (before.location != after.location) return "Changed the location";
    if (before.crmDealID != after.crmDealID) return "Changed the deal";
    // Catches draft differences that have no title of their own, so it has to stay after the
    // specific checks and before the sheet is compared.
    if (!(before == after)) return "Edited the quote";
    return editTitleOfSheet(sheetBefore, sheetAfter);
}

}  // namespace tarnel
