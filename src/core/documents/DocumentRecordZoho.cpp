// Reading one Zoho document row or detail into a record.
#include "core/documents/DocumentRecord.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <type_traits>

namespace tarnel {

namespace {

// Takes a Json or a JsonMembers, like the other templates here. A key without text gives an empty
// string, which the fallbacks in recordFromZoho test for.
template <class Object>
std::string documentText(const Object& json, std::string_view key)
{
    return JSONValue::trimmedText(json, key).value_or("");
}

// For identifiers a record can do without: a value such as `12a` gives nullopt, where a bad
// identifier of the document itself makes recordFromZoho throw.
template <class Object>
std::optional<std::string> asciiID(const Object& json, std::string_view key)
{
    std::string value = documentText(json, key);
    if (!text::isASCIIDigits(value)) return std::nullopt;
    return value;
}

// Splits a comma-joined text, trimming each piece and dropping blank ones; order and repeats are
// kept. `INV-1, ,INV-2` has 13 characters: the pieces start at 0, 6 and 8, the middle one trims to
// nothing, and the result is `INV-1` and `INV-2`.
template <class Object>
std::vector<std::string> invoiceNumberList(const Object& json)
{
    std::vector<std::string> numbers;
    const auto joined = JSONValue::string(json, "invoice_numbers");
    if (!joined) return numbers;
    std::size_t start = 0;
    // `<=` lets a last pass start right at the end, as after the comma of `A,`; substr allows that
    // position and the empty piece is dropped.
    while (start <= joined->size()) {
        // find returns npos when no comma is left; capping it at the size makes the rest the last
        // piece. Uncapped, `comma + 1` would wrap to 0 and the loop would never end.
        const std::size_t comma = std::min(joined->find(',', start), joined->size());
        std::string piece = text::trimmed(std::string_view(*joined).substr(start, comma - start));
        if (!piece.empty()) numbers.push_back(std::move(piece));
        start = comma + 1;
    }
    return numbers;
}

// Each object of the list under `key`, read with `read(object, index)`. A fast reader's list is
// always empty here: it leaves one with objects to the full reader.
template <class Object, class Read>
void forEachListed(const Object& json, std::string_view key, Read read)
{
    [[maybe_unused]] const auto* list = JSONValue::objectList(json, key);
    // The callbacks take a Json, so the loop is compiled for Json alone; for the other type `list`
    // goes unused, hence the attribute.
    if constexpr (std::is_same_v<Object, Json>) {
        if (list) {
            for (std::size_t index = 0; index < list->size(); ++index) read((*list)[index], index);
        }
    }
}

// The one set of rules behind fromZoho and fromZohoMembers. It checks the identifier first, then
// copies the members, letting `kind` decide which keys the status, amounts, balance and quantity
// come from. A key read here must also be listed in zohoKeys.
template <class Object>
DocumentRecord recordFromZoho(const Object& json, DocumentKind kind, Date fetchedAt, bool isDetail)
{
    const DocumentKindInfo& kindInfo = info(kind);
    const auto id = JSONValue::string(json, kindInfo.idKey);
    if (!id || !text::isASCIIDigits(*id)) {
        throw TarnelError("Zoho returned a " + text::lowercased(kindInfo.singular) +
                          " without a valid ID. The previous search directory was kept.");
    }

    DocumentRecord record;
    record.id = *id;
    record.kind = kind;
    record.fetchedAt = fetchedAt;
    record.isDetail = isDetail;
    record.number = documentText(json, kindInfo.numberKey);
    record.customer = documentText(json, "customer_name");
    record.customerID = asciiID(json, "customer_id");
    record.reference = documentText(json, "reference_number");
    record.status = documentText(json, kind == DocumentKind::salesReturns ? "salesreturn_status" : "status");
    // A sales return whose own status key is empty falls back to the general one; for other kinds
    // this repeats the same lookup and changes nothing.
    if (record.status.empty()) record.status = documentText(json, "status");
    record.date = documentText(json, "date");
    record.dueDate = documentText(json, "due_date");
    record.expiryDate = documentText(json, "expiry_date");
    record.currency = documentText(json, "currency_code");
    // Without `hasAmounts` the total stays unset even if the row carries one.
    if (kindInfo.hasAmounts) {
        record.total = JSONValue::number(json, kind == DocumentKind::paymentsReceived ? "amount" : "total");
    }
    // Kinds outside these two branches get no balance, whatever the row holds.
    if (kind == DocumentKind::retainerInvoices || kind == DocumentKind::invoices || kind == DocumentKind::creditNotes) {
        record.balance = JSONValue::number(json, "balance");
    } else if (kind == DocumentKind::paymentsReceived) {
        record.balance = JSONValue::number(json, "unused_amount");
    }
    record.quantity = JSONValue::number(json, kind == DocumentKind::packages ? "total_quantity" : "quantity");
    record.salesOrderNumber = documentText(json, "salesorder_number");
    record.shipmentDate = documentText(json, "shipment_date");
    record.trackingNumber = documentText(json, "tracking_number");
    record.carrier = documentText(json, "carrier");
    record.deliveryMethod = documentText(json, "delivery_method");
    // For a package the row's own values win and the nested shipment fills only the empty ones;
    // its date key is `shipping_date`, not `shipment_date`. `shipmentStatus` comes from the
    // shipment alone. With no status on the row and `shipped` on the shipment, both fields become
    // `shipped`; with `delivered` on the row, `status` keeps `delivered`.
    if (const auto* shipment = JSONValue::objectMember(json, "shipment_order");
        kind == DocumentKind::packages && shipment) {
        if (record.shipmentDate.empty()) record.shipmentDate = documentText(*shipment, "shipping_date");
        if (record.trackingNumber.empty()) record.trackingNumber = documentText(*shipment, "tracking_number");
        if (record.carrier.empty()) record.carrier = documentText(*shipment, "carrier");
        if (record.deliveryMethod.empty()) record.deliveryMethod = documentText(*shipment, "delivery_method");
        record.shipmentStatus = documentText(*shipment, "status");
        if (record.status.empty()) record.status = record.shipmentStatus;
    }
    record.project = documentText(json, "project_or_estimate_name");
    record.notes = documentText(json, "notes");
    record.terms = documentText(json, "terms");
    forEachListed(json, "line_items", [&](const Json& line, std::size_t index) {
        record.lines.push_back(DocumentLine::fromZoho(line, index, kind));
    });
    if (kind == DocumentKind::paymentsReceived) {
        record.paymentMode = documentText(json, "payment_mode");
        // emplace makes the list exist before any invoice is read, so a payment without invoices
        // has an empty list and other kinds have none. paymentMode and invoiceNumbers are likewise
        // set for every payment, even when blank.
        auto& applications = record.applications.emplace();
        forEachListed(json, "invoices", [&](const Json& invoice, std::size_t index) {
            applications.push_back(DocumentApplication::fromZoho(invoice, index));
        });
        record.invoiceNumbers = invoiceNumberList(json);
    }
    if (kind == DocumentKind::salesReturns) {
        auto& receipts = record.receipts.emplace();
        // The key is chosen by whether the member is there, not by how many receipts it lists.
        const std::string_view key =
            JSONValue::member(json, "salesreturnreceives") ? "salesreturnreceives" : "receives";
        forEachListed(json, key, [&](const Json& receipt, std::size_t index) {
            receipts.push_back(DocumentReceipt::fromZoho(receipt, index));
        });
    }
    // Unlike paymentMode, a blank name leaves the member unset, so to_json writes no key for it.
    if (std::string name = documentText(json, "salesperson_name"); !name.empty()) record.salesperson = std::move(name);
    record.salespersonID = asciiID(json, "salesperson_id");
    return record;
}

}  // namespace

DocumentRecord DocumentRecord::fromZoho(const Json& json, DocumentKind kind, Date fetchedAt, bool isDetail)
{
    return recordFromZoho(json, kind, fetchedAt, isDetail);
}

DocumentRecord DocumentRecord::fromZohoMembers(const JsonMembers& json, DocumentKind kind, Date fetchedAt,
                                               bool isDetail)
{
    return recordFromZoho(json, kind, fetchedAt, isDetail);
}

// Built once, on first use, and shared by all kinds, which is why kind-specific keys such as
// `salesreturn_status` stand beside general ones.
const JsonKeyTable& DocumentRecord::zohoKeys()
{
    // Static because rowKeys stores its address in the `shipment_order` entry, and declared first
    // so that it is built before rowKeys and destroyed after it.
    static const JsonKeyTable shipmentKeys{
        {"shipping_date"}, {"tracking_number"}, {"carrier"}, {"delivery_method"}, {"status"}};
    static const JsonKeyTable rowKeys = [] {
        std::vector<JsonKeyTable::Key> keys{{"customer_name"},
                                            {"customer_id"},
                                            {"reference_number"},
                                            {"salesreturn_status"},
                                            {"status"},
                                            {"date"},
                                            {"due_date"},
                                            {"expiry_date"},
                                            {"currency_code"},
                                            {"amount"},
                                            {"total"},
                                            {"balance"},
                                            {"unused_amount"},
                                            {"total_quantity"},
                                            {"quantity"},
                                            {"salesorder_number"},
                                            {"shipment_date"},
                                            {"tracking_number"},
                                            {"carrier"},
                                            {"delivery_method"},
                                            {"shipment_order", &shipmentKeys},
                                            {"project_or_estimate_name"},
                                            {"notes"},
                                            {"terms"},
                                            {"line_items"},
                                            {"payment_mode"},
                                            {"invoices"},
                                            {"invoice_numbers"},
                                            {"salesreturnreceives"},
                                            {"receives"},
                                            {"salesperson_name"},
                                            {"salesperson_id"}};
        for (const DocumentKind listed : allDocumentKinds) {
            // Identifier and number keys come from each kind's info, so a kind added to
            // allDocumentKinds needs no entry above for them. A key that two kinds share, or that
            // is already in the list, is added once.
            for (const std::string_view key : {info(listed).idKey, info(listed).numberKey}) {
                const bool known = std::any_of(keys.begin(), keys.end(),
                                               [&](const JsonKeyTable::Key& each) { return each.name == key; });
                if (!known) keys.push_back({std::string(key)});
            }
        }
        return JsonKeyTable(std::move(keys));
    }();
    return rowKeys;
}

}  // namespace tarnel
