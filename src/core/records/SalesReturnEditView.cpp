/*
 * Builds the view of a sales return that an editor starts from, and works out what an input would
 * change in it. A view comes either from JSON, which is refused as a whole if a required part is
 * unusable, or from a demo document, whose ids are cut down and whose received quantities are
 * added up here. amountChanges() and replacedReceipts() compare an input with the view and leave
 * both alone. applyingDemo() plays the save through on a copy, and adds up the received quantities
 * again after the receipts have changed.
 */
#include "core/records/SalesReturnEditView.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/EditMoney.h"
#include "core/records/SalesReturnEditInput.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Turns empty text into no value, so a field such as blocked can be tested by presence alone.
std::optional<std::string> presentText(std::string text)
{
    if (text.empty()) return std::nullopt;
    return text;
}

// A demo identifier is the position, ":" and Zoho's id.
std::string demoID(const std::string& id)
{
    // Cuts at the first colon only: "3:a:b" gives "a:b", and an id without a colon is returned
    // whole.
    const auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

// Sets each line's received quantity from the receipts. Both the lines and the receipts have to be
// final before this runs.
void recomputeReceived(SalesReturnEditView& view)
{
    for (SalesReturnLine& line : view.lines) {
        // Starts again from 0; without this, a copy of a view that was already added up would
        // count its receipts twice.
        line.received = Decimal();
        for (const SalesReturnReceipt& receipt : view.receipts) line.received += receipt.quantity(line.lineID);
    }
}

}  // namespace

// Needs an object with a valid id, the kind "salesReturn" and arrays for lines and receipts;
// anything else gives no view. The remaining fields fall back to empty text, no value or false.
std::optional<SalesReturnEditView> SalesReturnEditView::fromJson(const Json& json, std::string currency)
{
    if (!json.is_object()) return std::nullopt;
    SalesReturnEditView view;
    view.id = JSONValue::trimmedText(json, "id").value_or("");
    if (!SalesOrderJSON::isIdentifier(view.id)) return std::nullopt;
    if (JSONValue::trimmedText(json, "kind").value_or("") != "salesReturn") return std::nullopt;
    const Json* lines = JSONValue::member(json, "lines");
    const Json* receipts = JSONValue::member(json, "receipts");
    if (!lines || !lines->is_array() || !receipts || !receipts->is_array()) return std::nullopt;
    for (const Json& element : *lines) {
        auto line = SalesReturnLine::fromJson(element);
        // One unreadable line refuses the whole return, so a view is never built with a line
        // silently left out. Receipts below follow the same rule.
        if (!line) return std::nullopt;
        view.lines.push_back(std::move(*line));
    }
    for (const Json& element : *receipts) {
        auto receipt = SalesReturnReceipt::fromJson(element);
        if (!receipt) return std::nullopt;
        view.receipts.push_back(std::move(*receipt));
    }
    // A missing flag counts as false, so a return is editable only when the JSON says so.
    view.editable = JSONValue::boolean(json, "editable").value_or(false);
    view.blocked = presentText(JSONValue::trimmedText(json, "blocked").value_or(""));
    // Gives a return that isn't editable a reason even when the JSON has none. This must come
    // before receiptsBlocked is settled, which may borrow the text.
    if (!view.blocked && !view.editable) view.blocked = "This sales return can't be edited now.";
    view.number = JSONValue::trimmedText(json, "number").value_or("");
    view.date = JSONValue::trimmedText(json, "date").value_or("");
    view.reason = JSONValue::string(json, "reason").value_or("");
    view.status = JSONValue::trimmedText(json, "status").value_or("");
    view.receiveStatus = JSONValue::trimmedText(json, "receiveStatus").value_or("");
    view.salesOrderNumber = JSONValue::trimmedText(json, "salesOrderNumber").value_or("");
    view.customerName = JSONValue::trimmedText(json, "customerName").value_or("");
    view.updatedAt = presentText(JSONValue::trimmedText(json, "updatedAt").value_or(""));
    view.version = presentText(JSONValue::string(json, "version").value_or(""));
    view.receiptsBlocked = presentText(JSONValue::trimmedText(json, "receiptsBlocked").value_or(""));
    // Receipts of a return that can't be edited are blocked for the same reason, unless they have
    // their own.
    if (!view.receiptsBlocked && !view.editable) view.receiptsBlocked = view.blocked;
    view.receiptsAllowed = JSONValue::boolean(json, "receiptsAllowed").value_or(false);
    view.currency = std::move(currency);
    return view;
}

