#include "core/documents/DocumentRecord.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

using namespace stored;

namespace {

template <class Record>
std::optional<std::vector<Record>> optionalRecords(const Json& json, std::string_view key)
{
    const Json* value = optional(json, key);
    if (value == nullptr) return std::nullopt;
    return records<Record>(*value, decoded<Record>);
}

}  // namespace

void to_json(Json& json, const DocumentRecord& record)
{
    json = Json{{"id", record.id},
                {"kind", rawValue(record.kind)},
                {"number", record.number},
                {"customer", record.customer},
                {"reference", record.reference},
                {"status", record.status},
                {"date", record.date},
                {"dueDate", record.dueDate},
                {"expiryDate", record.expiryDate},
                {"currency", record.currency},
                {"salesOrderNumber", record.salesOrderNumber},
                {"shipmentDate", record.shipmentDate},
                {"trackingNumber", record.trackingNumber},
                {"carrier", record.carrier},
                {"deliveryMethod", record.deliveryMethod},
                {"shipmentStatus", record.shipmentStatus},
                {"project", record.project},
                {"notes", record.notes},
                {"terms", record.terms},
                {"lines", record.lines},
                {"fetchedAt", dateJson(record.fetchedAt)},
                {"isDetail", record.isDetail}};
    putOptional(json, "customerID", record.customerID);
    putOptional(json, "total", record.total);
    putOptional(json, "balance", record.balance);
    putOptional(json, "quantity", record.quantity);
    putOptional(json, "paymentMode", record.paymentMode);
    if (record.applications) json["applications"] = *record.applications;
    if (record.receipts) json["receipts"] = *record.receipts;
    if (record.invoiceNumbers) json["invoiceNumbers"] = *record.invoiceNumbers;
    putOptional(json, "salesperson", record.salesperson);
    putOptional(json, "salespersonID", record.salespersonID);
}

void from_json(const Json& json, DocumentRecord& record)
{
    DocumentRecord read;
    read.id = text(json, "id");
    read.kind = enumeration<DocumentKind>(required(json, "kind"), documentKindFromRaw);
    read.number = text(json, "number");
    read.customer = text(json, "customer");
    read.customerID = optionalText(json, "customerID");
    read.reference = text(json, "reference");
    read.status = text(json, "status");
    read.date = text(json, "date");
    read.dueDate = text(json, "dueDate");
    read.expiryDate = text(json, "expiryDate");
    read.currency = text(json, "currency");
    read.total = optionalDecimal(json, "total");
    read.balance = optionalDecimal(json, "balance");
    read.quantity = optionalDecimal(json, "quantity");
    read.salesOrderNumber = text(json, "salesOrderNumber");
    read.shipmentDate = text(json, "shipmentDate");
    read.trackingNumber = text(json, "trackingNumber");
    read.carrier = text(json, "carrier");
    read.deliveryMethod = text(json, "deliveryMethod");
    read.shipmentStatus = text(json, "shipmentStatus");
    read.project = text(json, "project");
    read.notes = text(json, "notes");
    read.terms = text(json, "terms");
    read.lines = records<DocumentLine>(required(json, "lines"), decoded<DocumentLine>);
    read.paymentMode = optionalText(json, "paymentMode");
    read.applications = optionalRecords<DocumentApplication>(json, "applications");
    read.receipts = optionalRecords<DocumentReceipt>(json, "receipts");
    if (const Json* numbers = optional(json, "invoiceNumbers")) read.invoiceNumbers = texts(*numbers);
    read.salesperson = optionalText(json, "salesperson");
    read.salespersonID = optionalText(json, "salespersonID");
    read.fetchedAt = date(json, "fetchedAt");
    read.isDetail = boolean(json, "isDetail");
    record = std::move(read);
}

}  // namespace tarnel
