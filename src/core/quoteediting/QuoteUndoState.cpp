/*
 * Turns a pair of quote states into the title of an undo step and into a key that tells whether
 * two steps belong together. The title comes from the first difference found in a fixed order. The
 * key joins that title with the IDs of the changed lines or the names of the changed form fields,
 * so repeated edits to one place give equal keys. Both functions only read the states passed in.
 */
#include "core/quoteediting/QuoteUndoState.h"

#include "core/common/Uuid.h"
#include "core/quoteediting/QuoteEditTitle.h"

#include <map>

namespace tarnel {
namespace {

// The map points into the given vector, so it must not outlive the vector or be used after the
// vector changes.
std::map<std::string, const QuoteDraftLine*> undoLinesByID(const std::vector<QuoteDraftLine>& lines)
{
    std::map<std::string, const QuoteDraftLine*> byID;
    for (const QuoteDraftLine& line : lines) byID.emplace(line.id(), &line);  // the first line of an ID wins
    return byID;
}

// Fields are noted in a fixed order, so the same set of changes gives the same text, such as
// "firstName,email".
std::string undoChangedFormFields(const NewCustomerQuoteForm& a, const NewCustomerQuoteForm& b)
{
    std::string names;
    auto note = [&names](bool differs, const char* name) {
        if (!differs) return;
        if (!names.empty()) names += ",";
        names += name;
    };
    note(a.firstName != b.firstName, "firstName");
    note(a.lastName != b.lastName, "lastName");
    note(a.email != b.email, "email");
    note(a.phone != b.phone, "phone");
    note(a.dealName != b.dealName, "dealName");
    note(a.amount != b.amount, "amount");
    note(a.stage != b.stage, "stage");
    note(a.pipeline != b.pipeline, "pipeline");
    note(a.pipelineID != b.pipelineID, "pipelineID");
    note(a.pipelineLayoutID != b.pipelineLayoutID, "pipelineLayoutID");
    note(a.campaignID != b.campaignID, "campaignID");
    note(a.campaignName != b.campaignName, "campaignName");
    note(a.campaignChosen != b.campaignChosen, "campaignChosen");
    return names;
}

}  // namespace

std::string describeQuoteEdit(const QuoteUndoState& before, const QuoteUndoState& after)
{
    if (auto title = QuoteEditTitle::describe(before.draft, after.draft, before.sheet, after.sheet)) return *title;
    if (before.discountText != after.discountText) return "Changed the discount";
    if (before.shippingText != after.shippingText) return "Changed shipping";
    if (before.shippingDestination != after.shippingDestination) return "Edited the delivery address";
    if (before.isNewCustomer != after.isNewCustomer)
        return after.isNewCustomer ? "Started a new customer" : "Cancelled the new customer";
    // Differences with no title of their own, such as design notes, end as the general "Edited the
    // quote".
    return before.newCustomerForm == after.newCustomerForm ? "Edited the quote" : "Edited the new customer";
}

std::string quoteEditMergeKey(const std::string& title, const QuoteUndoState& before, const QuoteUndoState& after)
{
    // Form fields enter the key only when draft and sheet are both unchanged. Typing twice in the
    // phone field then gives equal keys, while phone followed by email does not.
    if (before.draft.lines == after.draft.lines) {
        if (before.newCustomerForm != after.newCustomerForm && before.draft == after.draft &&
            before.sheet == after.sheet)
            return title + ":" + undoChangedFormFields(before.newCustomerForm, after.newCustomerForm);
        return title;
    }
    const auto old = undoLinesByID(before.draft.lines);
    const auto now = undoLinesByID(after.draft.lines);
    std::string ids;
    auto add = [&ids](const std::string& id) {
        if (!ids.empty()) ids += ",";
        ids += id;
    };
    // std::map orders its keys by byte, which for UTF-8 is the order of code points.
    auto o = old.begin();
    auto n = now.begin();
    // Walks both sorted maps together, taking the smaller ID first. With A and B before, and a
    // changed B and a new C after, it collects "A,B,C": removed, changed and added.
    while (o != old.end() || n != now.end()) {
        if (n == now.end() || (o != old.end() && o->first < n->first)) {
            add((o++)->first);
        } else if (o == old.end() || n->first < o->first) {
            add((n++)->first);
        } else {
            // Only the content of a line is compared, so one that merely moved adds nothing.
            if (!(*o->second == *n->second)) add(o->first);
            ++o;
            ++n;
        }
    }
    // No IDs although the line lists differ means that just their order changed; random text keeps
    // the key from equalling an earlier one.
    return title + ":" + (ids.empty() ? randomUUIDText() : ids);
}

}  // namespace tarnel
