/*
 * Builds a document record straight from JSON text. Each function declares one holder per field,
 * lets forEachMember hand it the object's members in whatever order the text has them, and takes
 * the holders into the result once the walk is over. storedDocument is the way in; it passes
 * storedLine, storedApplication and storedReceipt to `records` for its lists, and storedReceipt
 * does the same with storedReceiptLine. The keys and the choice of Required or Optional have to
 * match what to_json writes and from_json accepts.
 */
#include "core/documents/DocumentRecordReader.h"

namespace tarnel::JsonReader {

namespace {

// Reads one element of a document's `lines`. The texts are Required; the three numbers and
// `itemID` may be missing.
DocumentLine storedLine(od::value value, int depth)
{
    Required<std::string> id, name, sku, description, unit;
    Optional<Decimal> quantity, rate, total;
    Optional<std::string> itemID;
    // The callback answers true for a key it has taken and false for one it does not know. `set`
    // and `read` sit left of a comma operator, so they run first and each branch still returns a
    // bool.
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        if (key == "sku") return sku.set(ownedText(member)), true;
        if (key == "description") return description.set(ownedText(member)), true;
        if (key == "unit") return unit.set(ownedText(member)), true;
        if (key == "quantity") return quantity.read(member, decimal), true;
        if (key == "rate") return rate.read(member, decimal), true;
        if (key == "total") return total.read(member, decimal), true;
        if (key == "itemID") return itemID.read(member, ownedText), true;
        return false;
    });
    // Designated initializers must follow the order in which DocumentLine declares its fields; the
    // comparisons above can stand in any order because no two test the same key.
    return DocumentLine{.id = id.take(),
                        .name = name.take(),
                        .sku = sku.take(),
                        .description = description.take(),
                        .unit = unit.take(),
                        .quantity = quantity.take(),
                        .rate = rate.take(),
                        .total = total.take(),
                        .itemID = itemID.take()};
}

// Reads an element of `applications`, which fromZoho fills from a payment's invoices. The amounts
// are Optional, so one stored without a `balance` still gives an application, with that amount
// unset.
DocumentApplication storedApplication(od::value value, int depth)
{
    Required<std::string> id, number, date;
    Optional<Decimal> amount, total, balance;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "number") return number.set(ownedText(member)), true;
        if (key == "date") return date.set(ownedText(member)), true;
        if (key == "amount") return amount.read(member, decimal), true;
        if (key == "total") return total.read(member, decimal), true;
        if (key == "balance") return balance.read(member, decimal), true;
        return false;
    });
    return DocumentApplication{.id = id.take(),
                               .number = number.take(),
                               .date = date.take(),
                               .amount = amount.take(),
                               .total = total.take(),
                               .balance = balance.take()};
}

// Reads an element of a receipt's own `lines`, a smaller form than a document line: it has no
// unit, rate or total, and `quantity` is the one field that may be missing.
DocumentReceipt::Line storedReceiptLine(od::value value, int depth)
{
    Required<std::string> id, name, sku;
    Optional<Decimal> quantity;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        if (key == "sku") return sku.set(ownedText(member)), true;
        if (key == "quantity") return quantity.read(member, decimal), true;
        return false;
    });
    return DocumentReceipt::Line{.id = id.take(), .name = name.take(), .sku = sku.take(), .quantity = quantity.take()};
}

// A receipt is the one list element here that holds a list of its own. All five fields are
// Required, `lines` included.
DocumentReceipt storedReceipt(od::value value, int depth)
{
    Required<std::string> id, number, date, notes;
    Required<std::vector<DocumentReceipt::Line>> lines;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "number") return number.set(ownedText(member)), true;
        if (key == "date") return date.set(ownedText(member)), true;
        if (key == "notes") return notes.set(ownedText(member)), true;
        // The list sits inside the receipt object, hence one container more than the receipt: for
        // a receipt at depth 4 the lines are read at depth 5.
        if (key == "lines")
            return lines.set(records<DocumentReceipt::Line>(member, depth + 1, storedReceiptLine)), true;
        return false;
    });
    return DocumentReceipt{
        .id = id.take(), .number = number.take(), .date = date.take(), .notes = notes.take(), .lines = lines.take()};
}

}  // namespace

