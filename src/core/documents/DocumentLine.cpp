/*
 * Writes document lines, payment applications and receipts as JSON and reads them back. The JSON
 * library finds these functions by the argument's type, which is how a receipt's nested lines get
 * converted too. Each pair must agree on its keys, and on which of them may be missing.
 */
#include "core/documents/DocumentLine.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const DocumentLine& line)
{
    // A list of pairs that each begin with a string becomes a JSON object. The assignment replaces
    // whatever json held before, so the optional keys have to be added after it.
    json = Json{{"id", line.id},
                {"name", line.name},
                {"sku", line.sku},
                {"description", line.description},
                {"unit", line.unit}};
    stored::putOptional(json, "quantity", line.quantity);
    stored::putOptional(json, "rate", line.rate);
    stored::putOptional(json, "total", line.total);
    stored::putOptional(json, "itemID", line.itemID);
}

void from_json(const Json& json, DocumentLine& line)
{
    // Values are matched to members by position, so this list must follow the order in
    // DocumentLine; two swapped texts would still compile. The new line is complete before it is
    // assigned, so if a key is missing or has the wrong type, the old value of line stays as it
    // was.
    line = DocumentLine{stored::text(json, "id"),
                        stored::text(json, "name"),
                        stored::text(json, "sku"),
                        stored::text(json, "description"),
                        stored::text(json, "unit"),
                        stored::optionalDecimal(json, "quantity"),
                        stored::optionalDecimal(json, "rate"),
                        stored::optionalDecimal(json, "total"),
                        stored::optionalText(json, "itemID")};
}

void to_json(Json& json, const DocumentApplication& application)
{
    json = Json{{"id", application.id}, {"number", application.number}, {"date", application.date}};
    stored::putOptional(json, "amount", application.amount);
    stored::putOptional(json, "total", application.total);
    stored::putOptional(json, "balance", application.balance);
}

void from_json(const Json& json, DocumentApplication& application)
{
    // Amount, total and balance share one type, so only their order here keeps them apart.
    application = DocumentApplication{stored::text(json, "id"),
                                      stored::text(json, "number"),
                                      stored::text(json, "date"),
                                      stored::optionalDecimal(json, "amount"),
                                      stored::optionalDecimal(json, "total"),
                                      stored::optionalDecimal(json, "balance")};
}

void to_json(Json& json, const DocumentReceipt::Line& line)
{
    json = Json{{"id", line.id}, {"name", line.name}, {"sku", line.sku}};
    stored::putOptional(json, "quantity", line.quantity);
}

void from_json(const Json& json, DocumentReceipt::Line& line)
{
    line = DocumentReceipt::Line{stored::text(json, "id"), stored::text(json, "name"), stored::text(json, "sku"),
                                 stored::optionalDecimal(json, "quantity")};
}

void to_json(Json& json, const DocumentReceipt& receipt)
{
    // The vector becomes an array through the to_json of DocumentReceipt::Line. A receipt without
    // lines still writes an empty array, which matters because reading requires the key.
    json = Json{{"id", receipt.id},
                {"number", receipt.number},
                {"date", receipt.date},
                {"notes", receipt.notes},
                {"lines", receipt.lines}};
}

void from_json(const Json& json, DocumentReceipt& receipt)
{
    receipt = DocumentReceipt{stored::text(json, "id"), stored::text(json, "number"), stored::text(json, "date"), stored::text(json, "notes"),
                              stored::records<DocumentReceipt::Line>(stored::required(json, "lines"), [](const Json& line) {
                                  // The library makes an empty Line and fills it through from_json
                                  // above, so Line must stay default-constructible.
                                  return line.get<DocumentReceipt::Line>();
                              })};
}

}  // namespace tarnel
