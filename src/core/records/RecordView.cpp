/*
 * Builds the editable view of a record from one of two sources: the server's JSON or a cached
 * document. The JSON path rejects the record when its id, kind or lines don't hold up, and reads
 * the other fields leniently, leaving them empty or unset. The document path has to derive line
 * ids, amounts and the due date by record kind, so that the demo save code can work on the result
 * as on a loaded record.
 */
#include "core/records/RecordView.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// A line without a total counts as 0, which is how section lines stay out of the sum.
Decimal sumOfTotals(const std::vector<RecordLine>& lines)
{
    Decimal sum;
    for (const RecordLine& line : lines) sum += line.total.value_or(Decimal());
    return sum;
}

}  // namespace

std::optional<RecordView> RecordView::fromJson(const Json& json, PlanwrightRecordKind kind)
{
    if (!json.is_object()) return std::nullopt;
    const auto text = [&](std::string_view key) { return JSONValue::trimmedText(json, key).value_or(""); };
    RecordView view;
    view.id = text("id");
    if (view.id.empty() || !text::isASCIIDigits(view.id)) return std::nullopt;
    if (text("kind") != RecordKind::rawValue(kind)) return std::nullopt;
    view.kind = kind;
    const Json* lines = JSONValue::member(json, "lines");
    if (!lines || !lines->is_array()) return std::nullopt;
    for (const Json& element : *lines) {
        auto line = RecordLine::fromJson(element);
        // One unreadable line discards the whole record, so a view never holds a partial list of
        // lines.
        if (!line) return std::nullopt;
        view.lines.push_back(std::move(*line));
    }
    view.number = text("number");
    view.status = text("status");
    view.date = text("date");
    view.customerID = text("customerId");
    view.customerName = text("customerName");
    view.currency = text::uppercased(text("currency"));
    view.updatedAt = text::nonEmpty(text("updatedAt"));
    view.version = text::nonEmpty(JSONValue::string(json, "version").value_or(""));
    // A missing flag counts as not editable, which also gives the view a blocked text below.
    view.editable = JSONValue::boolean(json, "editable").value_or(false);
    view.reference = text("reference");
    view.notes = text("notes");
    view.terms = text("terms");
    view.dueDate = text::nonEmpty(text("dueDate"));
    view.billing = CustomerAddressFields::read(JSONValue::member(json, "billing"));
    view.shipping = CustomerAddressFields::read(JSONValue::member(json, "shipping"));
    view.subtotal = JSONValue::number(json, "subtotal");
    view.total = JSONValue::number(json, "total");
    view.balance = JSONValue::number(json, "balance");
    view.taxName = text::nonEmpty(text("taxName"));
    view.locationName = text::nonEmpty(text("locationName"));
    view.priceListName = text::nonEmpty(text("priceListName"));
    const Json* salesperson = JSONValue::member(json, "salesperson");
    if (salesperson) view.salesperson = RecordSalesperson::fromJson(*salesperson);
    // A missing key gives false and null gives true with no salesperson. An object that can't be
    // read gives false, so it isn't mistaken for a record that has none.
    view.salespersonGiven = salesperson && (salesperson->is_null() || view.salesperson);
    if (RecordKind::hasCharges(kind)) {
        // Charges sent for a kind that has none are ignored, and the field stays unset.
        if (const Json* charges = JSONValue::member(json, "charges")) view.charges = RecordCharges::fromJson(*charges);
    }
    view.blocked = text::nonEmpty(text("blocked"));
    // The server's own reason wins. This fallback ensures that a view that isn't editable always
    // has a text to show.
    if (!view.blocked && !view.editable) view.blocked = "This " + RecordKind::noun(kind) + " can't be edited now.";
    return view;
}

std::string RecordView::statusLabel(std::string_view status)
{
    std::string label = text::trimmed(status);
    if (label.empty()) return "Not provided";
    for (char& character : label)
        if (character == '_') character = ' ';
    // The split is by scalar, not by byte, so a first letter such as "é" isn't cut in half. The
    // blank check above leaves at least one character; for a single one, the rest is just empty.
    const std::u32string scalars = text::scalars(label);
    return text::uppercased(text::utf8(scalars.substr(0, 1))) + text::lowercased(text::utf8(scalars.substr(1)));
}

