// Reading one Zoho document row or detail into a record.
#include "core/documents/DocumentRecord.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string documentText(const Json& json, std::string_view key)
{
    return text::trimmed(JSONValue::string(json, key).value_or(""));
}

std::optional<std::string> asciiID(const Json& json, std::string_view key)
{
    std::string value = documentText(json, key);
    if (!text::isASCIIDigits(value)) return std::nullopt;
    return value;
}

std::vector<std::string> invoiceNumberList(const Json& json)
{
    std::vector<std::string> numbers;
    const auto joined = JSONValue::string(json, "invoice_numbers");
    if (!joined) return numbers;
    std::size_t start = 0;
    while (start <= joined->size()) {
        const std::size_t comma = std::min(joined->find(',', start), joined->size());
        std::string piece = text::trimmed(std::string_view(*joined).substr(start, comma - start));
        if (!piece.empty()) numbers.push_back(std::move(piece));
        start = comma + 1;
    }
    return numbers;
}

}  // namespace

DocumentRecord DocumentRecord::fromZoho(const Json& json, DocumentKind kind, Date fetchedAt, bool isDetail)
{
    const DocumentKindInfo& kindInfo = info(kind);
    const auto id = JSONValue::string(json, kindInfo.idKey);
    if (!id || !text::isNumberText(*id)) {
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
    if (record.status.empty()) record.status = documentText(json, "status");
    record.date = documentText(json, "date");
    record.dueDate = documentText(json, "due_date");
    record.expiryDate = documentText(json, "expiry_date");
    record.currency = documentText(json, "currency_code");
    if (kindInfo.hasAmounts) {
        record.total = JSONValue::number(json, kind == DocumentKind::paymentsReceived ? "amount" : "total");
    }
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
    if (const Json* shipment = JSONValue::member(json, "shipment_order");
        kind == DocumentKind::packages && shipment && shipment->is_object()) {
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
    if (const Json* items = JSONValue::objectList(json, "line_items")) {
        for (std::size_t index = 0; index < items->size(); ++index) {
            record.lines.push_back(DocumentLine::fromZoho((*items)[index], index, kind));
        }
    }
    if (kind == DocumentKind::paymentsReceived) {
        record.paymentMode = documentText(json, "payment_mode");
        auto& applications = record.applications.emplace();
        if (const Json* invoices = JSONValue::objectList(json, "invoices")) {
            for (std::size_t index = 0; index < invoices->size(); ++index) {
                applications.push_back(DocumentApplication::fromZoho((*invoices)[index], index));
            }
        }
        record.invoiceNumbers = invoiceNumberList(json);
    }
    if (kind == DocumentKind::salesReturns) {
        auto& receipts = record.receipts.emplace();
        const Json* found = JSONValue::member(json, "salesreturnreceives")
                                ? JSONValue::objectList(json, "salesreturnreceives")
                                : JSONValue::objectList(json, "receives");
        if (found) {
            for (std::size_t index = 0; index < found->size(); ++index) {
                receipts.push_back(DocumentReceipt::fromZoho((*found)[index], index));
            }
        }
    }
    if (std::string name = documentText(json, "salesperson_name"); !name.empty()) record.salesperson = std::move(name);
    record.salespersonID = asciiID(json, "salesperson_id");
    return record;
}

}  // namespace tarnel
