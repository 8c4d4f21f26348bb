/*
 * Turns a document record into the JSON kept in the snapshots and back. to_json writes the plain
 * members in one go and then adds the optional ones that hold something; from_json takes them back
 * key by key, filling a fresh record that replaces the caller's at the very end. The two must
 * agree on key names and on each value's form, and storedDocument in DocumentRecordReader.cpp
 * reads the same form, so a member added or renamed here has to change in all three places.
 */
#include "core/documents/DocumentRecord.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Keeps an absent list apart from an empty one: with no value under the key the result is nullopt,
// while `[]` goes on to the element reader. fromZoho gives a payment an `applications` list even
// when it is empty and gives a quote none, and that difference has to survive the snapshot.
template <class Record>
std::optional<std::vector<Record>> optionalRecords(const Json& json, std::string_view key)
{
    const Json* value = stored::optional(json, key);
    if (value == nullptr) return std::nullopt;
    return stored::records<Record>(*value, stored::decoded<Record>);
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
                {"fetchedAt", stored::dateJson(record.fetchedAt)},
                {"isDetail", record.isDetail}};
    // These stay out of the initializer above because an unset member must leave no key behind.
    stored::putOptional(json, "customerID", record.customerID);
    stored::putOptional(json, "total", record.total);
    stored::putOptional(json, "balance", record.balance);
    stored::putOptional(json, "quantity", record.quantity);
    stored::putOptional(json, "paymentMode", record.paymentMode);
    // The test is on the optional, not on the list, so a payment without invoices is written as
    // `"applications": []`.
    if (record.applications) json["applications"] = *record.applications;
    if (record.receipts) json["receipts"] = *record.receipts;
    if (record.invoiceNumbers) json["invoiceNumbers"] = *record.invoiceNumbers;
    stored::putOptional(json, "salesperson", record.salesperson);
    stored::putOptional(json, "salespersonID", record.salespersonID);
}

void from_json(const Json& json, DocumentRecord& record)
{
    // Everything goes into a local first: a helper that throws halfway, say on a missing `terms`,
    // leaves the caller's record untouched, and optional members the JSON lacks end up unset
    // instead of keeping earlier values.
    DocumentRecord read;
    read.id = stored::text(json, "id");
    read.kind = stored::enumeration<DocumentKind>(stored::required(json, "kind"), documentKindFromRaw);
    read.number = stored::text(json, "number");
    read.customer = stored::text(json, "customer");
    read.customerID = stored::optionalText(json, "customerID");
    read.reference = stored::text(json, "reference");
    read.status = stored::text(json, "status");
    read.date = stored::text(json, "date");
    read.dueDate = stored::text(json, "dueDate");
    read.expiryDate = stored::text(json, "expiryDate");
    read.currency = stored::text(json, "currency");
    read.total = stored::optionalDecimal(json, "total");
    read.balance = stored::optionalDecimal(json, "balance");
    read.quantity = stored::optionalDecimal(json, "quantity");
    read.salesOrderNumber = stored::text(json, "salesOrderNumber");
    read.shipmentDate = stored::text(json, "shipmentDate");
    read.trackingNumber = stored::text(json, "trackingNumber");
    read.carrier = stored::text(json, "carrier");
    read.deliveryMethod = stored::text(json, "deliveryMethod");
    read.shipmentStatus = stored::text(json, "shipmentStatus");
    read.project = stored::text(json, "project");
    read.notes = stored::text(json, "notes");
    read.terms = stored::text(json, "terms");
    read.lines = stored::records<DocumentLine>(stored::required(json, "lines"), stored::decoded<DocumentLine>);
    read.paymentMode = stored::optionalText(json, "paymentMode");
    read.applications = optionalRecords<DocumentApplication>(json, "applications");
    read.receipts = optionalRecords<DocumentReceipt>(json, "receipts");
    if (const Json* numbers = stored::optional(json, "invoiceNumbers")) read.invoiceNumbers = stored::texts(*numbers);
    read.salesperson = stored::optionalText(json, "salesperson");
    read.salespersonID = stored::optionalText(json, "salespersonID");
    read.fetchedAt = stored::date(json, "fetchedAt");
    read.isDetail = stored::boolean(json, "isDetail");
    record = std::move(read);
}

}  // namespace tarnel
