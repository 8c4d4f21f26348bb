// Records saved in the record editor, laid over their documents.
#include "app/models/documents/DocumentModel.h"

#include "core/demo/DocumentDemoData.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/SalesReturnEditView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// The saved line in the form of a Zoho line, so that it reads like every other document line.
DocumentLine documentLine(const RecordLine& line, std::size_t index, DocumentKind kind)
{
    // The keys are Zoho's own field names, so fromZoho does the whole conversion and this function
    // keeps no second mapping.
    Json json{{"line_item_id", line.lineID},     {"name", line.name}, {"sku", line.sku},
              {"description", line.description}, {"unit", line.unit}, {"quantity", jsonNumber(line.quantity)},
              {"rate", jsonNumber(line.rate)}};
    // The total and the item id are written only when the saved line has them, so an absent value
    // stays an absent key rather than a zero or an empty string.
    if (line.total) json["item_total"] = jsonNumber(*line.total);
    if (!line.itemID.empty()) json["item_id"] = line.itemID;
    return DocumentLine::fromZoho(json, index, kind);
}

// A document's line and receipt ids are the position, ":" and Zoho's id.
std::string zohoID(const std::string& id)
{
    // Only the first colon splits: "2:9001" gives "9001", and an id without a colon comes back
    // whole.
    const auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

}  // namespace

// Starts the demo return editor. A saved edit is looked up before the directory, so it is found
// even when no record has the id; otherwise the view is built from the document with the demo
// rates. Outside the demo, or for another kind, there is nothing to edit here.
std::optional<SalesReturnEditView> DocumentModel::demoSalesReturn(const std::string& id) const
{
    if (!isDemo() || kind_ != DocumentKind::salesReturns) return std::nullopt;
    if (const auto edited = demoReturnEdits_.find(id); edited != demoReturnEdits_.end()) return edited->second;
    const DocumentRecord* record = directoryRecord(id);
    if (!record) return std::nullopt;
    return SalesReturnEditView::fromDocument(preferred(*record), DocumentDemoData::rates());
}

// Outside the demo the view's values are not copied in: a selected return is refreshed, and for
// another one the held detail is dropped. In the demo the view is remembered for demoSalesReturn
// and laid over the record.
void DocumentModel::applySalesReturnEdit(const SalesReturnEditView& view)
{
    if (kind_ != DocumentKind::salesReturns) return;
    if (!isDemo()) {
        if (selectedID_ == view.id)
            refreshSelected(true);
        else
            details_.erase(view.id);
        return;
    }
    demoReturnEdits_.insert_or_assign(view.id, view);
    const auto entry = std::find_if(records_.begin(), records_.end(),
                                    [&view](const DocumentRecord& record) { return record.id == view.id; });
    if (entry == records_.end()) return;
    // Starting from the preferred record keeps every field that the view does not carry.
    DocumentRecord copy = preferred(*entry);
    copy.number = view.number;
    copy.date = view.date;
    for (DocumentLine& line : copy.lines) {
        // The view holds bare Zoho ids, so the position prefix is cut off before comparing. A line
        // with no counterpart keeps its quantity.
        const auto saved = std::find_if(view.lines.begin(), view.lines.end(),
                                        [&](const SalesReturnLine& own) { return own.lineID == zohoID(line.id); });
        if (saved != view.lines.end()) line.quantity = saved->quantity;
    }
    if (copy.receipts) {
        for (DocumentReceipt& receipt : *copy.receipts) {
            const auto saved =
                std::find_if(view.receipts.begin(), view.receipts.end(),
                             [&](const SalesReturnReceipt& own) { return own.id == zohoID(receipt.id); });
            // A receipt the view does not hold stays as it was, and one found only in the view is
            // not added.
            if (saved == view.receipts.end()) continue;
            receipt.date = saved->date;
            receipt.notes = saved->notes;
            receipt.lines.clear();
            for (const SalesReturnReceipt::Line& line : saved->lines) {
                // A saved receipt line gives its line id and quantity; name and SKU come from the
                // return line with the same id, or stay empty.
                const auto own = std::find_if(view.lines.begin(), view.lines.end(),
                                              [&](const SalesReturnLine& l) { return l.lineID == line.lineID; });
                receipt.lines.push_back({line.lineID, own == view.lines.end() ? "" : own->name,
                                         own == view.lines.end() ? "" : own->sku, line.quantity});
            }
        }
    }
    *entry = copy;
    // The directory entry takes its copy first, because this move empties the local record. The
    // index is rebuilt after both are in place.
    details_.insert_or_assign(view.id, std::move(copy));
    rebuildIndex();
}

