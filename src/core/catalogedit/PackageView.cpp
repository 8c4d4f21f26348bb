/*
 * Builds the package editor's view either from the server's JSON object or from a DocumentRecord,
 * and applies a demo save to it. The server's object states what may be edited, while for a
 * document this is worked out from its status and shipping fields. Both ways produce the same
 * shape: a shipment when there is one to edit, and flags that freeze the package or just its
 * details.
 */
#include "core/catalogedit/PackageView.h"

#include "core/catalogedit/PackageInput.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string packageText(const Json& object, std::string_view key)
{
    return JSONValue::string(object, key).value_or("");
}

// Makes a missing text and an empty one the same, so an optional field of the view never holds "".
std::optional<std::string> presentPackageText(const Json& object, std::string_view key)
{
    auto value = JSONValue::string(object, key);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PackageView> PackageView::fromJson(const Json* value)
{
    if (!value || !value->is_object() || value->empty()) return std::nullopt;
    const Json& object = *value;
    const Json* kind = JSONValue::member(object, "kind");
    // Objects of another kind are refused, even when their other fields could be read.
    if (!kind || !kind->is_string() || kind->get_ref<const std::string&>() != "package") return std::nullopt;
    auto id = JSONValue::string(object, "id");
    if (!id || id->empty()) return std::nullopt;
    const Json* date = JSONValue::member(object, "date");
    if (!date || !date->is_string()) return std::nullopt;
    const Json* shipment = JSONValue::member(object, "shipment");
    // Missing or null means no shipment. Any other value that is no object fails the view, so a
    // shipment that can't be read isn't shown as a package without one.
    if (shipment && !shipment->is_null() && !shipment->is_object()) return std::nullopt;

    PackageView view;
    view.id = std::move(*id);
    view.date = date->get<std::string>();
    if (shipment && shipment->is_object())
        view.shipment = PackageShipmentView{packageText(*shipment, "id"),      packageText(*shipment, "number"),
                                            packageText(*shipment, "date"),    packageText(*shipment, "carrier"),
                                            packageText(*shipment, "trackingNumber"), packageText(*shipment, "notes")};
    // Lines are lenient: unreadable parts become empty texts or an unknown quantity, and the line
    // is kept.
    if (const Json* lines = JSONValue::objectList(object, "lines"))
        for (const Json& line : *lines)
            view.lines.push_back({packageText(line, "lineId"), packageText(line, "sku"), packageText(line, "name"),
                                  JSONValue::number(line, "quantity"), packageText(line, "unit")});
    view.number = packageText(object, "number");
    view.salesOrderID = packageText(object, "salesOrderId");
    view.salesOrderNumber = packageText(object, "salesOrderNumber");
    view.customerName = packageText(object, "customerName");
    view.status = packageText(object, "status");
    view.notes = packageText(object, "notes");
    view.updatedAt = presentPackageText(object, "updatedAt");
    view.version = presentPackageText(object, "version");
    view.blocked = presentPackageText(object, "blocked");
    view.editable = JSONValue::boolean(object, "editable").value_or(false);
    // Without a readable flag, the details are editable just when there is no shipment, so
    // view.shipment has to be set before this step.
    view.detailsEditable = JSONValue::boolean(object, "detailsEditable").value_or(!view.shipment);
    return view;
}

std::optional<PackageView> PackageView::fromDocument(const DocumentRecord& document)
{
    if (document.kind != DocumentKind::packages) return std::nullopt;
    // Lowercased for the comparisons only; the view keeps the document's own spelling.
    const std::string status = text::lowercased(document.status);
    const bool delivered = status == "delivered";
    // A shipment date or tracking number is enough to count as shipped: status "Packed" with a
    // tracking number gets a shipment and frozen details, yet is still shown as "Packed".
    const bool shipped = status == "shipped" || delivered || !document.shipmentDate.empty() ||
                         !document.trackingNumber.empty();
    PackageView view;
    // The document's status wins; only an empty one is filled in from the shipping fields.
    view.status = !document.status.empty() ? document.status : shipped ? "shipped" : "not_shipped";
    // The document has no shipment id, number or notes to give, so these stay empty. The shipment
    // date falls back to the package date, and the carrier is the delivery method unless that is
    // empty.
    if (shipped)
        view.shipment = PackageShipmentView{
            "",
            "",
            document.shipmentDate.empty() ? document.date : document.shipmentDate,
            document.deliveryMethod.empty() ? document.carrier : document.deliveryMethod,
            document.trackingNumber,
            ""};
    view.id = document.id;
    view.number = document.number;
    view.salesOrderNumber = document.salesOrderNumber;
    view.date = document.date;
    view.notes = document.notes;
    view.customerName = document.customer;
    for (const DocumentLine& line : document.lines)
        view.lines.push_back({line.id, line.sku, line.name, line.quantity, line.unit});
    // Delivery closes the whole package, with the reason in blocked. A package that is shipped but
    // not delivered stays editable, with only its date and notes frozen.
    view.editable = !delivered;
    if (delivered) view.blocked = std::string(deliveredRefusal);
    view.detailsEditable = !shipped;
    return view;
}

// Ignores case, so "Delivered" counts too.
bool PackageView::isDelivered() const { return text::lowercased(status) == "delivered"; }

PackageView PackageView::applyingDemo(const PackageInput& input) const
{
    PackageView saved = *this;
    saved.date = input.date;
    saved.notes = input.notes;
    // A demo save changes an existing shipment but neither adds nor removes one; the shipment's id
    // and number stay.
    if (saved.shipment && input.shipment) {
        saved.shipment->date = input.shipment->date;
        saved.shipment->carrier = input.shipment->carrier;
        saved.shipment->trackingNumber = input.shipment->trackingNumber;
        saved.shipment->notes = input.shipment->notes;
    }
    return saved;
}

}  // namespace tarnel
