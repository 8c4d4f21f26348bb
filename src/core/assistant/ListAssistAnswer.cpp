/*
 * Runs one exchange with the assistant and turns its JSON answer into readings of review rows.
 * `ask` builds the question, gets a text from the assistant or from `demoAnswer`, and passes it to
 * `read`, which checks each entry against the review and its catalog. Rows that named an unknown
 * SKU and are still waiting are asked once more, and the two sets of readings are merged. Ids such
 * as L3 are positions in `question.rows`, so an answer must be read with the question it was given
 * for. The review is only read here; `apply` is what changes it.
 */
#include "core/assistant/ListAssist.h"

#include "core/assistant/FixedPattern.h"
#include "core/cabinetlist/CabinetList.h"
#include "core/common/Json.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace tarnel {

namespace {

using assistant::fixedPattern;

// Keeps the order and number of the first readings. A second reading replaces a first one only
// when its row was asked again, so extra rows in the second answer are ignored and a retried row
// it leaves out keeps its first reading.
std::vector<ListAssistReading> mergedRetry(const std::vector<ListAssistReading>& first,
                                           const std::vector<ListAssistReading>& second, const std::set<int>& retried)
{
    std::vector<ListAssistReading> merged;
    for (const ListAssistReading& reading : first) {
        const auto again = std::find_if(second.begin(), second.end(),
                                        [&](const ListAssistReading& other) { return other.index == reading.index; });
        merged.push_back(retried.contains(reading.index) && again != second.end() ? *again : reading);
    }
    return merged;
}

// The row number of an answer id "L<n>" (no leading zero), or nothing.
std::optional<std::size_t> answerRowNumber(const std::string& id, std::size_t asked)
{
    static const text::Regex idPattern = fixedPattern("^L[1-9][0-9]*$");
    if (!idPattern.found(id)) return std::nullopt;
    const std::string digits = id.substr(1);
    // Comparing lengths first keeps `stoul` from throwing on a very long number. With 12 rows
    // asked, "L100" has three digits against two and is refused here, while "L15" passes and is
    // refused by the comparison below. The pattern rules out zero, so the caller can subtract 1.
    if (digits.size() > std::to_string(asked).size()) return std::nullopt;
    const std::size_t number = std::stoul(digits);
    if (number > asked) return std::nullopt;
    return number;
}

// A missing, null or non-array value gives an empty list. Elements that aren't strings or are
// blank are dropped, so the size that `read` checks counts usable texts.
std::vector<std::string> splitTexts(const Json* split)
{
    std::vector<std::string> texts;
    if (split == nullptr || !split->is_array()) return texts;
    for (std::size_t i = 0; i < split->size(); ++i) {
        const Json& element = (*split)[i];
        if (!element.is_string()) continue;
        std::string text = ListAssist::oneLine(element.get<std::string>());
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

// More than one means the pasted line already gave several review rows; `read` then takes neither
// a split nor a join for it.
int rowsOfPasted(const CabinetListReview& review, int pastedRow)
{
    return static_cast<int>(std::count_if(review.rows().begin(), review.rows().end(),
                                          [&](const CabinetListReviewRow& row) { return row.line.row == pastedRow; }));
}

// The pointer refers into `object` and is good only while that lives. A key holding JSON null
// gives a pointer to that null, not nullptr, so callers still check the type.
const Json* memberOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A missing key, null and a value of another type all read as empty, so a numeric "sku" counts as
// no SKU.
std::string textOf(const Json* value)
{
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

// Trimming comes first because both patterns are anchored to the ends of the text. Text without a
// fence comes back merely trimmed.
std::string ListAssist::unfenced(std::string_view text)
{
    static const text::Regex opening = fixedPattern("^```(?:json)?\\s*");
    static const text::Regex closing = fixedPattern("\\s*```$");
    return closing.replacingFirst(opening.replacingFirst(text::trimmed(text)));
}

ListAssist::Lookup ListAssist::catalogItem(const CabinetListReview& review, std::string_view sku)
{
    const auto& productLine = review.match().productLine;
    const std::string wanted = text::lowercased(sku);
    std::vector<const InventoryItem*> candidates;
    for (const InventoryItem& item : review.items()) {
        if (!item.isActive()) continue;
        const std::string line = CabinetList::productLine(item.sku);
        // An item whose SKU shows no product line belongs to every line and stays in; `catalog`
        // filters the sent list by the same test.
        if (!line.empty() && productLine && line != *productLine) continue;
        if (text::lowercased(item.sku) == wanted) candidates.push_back(&item);
    }
    // Matches ignoring case are narrowed to the exact spelling. If "B30" and "b30" both exist,
    // "B30" finds one item; if two items are spelled "B30", or neither has the wanted case, the
    // result is `several` rather than `none`, so the SKU isn't reported as missing.
    if (candidates.size() > 1) {
        std::erase_if(candidates, [&](const InventoryItem* item) { return item->sku != sku; });
        if (candidates.size() != 1) return {Named::several, std::nullopt};
    }
    if (candidates.empty()) return {Named::none, std::nullopt};
    return {Named::one, *candidates.front()};
}

std::vector<ListAssistReading> ListAssist::read(const CabinetListReview& review, const ListAssistQuestion& question,
                                                std::string_view text, const std::string& by, bool nextLines)
{
    const auto parsed = parseJson(unfenced(text));
    const Json* lines = parsed && parsed->is_object() ? memberOf(*parsed, "lines") : nullptr;
    if (lines == nullptr || !lines->is_array()) throw AssistantFailure(by + "'s answer couldn't be read. Try again.");

    std::vector<ListAssistReading> readings;
    std::set<int> taken;
    for (std::size_t e = 0; e < lines->size(); ++e) {
        const Json& element = (*lines)[e];
        if (!element.is_object()) continue;
        const auto number = answerRowNumber(text::trimmed(textOf(memberOf(element, "id"))), question.rows.size());
        if (!number) continue;
        const int index = question.rows[*number - 1];
        if (index < 0 || static_cast<std::size_t>(index) >= review.rows().size()) continue;
        // The first usable entry for a row wins. Entries with a bad id were passed over before
        // this, so they don't use up the row.
        if (!taken.insert(index).second) continue;

        ListAssistReading reading;
        reading.index = index;
        reading.reason = oneLine(textOf(memberOf(element, "reason")));
        const CabinetListLine& line = review.rows()[static_cast<std::size_t>(index)].line;
        if (rowsOfPasted(review, line.row) == 1) {
            std::vector<std::string> split = splitTexts(memberOf(element, "split"));
            // One text would split nothing, and more than `limit` is refused. The entry is then
            // read on as a join or a SKU instead of being dropped.
            if (split.size() >= 2 && split.size() <= limit) {
                reading.split = std::move(split);
                readings.push_back(std::move(reading));
                continue;
            }
            const Json* join = memberOf(element, "join");
            const auto sent = question.nextRows.find(index);
            // The retry passes `nextLines` as false because its message shows no next lines, so a
            // join in that answer has nothing to refer to.
            if (nextLines && join != nullptr && join->is_boolean() && join->get<bool>() &&
                sent != question.nextRows.end()) {
                const auto next = sentNext(review, index);
                // The review's next line must still be the one that was sent; otherwise the join
                // would take in a line the assistant never saw.
                if (next && next->row == sent->second) {
                    reading.join = true;
                    readings.push_back(std::move(reading));
                    continue;
                }
            }
        }
        const std::string sku = text::trimmed(textOf(memberOf(element, "sku")));
        if (!sku.empty()) {
            Lookup found = catalogItem(review, sku);
            const auto& productLine = review.match().productLine;
            // The assistant may leave off the product line suffix: with product line "ABC", "B30"
            // is looked up again as "B30_ABC". `unknown` below keeps the SKU as the assistant
            // wrote it.
            if (found.named == Named::none && productLine && sku.find('_') == std::string::npos) {
                found = catalogItem(review, sku + "_" + *productLine);
            }
            if (found.named == Named::one) {
                reading.item = found.item;
            } else if (found.named == Named::none) {
                reading.unknown = sku;
            } else {
                // The note's first letter is lowered to follow "but". Neither `item` nor `unknown`
                // is set, so `ask` doesn't retry this row.
                std::string duplicate(CabinetList::duplicateNote);
                duplicate[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(duplicate[0])));
                reading.reason = "Suggested " + sku + ", but " + duplicate;
            }
        }
        // A null SKU also ends here, with nothing but the reason; `apply` counts such a reading as
        // unsure.
        readings.push_back(std::move(reading));
    }
    return readings;
}

// Writes the same JSON an assistant would, so the demo goes through `read` too. "split" and "join"
// are left out, which `read` takes as neither.
std::string ListAssist::demoAnswer(const CabinetListReview& review, const ListAssistQuestion& question)
{
    Json lines = Json::array();
    for (std::size_t k = 0; k < question.rows.size(); ++k) {
        const int index = question.rows[k];
        Json line = {{"id", "L" + std::to_string(k + 1)}};
        const bool known = index >= 0 && static_cast<std::size_t>(index) < review.rows().size();
        const auto* candidates = known ? &review.rows()[static_cast<std::size_t>(index)].line.candidates : nullptr;
        if (candidates != nullptr && !candidates->empty()) {
            line["sku"] = candidates->front().sku;
            line["reason"] = "Suggested the first item Tarnel's rules found.";
        } else {
            line["sku"] = nullptr;
            line["reason"] = "Only suggests items Tarnel's rules found nearby.";
        }
        lines.push_back(std::move(line));
    }
    return writeJson(Json{{"lines", std::move(lines)}});
}

std::optional<ListAssistAnswer> ListAssist::ask(const CabinetListReview& review, ListAssistant& assistant,
                                                const Waiting& waiting, std::stop_token stop)
{
    auto question = ListAssist::question(review);
    if (!question) return std::nullopt;
    // The name and both requests use this one object, so the retry goes to the same assistant as
    // the first question.
    const std::shared_ptr<ListAssistant> frozen = assistant.frozen();
    const bool demo = DemoListAssistant::is(*frozen);
    const std::string name = frozen->name();

    const std::string text = demo ? demoAnswer(review, *question) : frozen->ask(question->request, stop);
    // Outside the `try` below, so an unreadable first answer reaches the caller as an exception.
    std::vector<ListAssistReading> readings = read(review, *question, text, name, true);

    std::vector<std::string> unknownSKUs;
    std::set<int> retried;
    for (const ListAssistReading& reading : readings) {
        // A row the user has settled meanwhile isn't worth a second request, so it keeps its first
        // reading.
        if (reading.unknown && waiting(reading.index)) {
            unknownSKUs.push_back(*reading.unknown);
            retried.insert(reading.index);
        }
    }
    if (unknownSKUs.empty() || stop.stop_requested()) return ListAssistAnswer{*question, readings, name};

    AssistRequest again = question->request;
    // All asked rows are passed and the filter hides the others, so ids keep their numbers: with
    // rows 3, 8 and 9 and only 9 retried, it is still L3, and `read` maps it back through the same
    // question.
    again.message = message(review, question->rows, false, [&](int index) { return retried.contains(index); }) +
                    "\n\nYour last answer used SKUs that aren't in the catalog: " + text::joined(unknownSKUs, ", ") +
                    ". Answer these lines again using only SKUs from the catalog, or null.";
    std::vector<ListAssistReading> second;
    try {
        const std::string retryText = demo ? demoAnswer(review, *question) : frozen->ask(again, stop);
        second = read(review, *question, retryText, name, false);
    } catch (const std::exception&) {
        // The first answer stands unless the task was cancelled.
        if (stop.stop_requested()) throw;
        return ListAssistAnswer{*question, readings, name};
    }
    return ListAssistAnswer{*question, mergedRetry(readings, second, retried), name};
}

}  // namespace tarnel