std::optional<SalesReturnEditView> SalesReturnEditView::fromDocument(const DocumentRecord& document,
                                                                     const std::map<std::string, Decimal>& rates)
{
    if (document.kind != DocumentKind::salesReturns) return std::nullopt;
    SalesReturnEditView view;
    for (const DocumentLine& line : document.lines) {
        SalesReturnLine demo;
        demo.lineID = demoID(line.id);
        demo.sku = line.sku;
        demo.name = line.name;
        demo.unit = line.unit;
        // The line's own rate comes first, then the one listed for its SKU; with neither, the rate
        // keeps its default.
        if (line.rate) {
            demo.rate = *line.rate;
        } else if (const auto rate = rates.find(line.sku); rate != rates.end()) {
            demo.rate = rate->second;
        }
        demo.quantity = line.quantity.value_or(Decimal());
        view.lines.push_back(std::move(demo));
    }
    for (const DocumentReceipt& receipt : document.receipts.value_or(std::vector<DocumentReceipt>{})) {
        SalesReturnReceipt demo{demoID(receipt.id), receipt.number, receipt.date, receipt.notes, {}};
        for (const DocumentReceipt::Line& line : receipt.lines) {
            std::string lineID = demoID(line.id);
            // Ties a receipt line to a line of the return by id, and failing that by SKU. If no
            // return line has the id x9 but the receipt line's SKU is AB, it takes the id of the
            // first return line with SKU AB. Without a match it keeps its own id and so belongs to
            // no line of the return.
            const bool known = std::any_of(view.lines.begin(), view.lines.end(),
                                           [&](const SalesReturnLine& own) { return own.lineID == lineID; });
            if (!known && !line.sku.empty()) {
                const auto same = std::find_if(view.lines.begin(), view.lines.end(),
                                               [&](const SalesReturnLine& own) { return own.sku == line.sku; });
                if (same != view.lines.end()) lineID = same->lineID;
            }
            demo.lines.push_back({std::move(lineID), line.quantity.value_or(Decimal())});
        }
        view.receipts.push_back(std::move(demo));
    }
    // Has to follow the loop above, which may still swap a receipt line's id for that of a return
    // line.
    recomputeReceived(view);
    view.id = document.id;
    view.number = document.number;
    view.date = document.date;
    view.status = document.status;
    view.salesOrderNumber = document.salesOrderNumber;
    view.customerName = document.customer;
    view.currency = document.currency;
    // A demo return is open for editing, receipts included; no blocked text is set that would
    // stand against it.
    view.editable = true;
    view.receiptsAllowed = true;
    return view;
}

// Decides whether input() reads the receipts at all. Without any receipts it is false, so the
// input then has no list, not an empty one.
bool SalesReturnEditView::canCorrectReceipts() const
{
    return editable && !receiptsBlocked && receiptsAllowed && !receipts.empty();
}

// Totals all lines, taking the given quantity where there is one and the line's own elsewhere.
// With A at 2, B at 1 and a map holding A at 3, it adds A's amount for 3 and B's for 1; an empty
// map gives the total as it stands.
Decimal SalesReturnEditView::value(const std::vector<SalesReturnLine>& lines,
                                   const std::map<std::string, Decimal>& quantities)
{
    Decimal total;
    for (const SalesReturnLine& line : lines) {
        const auto given = quantities.find(line.lineID);
        total += line.amount(given == quantities.end() ? line.quantity : given->second);
    }
    return total;
}

std::optional<RecordAmountConfirmation> SalesReturnEditView::amountChanges(const SalesReturnEditInput& input) const
{
    std::map<std::string, Decimal> quantities;
    for (const SalesReturnEditInput::Line& line : input.lines) quantities.emplace(line.lineID, line.quantity);
    RecordAmountConfirmation confirmation;
    for (const SalesReturnLine& line : lines) {
        const auto given = quantities.find(line.lineID);
        // Lines the input leaves out or repeats unchanged make no entry. A changed quantity is
        // enough for one, whatever the two amounts come to.
        if (given == quantities.end() || given->second == line.quantity) continue;
        confirmation.changes.push_back(
            {line.label() + " × " + line.returned(line.quantity) + " → " + line.returned(given->second), line.amount(),
             line.amount(given->second), std::nullopt, std::nullopt});
    }
    if (confirmation.changes.empty()) return std::nullopt;
    // Both totals cover every line, not just the changed ones, so they are the value of the whole
    // return before and after.
    confirmation.oldTotal = value(lines);
    confirmation.newTotal = value(lines, quantities);
    return confirmation;
}

// Returns the view's own receipts, as they were before the edit, in the view's order. The checks
// and the confirmation both ask here, so they agree on which receipts are replaced.
std::vector<SalesReturnReceipt> SalesReturnEditView::replacedReceipts(const SalesReturnEditInput& input) const
{
    std::vector<SalesReturnReceipt> replaced;
    if (!input.receipts) return replaced;
    for (const SalesReturnReceipt& receipt : receipts) {
        const auto given = std::find_if(input.receipts->begin(), input.receipts->end(),
                                        [&](const SalesReturnEditInput::Receipt& own) { return own.id == receipt.id; });
        // A receipt the input doesn't name is left alone and isn't taken as deleted.
        if (given != input.receipts->end() && !given->sameAs(SalesReturnEditInput::Receipt::from(receipt)))
            replaced.push_back(receipt);
    }
    return replaced;
}

SalesReturnEditView SalesReturnEditView::applyingDemo(const SalesReturnEditInput& given) const
{
    const SalesReturnEditInput input = given.trimmed();
    // Changes are made to a copy that keeps this view's id, flags and anything else not set below.
    SalesReturnEditView saved = *this;
    saved.number = input.number;
    saved.date = input.date;
    saved.reason = input.reason;
    for (SalesReturnLine& line : saved.lines)
        if (const auto quantity = input.quantity(line.lineID)) line.quantity = *quantity;
    if (input.receipts) {
        for (SalesReturnReceipt& receipt : saved.receipts) {
            const auto own = std::find_if(input.receipts->begin(), input.receipts->end(),
                                          [&](const SalesReturnEditInput::Receipt& r) { return r.id == receipt.id; });
            if (own == input.receipts->end()) continue;
            receipt.date = own->date;
            receipt.notes = own->notes;
            // The input's lines replace the old ones completely, and a line at 0 is dropped: a
            // receipt of A 2 and B 1 given A 0 and B 1 ends up with B 1 alone.
            receipt.lines.clear();
            for (const SalesReturnEditInput::Line& line : own->lines)
                if (line.quantity > Decimal()) receipt.lines.push_back({line.lineID, line.quantity});
        }
    }
    // The copied received quantities still reflect the old receipts until this runs.
    recomputeReceived(saved);
    return saved;
}

}  // namespace tarnel
