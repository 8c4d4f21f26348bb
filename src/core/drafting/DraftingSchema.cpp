/*
 * Builds the JSON schema that a drafted answer has to fit. The helpers return small schema
 * fragments, and schema() nests them from the inside out: the line, suggestion, customer, pricing
 * and question objects first, then the outer object that holds them. All objects pass through
 * strictObject, so no key may be left out of an answer; "nothing to say" is expressed by null,
 * false, an empty text or an empty list instead.
 */
#include "core/drafting/DraftingRequest.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tarnel::drafting {

namespace {

Json typed(const char* type) { return Json{{"type", type}}; }

// The key stays required and its value may be null: nullableOf("number") gives {"type": ["number",
// "null"]}.
Json nullableOf(const char* type) { return Json{{"type", Json::array({type, "null"})}}; }

Json textChoice(std::initializer_list<std::string_view> values)
{
    Json list = Json::array();
    for (auto value : values) {
        list.push_back(std::string(value));
    }
    return Json{{"type", "string"}, {"enum", std::move(list)}};
}

// The null needs a branch of its own, because textChoice fixes the type to string and lists the
// allowed texts; null would fail both.
Json nullableChoice(std::initializer_list<std::string_view> values)
{
    return Json{{"anyOf", Json::array({textChoice(values), typed("null")})}};
}

Json arrayOf(Json items) { return Json{{"type", "array"}, {"items", std::move(items)}}; }

// A strict object: every property required, in the given order, and nothing else allowed.
Json strictObject(std::vector<std::pair<const char*, Json>> properties)
{
    // Both containers are filled in the same loop, so the list of required keys can't drift from
    // the properties. The name is read before the value is moved out of the pair.
    Json required = Json::array();
    Json members = Json::object();
    for (auto& property : properties) {
        required.push_back(property.first);
        members[property.first] = std::move(property.second);
    }
    return Json{{"type", "object"},
                {"additionalProperties", false},
                {"required", std::move(required)},
                {"properties", std::move(members)}};
}

// The choices come from followUps, the same list groundFollowUps() checks against, so an action
// added there is offered to the AI and let through afterwards without a second edit.
Json followUpChoice()
{
    Json list = Json::array();
    for (auto value : followUps) {
        list.push_back(std::string(value));
    }
    return Json{{"type", "string"}, {"enum", std::move(list)}};
}

}  // namespace

// The schema sets no ranges and no list lengths. Those limits are applied once the answer is in:
// groundFollowUps(), for one, takes at most 4 entries of "then", and groundQuestions() looks at
// the first 3 questions.
Json schema()
{
    Json line = strictObject({{"action", textChoice({"add", "set"})},
                              {"sku", typed("string")},
                              {"quantity", typed("integer")},
                              {"price", nullableOf("number")},
                              {"usualPrice", typed("boolean")},
                              {"reason", typed("string")},
                              {"source", textChoice({"said", "assumed"})},
                              {"area", typed("string")}});
    Json suggestion =
        strictObject({{"sku", typed("string")}, {"quantity", typed("integer")}, {"reason", typed("string")}});
    Json customer = strictObject({{"name", nullableOf("string")},
                                  {"phone", nullableOf("string")},
                                  {"project", nullableOf("string")},
                                  {"zohoCustomer", nullableOf("string")},
                                  {"dropZohoCustomer", typed("boolean")},
                                  {"clearDetails", arrayOf(textChoice({"name", "phone", "project"}))}});
    Json pricing = strictObject({{"discountPercent", nullableOf("number")},
                                 {"discountAmount", nullableOf("number")},
                                 {"removeDiscount", typed("boolean")},
                                 {"tax", nullableChoice({"none", "exempt", "default"})},
                                 {"taxPercent", nullableOf("number")},
                                 {"delivery", nullableOf("number")},
                                 {"assembly", nullableOf("number")}});
    Json question = strictObject({{"question", typed("string")}, {"options", arrayOf(typed("string"))}});
    return strictObject({{"lines", arrayOf(std::move(line))},
                         {"startOver", typed("boolean")},
                         {"keepQuote", typed("boolean")},
                         {"customer", std::move(customer)},
                         {"assembly", nullableChoice({"assembled", "unassembled"})},
                         {"pricing", std::move(pricing)},
                         {"suggestions", arrayOf(std::move(suggestion))},
                         {"assumptions", arrayOf(typed("string"))},
                         {"questions", arrayOf(std::move(question))},
                         {"then", arrayOf(followUpChoice())},
                         {"dropThen", arrayOf(followUpChoice())},
                         {"dropPricing", arrayOf(textChoice({"discount", "tax", "delivery", "assemblyFee"}))},
                         {"dropAssembly", typed("boolean")},
                         {"commands", arrayOf(typed("string"))},
                         {"message", nullableOf("string")}});
}

}  // namespace tarnel::drafting