// Reads a whole record in one pass over its members. The Required holders stand for the 22 keys
// from_json insists on, the Optional ones for the ten it may find missing. A new field needs a
// holder, a branch and an initializer here; leaving out the initializer is legal C++ and keeps the
// field at its default.
DocumentRecord storedDocument(od::value value, int depth)
{
    Required<std::string> id, number, customer, reference, status, date, dueDate, expiryDate, currency,
        salesOrderNumber, shipmentDate, trackingNumber, carrier, deliveryMethod, shipmentStatus, project, notes, terms;
    Required<DocumentKind> kind;
    Optional<std::string> customerID, paymentMode, salesperson, salespersonID;
    Optional<Decimal> total, balance, quantity;
    Required<std::vector<DocumentLine>> lines;
    Optional<std::vector<DocumentApplication>> applications;
    Optional<std::vector<DocumentReceipt>> receipts;
    Optional<std::vector<std::string>> invoiceNumbers;
    Required<Date> fetchedAt;
    Required<bool> isDetail;
    // The lists in this object lie one container deeper than the object itself: with the document
    // at depth 2, they are at 3.
    const int inner = depth + 1;
    // The elements of `invoiceNumbers` are plain texts with nothing nested in them, so the depth
    // that `records` passes along is ignored.
    const auto texts = [&](od::value list) {
        return records<std::string>(list, inner, [](od::value element, int) { return ownedText(element); });
    };
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "kind") return kind.set(enumeration<DocumentKind>(member, documentKindFromRaw)), true;
        if (key == "number") return number.set(ownedText(member)), true;
        if (key == "customer") return customer.set(ownedText(member)), true;
        if (key == "customerID") return customerID.read(member, ownedText), true;
        if (key == "reference") return reference.set(ownedText(member)), true;
        if (key == "status") return status.set(ownedText(member)), true;
        if (key == "date") return date.set(ownedText(member)), true;
        if (key == "dueDate") return dueDate.set(ownedText(member)), true;
        if (key == "expiryDate") return expiryDate.set(ownedText(member)), true;
        if (key == "currency") return currency.set(ownedText(member)), true;
        if (key == "total") return total.read(member, decimal), true;
        if (key == "balance") return balance.read(member, decimal), true;
        if (key == "quantity") return quantity.read(member, decimal), true;
        if (key == "salesOrderNumber") return salesOrderNumber.set(ownedText(member)), true;
        if (key == "shipmentDate") return shipmentDate.set(ownedText(member)), true;
        if (key == "trackingNumber") return trackingNumber.set(ownedText(member)), true;
        if (key == "carrier") return carrier.set(ownedText(member)), true;
        if (key == "deliveryMethod") return deliveryMethod.set(ownedText(member)), true;
        if (key == "shipmentStatus") return shipmentStatus.set(ownedText(member)), true;
        if (key == "project") return project.set(ownedText(member)), true;
        if (key == "notes") return notes.set(ownedText(member)), true;
        if (key == "terms") return terms.set(ownedText(member)), true;
        if (key == "lines") return lines.set(records<DocumentLine>(member, inner, storedLine)), true;
        if (key == "paymentMode") return paymentMode.read(member, ownedText), true;
        // `read` calls its reader with the value alone, while `records` also wants a depth and an
        // element reader; the lambda supplies both.
        if (key == "applications") {
            applications.read(
                member, [&](od::value list) { return records<DocumentApplication>(list, inner, storedApplication); });
            return true;
        }
        if (key == "receipts") {
            receipts.read(member, [&](od::value list) { return records<DocumentReceipt>(list, inner, storedReceipt); });
            return true;
        }
        if (key == "invoiceNumbers") return invoiceNumbers.read(member, texts), true;
        if (key == "salesperson") return salesperson.read(member, ownedText), true;
        if (key == "salespersonID") return salespersonID.read(member, ownedText), true;
        // Qualified because the local holder `date`, for the document's own date text, hides the
        // function of that name.
        if (key == "fetchedAt") return fetchedAt.set(JsonReader::date(member)), true;
        if (key == "isDetail") return isDetail.set(boolean(member)), true;
        return false;
    });
    // Taken only after the walk, when it is settled which keys the object had. An Optional that
    // met no key gives an unset member, as in from_json.
    return DocumentRecord{.id = id.take(),
                          .kind = kind.take(),
                          .number = number.take(),
                          .customer = customer.take(),
                          .customerID = customerID.take(),
                          .reference = reference.take(),
                          .status = status.take(),
                          .date = date.take(),
                          .dueDate = dueDate.take(),
                          .expiryDate = expiryDate.take(),
                          .currency = currency.take(),
                          .total = total.take(),
                          .balance = balance.take(),
                          .quantity = quantity.take(),
                          .salesOrderNumber = salesOrderNumber.take(),
                          .shipmentDate = shipmentDate.take(),
                          .trackingNumber = trackingNumber.take(),
                          .carrier = carrier.take(),
                          .deliveryMethod = deliveryMethod.take(),
                          .shipmentStatus = shipmentStatus.take(),
                          .project = project.take(),
                          .notes = notes.take(),
                          .terms = terms.take(),
                          .lines = lines.take(),
                          .paymentMode = paymentMode.take(),
                          .applications = applications.take(),
                          .receipts = receipts.take(),
                          .invoiceNumbers = invoiceNumbers.take(),
                          .salesperson = salesperson.take(),
                          .salespersonID = salespersonID.take(),
                          .fetchedAt = fetchedAt.take(),
                          .isDetail = isDetail.take()};
}

}  // namespace tarnel::JsonReader
