/*
 * Reads sales-order answers into records whose fields stay texts. Identifiers are checked
 * strictly, while the other fields fall back to empty. The two readers fail differently: an entry
 * without a usable identifier yields nothing, so a list can go on without it, whereas a view that
 * lacks either of its identifiers throws.
 */
#include "core/salesorders/SalesOrderRecords.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

bool SalesOrderJSON::flag(const Json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

bool SalesOrderJSON::isIdentifier(std::string_view text) { return text.size() <= 40 && text::isASCIIDigits(text); }

std::optional<std::string> SalesOrderJSON::identifier(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    // The digits are checked after trimming, and the trimmed text is what is returned: " 123 "
    // gives "123".
    std::string text = text::trimmed(value->get<std::string>());
    if (!isIdentifier(text)) return std::nullopt;
    return text;
}

namespace {

// A missing value, an unreadable one and a blank text all give "", so callers can't tell them
// apart.
std::string orderText(const Json& json, std::string_view key)
{
    return text::trimmed(JSONValue::string(json, key).value_or(""));
}

// Elements that can't be read as text are skipped, so the result may be shorter than the array.
// Unlike orderText(), the texts are not trimmed.
std::vector<std::string> orderTexts(const Json& json, std::string_view key)
{
    std::vector<std::string> texts;
    const Json* list = JSONValue::member(json, key);
    if (list == nullptr || !list->is_array()) return texts;
    for (const Json& entry : *list)
        if (auto text = JSONValue::string(&entry)) texts.push_back(std::move(*text));
    return texts;
}

}  // namespace

std::optional<SalesOrderEntry> SalesOrderEntry::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    auto estimateID = SalesOrderJSON::identifier(JSONValue::member(json, "estimateId"));
    if (!estimateID) return std::nullopt;
    // The values are matched to the fields by position, and most share the type std::string, so
    // the order here must follow the struct.
    return SalesOrderEntry{std::move(*estimateID),         orderText(json, "estimateNumber"),
                           orderText(json, "customerName"),  orderText(json, "state"),
                           orderTexts(json, "errors"),       orderTexts(json, "warnings"),
                           orderText(json, "salesOrderNumber"), orderText(json, "updatedAt"),
                           orderText(json, "paidAt")};
}

SalesOrderView SalesOrderView::read(const Json& json)
{
    // Members are looked up only on an object; for any other value both identifiers stay empty and
    // the throw below reports it.
    const auto organizationID = json.is_object() ? SalesOrderJSON::identifier(JSONValue::member(json, "organizationId"))
                                                 : std::nullopt;
    const auto estimateID =
        json.is_object() ? SalesOrderJSON::identifier(JSONValue::member(json, "estimateId")) : std::nullopt;
    if (!organizationID || !estimateID) {
        throw TarnelError("The Planwright returned the quote's checks in a form Tarnel could not read. Try again.");
    }
    // The object is copied once into shared constant storage, so the view outlives the caller's
    // `json` and copies of the view share that one object.
    return {*organizationID, *estimateID, orderText(json, "estimateNumber"), std::make_shared<const Json>(json)};
}

bool SalesOrderView::matchesNumber(std::string_view typed) const
{
    // The quote number was trimmed when it was read, so only the typed text needs it here.
    return text::lowercased(text::trimmed(typed)) == text::lowercased(estimateNumber);
}

}  // namespace tarnel
