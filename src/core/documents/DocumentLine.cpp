#include "core/documents/DocumentLine.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

using namespace stored;

void to_json(Json& json, const DocumentLine& line)
{
    json = Json{{"id", line.id},
                {"name", line.name},
                {"sku", line.sku},
                {"description", line.description},
                {"unit", line.unit}};
    putOptional(json, "quantity", line.quantity);
    putOptional(json, "rate", line.rate);
    putOptional(json, "total", line.total);
    putOptional(json, "itemID", line.itemID);
}

void from_json(const Json& json, DocumentLine& line)
{
    line = DocumentLine{text(json, "id"),
                        text(json, "name"),
                        text(json, "sku"),
                        text(json, "description"),
                        text(json, "unit"),
                        optionalDecimal(json, "quantity"),
                        optionalDecimal(json, "rate"),
                        optionalDecimal(json, "total"),
                        optionalText(json, "itemID")};
}

void to_json(Json& json, const DocumentApplication& application)
{
    json = Json{{"id", application.id}, {"number", application.number}, {"date", application.date}};
    putOptional(json, "amount", application.amount);
    putOptional(json, "total", application.total);
    putOptional(json, "balance", application.balance);
}

void from_json(const Json& json, DocumentApplication& application)
{
    application = DocumentApplication{text(json, "id"),
                                      text(json, "number"),
                                      text(json, "date"),
                                      optionalDecimal(json, "amount"),
                                      optionalDecimal(json, "total"),
                                      optionalDecimal(json, "balance")};
}

void to_json(Json& json, const DocumentReceipt::Line& line)
{
    json = Json{{"id", line.id}, {"name", line.name}, {"sku", line.sku}};
    putOptional(json, "quantity", line.quantity);
}

void from_json(const Json& json, DocumentReceipt::Line& line)
{
    line = DocumentReceipt::Line{text(json, "id"), text(json, "name"), text(json, "sku"),
                                 optionalDecimal(json, "quantity")};
}

void to_json(Json& json, const DocumentReceipt& receipt)
{
    json = Json{{"id", receipt.id},
                {"number", receipt.number},
                {"date", receipt.date},
                {"notes", receipt.notes},
                {"lines", receipt.lines}};
}

void from_json(const Json& json, DocumentReceipt& receipt)
{
    receipt = DocumentReceipt{text(json, "id"), text(json, "number"), text(json, "date"), text(json, "notes"),
                              records<DocumentReceipt::Line>(required(json, "lines"), [](const Json& line) {
                                  return line.get<DocumentReceipt::Line>();
                              })};
}

}  // namespace tarnel
