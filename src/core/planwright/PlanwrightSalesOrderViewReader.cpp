// The reader of the Planwright's sales-order answer. It refuses an unreadable answer with the
// Planwright's own "unavailable" error, so it is built with the client rather than with the records.
#include "core/salesorders/SalesOrderView.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarnel {

namespace {

[[noreturn]] void unreadableView() { throw PlanwrightError::unavailable(SalesOrderView::unreadable); }

template <class Value>
Value required(std::optional<Value> value)
{
    if (!value) unreadableView();
    return std::move(*value);
}

bool absentOrNull(const Json* value) { return value == nullptr || value->is_null(); }

// A list of texts (missing or null: empty), each trimmed within 200 units; `keepEmpty` keeps blanks.
std::vector<std::string> textList(const Json* value, bool keepEmpty)
{
    std::vector<std::string> texts;
    if (absentOrNull(value)) return texts;
    if (!value->is_array()) unreadableView();
    for (const Json& element : *value) {
        std::string text = required(SalesOrderJSON::whole(&element, 200));
        if (keepEmpty || !text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

const Json* objectOrNothing(const Json* value)
{
    if (absentOrNull(value)) return nullptr;
    if (!value->is_object()) unreadableView();
    return value;
}

std::vector<SalesOrderCheck> readChecks(const Json& result)
{
    const Json* list = JSONValue::member(result, "checks");
    if (list == nullptr || !list->is_array() || list->size() > SalesOrderView::maxChecks) unreadableView();
    std::vector<SalesOrderCheck> checks;
    checks.reserve(list->size());
    std::set<std::string_view> ids;
    for (const Json& element : *list) {
        checks.push_back(required(SalesOrderCheck::read(element)));
        if (!ids.insert(checks.back().id).second) unreadableView();
    }
    return checks;
}

SalesOrderCustomer readCustomer(const Json& object)
{
    const auto at = [&object](std::string_view key) { return JSONValue::member(object, key); };
    SalesOrderCustomer customer;
    customer.billing = required(SalesOrderAddress::read(at("billing")));
    customer.shipping = required(SalesOrderAddress::read(at("shipping")));
    customer.email = required(SalesOrderJSON::whole(at("email"), 254));
    customer.phone = required(SalesOrderJSON::whole(at("phone"), 100));
    if (const Json* version = at("version"); !absentOrNull(version))
        customer.version = text::nonEmpty(required(SalesOrderJSON::whole(version, 100)));
    customer.name = SalesOrderJSON::text(at("name"), 200);
    return customer;
}

std::optional<SalesOrderQuote> readQuote(const Json& object, std::optional<Decimal> shipping)
{
    const auto total = JSONValue::number(object, "total");
    const std::string currency =
        text::uppercased(SalesOrderJSON::text(JSONValue::member(object, "currency"), 10));
    const bool letters = currency.size() == 3 && std::all_of(currency.begin(), currency.end(), [](char c) {
                             return c >= 'A' && c <= 'Z';
                         });
    if (!total || !letters) return std::nullopt;
    return SalesOrderQuote{*total, currency, shipping, SalesOrderJSON::wholeNumber(JSONValue::member(object, "lines")),
                           SalesOrderJSON::text(JSONValue::member(object, "date"), 20)};
}

std::vector<SalesOrderTax> readTaxes(const Json* value)
{
    std::vector<SalesOrderTax> taxes;
    if (value == nullptr || !value->is_array()) return taxes;
    if (!std::all_of(value->begin(), value->end(), [](const Json& element) { return element.is_object(); }))
        return taxes;
    for (const Json& element : *value) {
        auto id = SalesOrderJSON::identifier(JSONValue::member(element, "id"));
        const auto percentage = JSONValue::number(element, "percentage");
        if (!id || !percentage) continue;
        taxes.push_back({std::move(*id), SalesOrderJSON::text(JSONValue::member(element, "name"), 100), *percentage});
    }
    return taxes;
}

}  // namespace

SalesOrderView SalesOrderView::read(const Json& json)
{
    if (!json.is_object()) unreadableView();
    const auto at = [&json](std::string_view key) { return JSONValue::member(json, key); };
    SalesOrderView view;
    view.estimateID = required(SalesOrderJSON::identifier(at("estimateId")));
    view.organizationID = required(SalesOrderJSON::identifier(at("organizationId")));

    const Json* result = at("result");
    if (result == nullptr || !result->is_object() || result->empty()) unreadableView();
    view.checks = readChecks(*result);

    const Json* choices = objectOrNothing(at("choices"));
    const Json* customer = objectOrNothing(at("customer"));
    const Json* quote = objectOrNothing(at("quote"));
    const Json* salesOrder = objectOrNothing(at("salesOrder"));
    const auto inChoices = [choices](std::string_view key) {
        return choices == nullptr ? nullptr : JSONValue::member(*choices, key);
    };

    view.choices.shippingCharge = required(SalesOrderJSON::amountOrNull(inChoices("shippingCharge")));
    view.choices.taxID = required(SalesOrderJSON::idOrNull(inChoices("taxId")));
    std::optional<Decimal> quoteShipping;
    if (quote != nullptr) quoteShipping = required(SalesOrderJSON::amountOrNull(JSONValue::member(*quote, "shipping")));
    if (customer != nullptr) view.customer = readCustomer(*customer);
    view.deliveryMethods = textList(at("deliveryMethods"), false);
    if (quote != nullptr) view.quote = readQuote(*quote, quoteShipping);

    view.fingerprint = required(SalesOrderJSON::absentOr(JSONValue::member(*result, "fingerprint"), 1000));
    view.choices.deliveryMethod = required(SalesOrderJSON::absentOr(inChoices("deliveryMethod"), 200));
    view.choices.shipmentDate = required(SalesOrderJSON::absentOr(inChoices("shipmentDate"), 10));
    view.acknowledged = textList(at("acknowledged"), true);

    const std::string state = SalesOrderJSON::text(at("state"), 20);
    if (salesOrder != nullptr) {
        view.salesOrderID = SalesOrderJSON::identifier(JSONValue::member(*salesOrder, "id"));
        view.salesOrderNumber = SalesOrderJSON::optionalText(JSONValue::member(*salesOrder, "number"), 100);
    }
    if (state == "submitted" && (!view.salesOrderID || !view.salesOrderNumber)) unreadableView();

    view.estimateNumber = SalesOrderJSON::text(at("estimateNumber"), 100);
    view.customerName = SalesOrderJSON::text(at("customerName"), 200);
    view.state = SalesOrderStates::read(state);
    view.checkedAt = SalesOrderJSON::date(JSONValue::member(*result, "checkedAt"));
    view.taxes = readTaxes(at("taxes"));
    view.submittedAt = SalesOrderJSON::date(at("submittedAt"));
    view.canOverride = SalesOrderJSON::flag(at("canOverride"));
    view.recount();
    return view;
}

}  // namespace tarnel
