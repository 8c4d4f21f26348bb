/*
 * Turns the AI's JSON into a DraftAnswer and back. parseAnswer parses the text and hands it to
 * DraftAnswer::read, which insists only on an object with a "lines" array; bad JSON and a missing
 * array end in the same TarnelError. The small readers at the top turn a missing or mistyped
 * member into an absent value or false, so one bad member doesn't cost the rest of the answer.
 * DraftAnswer::json writes the same keys that read looks up, so a key renamed in one must be
 * renamed in the other.
 */
#include "core/drafting/DraftAnswer.h"

#include "core/common/TarnelError.h"
#include "core/drafting/DraftingLimits.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Points into `object`, so the result is good only while that object lives unchanged. A member
// holding JSON null still gives a non-null pointer; the type checks in the callers turn it into an
// absent value.
const Json* answerMember(const Json& object, const char* key)
{
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> answerText(const Json& object, const char* key)
{
    const Json* value = answerMember(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

// A finite JSON number (never a Boolean), long-digit numbers included.
std::optional<double> answerNumber(const Json& object, const char* key)
{
    // Booleans are turned away before the conversion, so true can't become a quantity or price of
    // 1.
    const Json* value = answerMember(object, key);
    if (value == nullptr || value->is_boolean()) {
        return std::nullopt;
    }
    auto number = jsonDouble(*value);
    if (!number) {
        return std::nullopt;
    }
    // Infinity and NaN count as absent, so the numbers in an answer that was read are finite.
    if (!std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Only a JSON true counts: 1, "true" and null read as false, and a missing flag can't be told from
// one set to false.
bool answerFlag(const Json& object, const char* key)
{
    const Json* value = answerMember(object, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

// Elements that aren't strings are skipped, so ["a", 3, "b"] gives two texts and positions may
// shift. An empty array gives an empty list, which differs from the absent value given for a
// missing member.
std::optional<std::vector<std::string>> answerTexts(const Json& object, const char* key)
{
    const Json* value = answerMember(object, key);
    if (value == nullptr || !value->is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < value->size(); ++index) {
        const Json& element = (*value)[index];
        if (element.is_string()) {
            texts.push_back(element.get<std::string>());
        }
    }
    return texts;
}

// Lets the record readers look up members without checking the type first; a non-object element
// becomes a record with everything absent. The result refers to the argument or to the static
// empty object, so don't keep it past the argument's life.
const Json& objectOrEmpty(const Json& value)
{
    static const Json empty = Json::object();
    return value.is_object() ? value : empty;
}

// The values are matched to Line's members by position. Several neighbours share a type, so
// swapping two of them here, or reordering the struct, would still compile and put texts in the
// wrong members.
DraftAnswer::Line readLine(const Json& element)
{
    const Json& object = objectOrEmpty(element);
    return {answerText(object, "action"), answerText(object, "sku"),    answerNumber(object, "quantity"),
            answerNumber(object, "price"), answerFlag(object, "usualPrice"), answerText(object, "reason"),
            answerText(object, "source"), answerText(object, "area")};
}

// Gives one record per array element, in order. Unlike answerTexts it drops nothing: ["x", {"sku":
// "B30"}] gives two suggestions, the first of them blank.
template <typename Record, typename Reader>
std::optional<std::vector<Record>> answerRecords(const Json& object, const char* key, Reader reader)
{
    const Json* value = answerMember(object, key);
    if (value == nullptr || !value->is_array()) {
        return std::nullopt;
    }
    std::vector<Record> records;
    records.reserve(value->size());
    for (std::size_t index = 0; index < value->size(); ++index) {
        records.push_back(reader(objectOrEmpty((*value)[index])));
    }
    return records;
}

Json nullable(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }
Json nullable(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }
// An absent list is written as [], not null, so absent `clearDetails` or `options` read back as an
// empty list.
Json textList(const std::optional<std::vector<std::string>>& value)
{
    return value ? Json(*value) : Json::array();
}

}  // namespace

std::optional<DraftAnswer> DraftAnswer::read(const Json& json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    // The one required member. An empty array is enough, so {"lines": []} is a valid answer, while
    // {"lines": null} is not.
    const Json* lines = answerMember(json, "lines");
    if (lines == nullptr || !lines->is_array()) {
        return std::nullopt;
    }
    DraftAnswer answer;
    answer.lines.reserve(lines->size());
    for (std::size_t index = 0; index < lines->size(); ++index) {
        // Every element yields a line, even a number or null, so the lines keep the count and
        // order of the array.
        answer.lines.push_back(readLine((*lines)[index]));
    }
    answer.startOver = answerFlag(json, "startOver");
    answer.keepQuote = answerFlag(json, "keepQuote");
    // A new DraftAnswer starts with an empty Customer present. Without the reset, an answer with
    // no "customer" object would look as if it had sent an empty one.
    answer.customer.reset();
    if (const Json* customer = answerMember(json, "customer"); customer != nullptr && customer->is_object()) {
        answer.customer = Customer{answerText(*customer, "name"),         answerText(*customer, "phone"),
                                   answerText(*customer, "project"),      answerText(*customer, "zohoCustomer"),
                                   answerFlag(*customer, "dropZohoCustomer"), answerTexts(*customer, "clearDetails")};
    }
    // The assembly choice, a text at the top level; the "assembly" inside "pricing" is read below
    // as a number.
    answer.assembly = answerText(json, "assembly");
    answer.suggestions = answerRecords<Suggestion>(json, "suggestions", [](const Json& object) {
        return Suggestion{answerText(object, "sku"), answerNumber(object, "quantity"), answerText(object, "reason")};
    });
    // Reset for the same reason as the customer: "pricing": null must end as absent, not as an
    // empty Pricing.
    answer.pricing.reset();
    if (const Json* pricing = answerMember(json, "pricing"); pricing != nullptr && pricing->is_object()) {
        answer.pricing = Pricing{answerNumber(*pricing, "discountPercent"), answerNumber(*pricing, "discountAmount"),
                                 answerFlag(*pricing, "removeDiscount"),    answerText(*pricing, "tax"),
                                 answerNumber(*pricing, "taxPercent"),      answerNumber(*pricing, "delivery"),
                                 answerNumber(*pricing, "assembly")};
    }
    answer.assumptions = answerTexts(json, "assumptions");
    answer.questions = answerRecords<Question>(json, "questions", [](const Json& object) {
        return Question{answerText(object, "question"), answerTexts(object, "options")};
    });
    answer.then = answerTexts(json, "then");
    answer.dropThen = answerTexts(json, "dropThen");
    answer.dropPricing = answerTexts(json, "dropPricing");
    answer.dropAssembly = answerFlag(json, "dropAssembly");
    answer.commands = answerTexts(json, "commands");
    answer.message = answerText(json, "message");
    return answer;
}

// Members of two kinds are treated differently when absent: single texts and numbers become null,
// while the customer, pricing and the optional lists are left out. Both forms read back as absent.
Json DraftAnswer::json() const
{
    Json result = Json::object();
    Json lineList = Json::array();
    for (const auto& line : lines) {
        lineList.push_back(Json{{"action", nullable(line.action)},
                                {"sku", nullable(line.sku)},
                                {"quantity", nullable(line.quantity)},
                                {"price", nullable(line.price)},
                                {"usualPrice", line.usualPrice},
                                {"reason", nullable(line.reason)},
                                {"source", nullable(line.source)},
                                {"area", nullable(line.area)}});
    }
    result["lines"] = std::move(lineList);
    result["startOver"] = startOver;
    result["keepQuote"] = keepQuote;
    result["assembly"] = nullable(assembly);
    result["dropAssembly"] = dropAssembly;
    result["message"] = nullable(message);
    if (customer) {
        result["customer"] = Json{{"name", nullable(customer->name)},
                                  {"phone", nullable(customer->phone)},
                                  {"project", nullable(customer->project)},
                                  {"zohoCustomer", nullable(customer->zohoCustomer)},
                                  {"dropZohoCustomer", customer->dropZohoCustomer},
                                  {"clearDetails", textList(customer->clearDetails)}};
    }
    if (pricing) {
        result["pricing"] = Json{{"discountPercent", nullable(pricing->discountPercent)},
                                 {"discountAmount", nullable(pricing->discountAmount)},
                                 {"removeDiscount", pricing->removeDiscount},
                                 {"tax", nullable(pricing->tax)},
                                 {"taxPercent", nullable(pricing->taxPercent)},
                                 {"delivery", nullable(pricing->delivery)},
                                 {"assembly", nullable(pricing->assembly)}};
    }
    if (suggestions) {
        Json list = Json::array();
        for (const auto& suggestion : *suggestions) {
            list.push_back(Json{{"sku", nullable(suggestion.sku)},
                                {"quantity", nullable(suggestion.quantity)},
                                {"reason", nullable(suggestion.reason)}});
        }
        result["suggestions"] = std::move(list);
    }
    if (questions) {
        Json list = Json::array();
        for (const auto& question : *questions) {
            list.push_back(Json{{"question", nullable(question.question)}, {"options", textList(question.options)}});
        }
        result["questions"] = std::move(list);
    }
    // The table holds pointers to the optionals, so one dereference tests for presence and the
    // second reaches the list. A present but empty list is still written, as [], which keeps it
    // distinct from an absent one.
    const std::pair<const char*, const std::optional<std::vector<std::string>>*> lists[] = {
        {"assumptions", &assumptions}, {"then", &then}, {"dropThen", &dropThen},
        {"dropPricing", &dropPricing}, {"commands", &commands}};
    for (const auto& entry : lists) {
        if (*entry.second) {
            result[entry.first] = **entry.second;
        }
    }
    return result;
}

namespace drafting {

DraftAnswer parseAnswer(std::string_view text)
{
    // Either step may fail, and both failures fall through to the throw below.
    if (auto json = parseJson(text)) {
        if (auto answer = DraftAnswer::read(*json)) {
            return std::move(*answer);
        }
    }
    throw TarnelError(unreadable);
}

}  // namespace drafting

}  // namespace tarnel