std::optional<RecordView> RecordView::fromDocument(const DocumentRecord& document)
{
    const auto kind = RecordKind::fromDocumentKind(document.kind);
    if (!kind || *kind == PlanwrightRecordKind::payment) return std::nullopt;
    const bool retainer = *kind == PlanwrightRecordKind::retainerInvoice;
    RecordView view;
    view.kind = *kind;
    std::size_t position = 0;
    for (const DocumentLine& documentLine : document.lines) {
        ++position;
        RecordLine line;
        const auto colon = documentLine.id.find(':');
        // Only the part after the first colon is kept: "7:42" becomes "42", and an id without a
        // colon stays whole.
        line.lineID = colon == std::string::npos ? documentLine.id : documentLine.id.substr(colon + 1);
        // An empty id, or one that ends at its first colon, gets its 1-based position instead,
        // such as "line-3", so that no line goes without an id.
        if (line.lineID.empty()) line.lineID = "line-" + std::to_string(position);
        line.name = documentLine.name;
        line.description = documentLine.description;
        line.unit = documentLine.unit;
        if (retainer) {
            line.quantity = Decimal(1);
            // A retainer line is a bare amount: quantity 1 and the line total as its rate, or the
            // document's rate, or 0. Rate and total are then equal, so quantity × rate gives the
            // same figure.
            line.rate = documentLine.total.value_or(documentLine.rate.value_or(Decimal()));
            line.total = line.rate;
        } else {
            line.itemID = documentLine.itemID.value_or("");
            line.sku = documentLine.sku;
            // A missing quantity counts as 1 and a missing rate as 0, but a missing total stays
            // unset and adds nothing to the subtotal.
            line.quantity = documentLine.quantity.value_or(Decimal(1));
            line.rate = documentLine.rate.value_or(Decimal());
            line.total = documentLine.total;
        }
        view.lines.push_back(std::move(line));
    }
    view.id = document.id;
    view.number = document.number;
    view.status = document.status;
    view.date = document.date;
    view.reference = document.reference;
    view.notes = document.notes;
    view.terms = document.terms;
    view.customerID = document.customerID.value_or("");
    view.customerName = document.customer;
    view.currency = document.currency;
    view.editable = true;
    // Each of these kinds keeps its due date in a different document field; any other kind is left
    // without one.
    switch (*kind) {
    case PlanwrightRecordKind::quote:
        view.dueDate = text::nonEmpty(document.expiryDate);
        break;
    case PlanwrightRecordKind::salesOrder:
        view.dueDate = text::nonEmpty(document.shipmentDate);
        break;
    case PlanwrightRecordKind::invoice:
        view.dueDate = text::nonEmpty(document.dueDate);
        break;
    default:
        break;
    }
    // Lines totalling 40 and 60 give a subtotal of 100 even if the document total is 110. Without
    // lines, the document total is the only figure to use.
    view.subtotal = view.lines.empty() ? document.total : std::optional<Decimal>(sumOfTotals(view.lines));
    view.total = document.total;
    // The document's own balance: what is still owed, which a save of other fields leaves alone.
    if (RecordKind::isMoney(*kind)) view.balance = document.balance;
    const std::string name = document.salesperson.value_or("");
    // The name decides: without one the view has no salesperson, even if the document carries an
    // id. A name without an id gets an id derived from it.
    if (!name.empty())
        view.salesperson = RecordSalesperson{
            document.salespersonID ? *document.salespersonID : RecordSalesperson::demoID(name), name, ""};
    view.salespersonGiven = true;
    // Present but default charges matter: demoCharges ignores the input's charges when the view
    // has none.
    if (RecordKind::hasCharges(*kind)) view.charges = RecordCharges{};
    return view;
}

}  // namespace tarnel