std::vector<RecordSalesperson> DocumentModel::salespeopleNamed() const
{
    return RecordSalesperson::named(allRecords());
}

std::optional<RecordView> DocumentModel::demoEditable(const std::string& id) const
{
    if (!isDemo()) return std::nullopt;
    const DocumentRecord* record = directoryRecord(id);
    if (const auto edited = demoEdits_.find(id); edited != demoEdits_.end()) {
        // What is owed is the book's as it now stands: a claim or a refund may have moved it since.
        RecordView view = edited->second;
        // Only a view that already has a balance gets the current one, so kinds without a balance
        // do not gain one.
        if (record && view.balance) view.balance = preferred(*record).balance;
        return view;
    }
    if (!record) return std::nullopt;
    return RecordView::fromDocument(preferred(*record));
}

// Lays a saved record over its document. A view of another kind, or one whose id is not in the
// directory, changes nothing.
void DocumentModel::applyEdit(const RecordView& view)
{
    if (RecordKind::documentKind(view.kind) != kind_) return;
    const auto entry = std::find_if(records_.begin(), records_.end(),
                                    [&view](const DocumentRecord& record) { return record.id == view.id; });
    if (entry == records_.end()) return;
    DocumentRecord copy = preferred(*entry);
    copy.reference = view.reference;
    copy.notes = view.notes;
    copy.terms = view.terms;
    // The view has one field for the second date, and the kind decides whether it is the expiry,
    // shipment or due date. A missing date clears the field.
    const std::string second = view.dueDate.value_or("");
    if (view.kind == PlanwrightRecordKind::quote) copy.expiryDate = second;
    if (view.kind == PlanwrightRecordKind::salesOrder) copy.shipmentDate = second;
    if (view.kind == PlanwrightRecordKind::invoice) copy.dueDate = second;
    // An empty date keeps the document's own, unlike the second date above.
    if (RecordKind::editsDate(view.kind) && !view.date.empty()) copy.date = view.date;
    if (RecordKind::isMoney(view.kind)) copy.balance = view.balance;
    // The flag separates a salesperson left alone from one removed: when it is set without a
    // salesperson, both name and id are cleared.
    if (view.salespersonGiven) {
        copy.salesperson = view.salesperson ? std::optional(view.salesperson->name) : std::nullopt;
        copy.salespersonID = view.salesperson ? std::optional(view.salesperson->id) : std::nullopt;
    }
    // Lines are replaced as a whole, so lines removed or reordered in the editor follow the view;
    // the index gives each its new position.
    copy.lines.clear();
    for (std::size_t index = 0; index < view.lines.size(); ++index)
        copy.lines.push_back(documentLine(view.lines[index], index, kind_));
    copy.total = view.total;
    const std::string id = view.id;
    if (isDemo()) {
        // Remembered, so that editing it again starts from the saved values.
        demoEdits_.insert_or_assign(id, view);
        *entry = copy;
        details_.insert_or_assign(id, std::move(copy));
        rebuildIndex();
        if (kind_ == DocumentKind::invoices) Q_EMIT demoBookChanged();
        return;
    }
    // The directory entry stays as it was: the newer detail wins over it.
    markSaved(copy);
    // Copied, not moved, because the selection may still take the record below.
    details_.insert_or_assign(id, copy);
    if (selectedID_ == id) {
        selected_ = std::move(copy);
        Q_EMIT selectionChanged();
    }
    rebuildIndex();
    // The saved values are shown first, and the refresh follows once the index is up to date.
    if (selectedID_ == id) refreshSelected(true);
}

}  // namespace tarnel
