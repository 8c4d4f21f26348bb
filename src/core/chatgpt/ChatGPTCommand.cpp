#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <algorithm>
#include <initializer_list>

namespace tarnel {

namespace {

bool keysAmong(const Json& object, std::initializer_list<std::string_view> allowed)
{
    for (const auto& [key, _] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return false;
    return true;
}

// A key that holds null is absent to the field readers, yet still breaks the key rules.
const Json* present(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

bool anyNullValue(const Json& object)
{
    return std::any_of(object.begin(), object.end(), [](const Json& value) { return value.is_null(); });
}

// At most 200 units and no control or format characters (line breaks, tabs, zero-width joiners).
bool isSearchText(std::string_view text)
{
    if (text::utf16Length(text) > ChatGPTCommand::maximumSearchLength) return false;
    const auto all = text::scalars(text);
    return std::none_of(all.begin(), all.end(), [](char32_t scalar) {
        const auto type = u_charType(static_cast<UChar32>(scalar));
        return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
    });
}

std::optional<ChatGPTCommand::Show::Step> stepFromRaw(std::string_view raw)
{
    using Step = ChatGPTCommand::Show::Step;
    for (const auto step : {Step::next, Step::previous})
        if (rawValue(step) == raw) return step;
    return std::nullopt;
}

std::optional<ChatGPTCommand> readShow(const Json& object)
{
    using Show = ChatGPTCommand::Show;
    if (!keysAmong(object, {"kind", "mode", "search", "open", "expect", "step", "quote"})) return std::nullopt;
    if (object.size() < 2 || anyNullValue(object)) return std::nullopt;
    Show show;
    if (const auto* mode = present(object, "mode")) {
        const auto raw = ChatGPTCommand::string(mode);
        if (!raw || !(show.mode = searchModeFromRaw(*raw))) return std::nullopt;
    }
    if (const auto* search = present(object, "search")) {
        show.search = ChatGPTCommand::string(search);
        if (!show.search || !isSearchText(*show.search)) return std::nullopt;
    }
    if (const auto* open = present(object, "open"))
        if (!(show.open = ChatGPTCommand::whole(open, ChatGPTCommand::maximumRow))) return std::nullopt;
    if (const auto* step = present(object, "step")) {
        const auto raw = ChatGPTCommand::string(step);
        if (!raw || !(show.step = stepFromRaw(*raw))) return std::nullopt;
    }
    if (const auto* quote = present(object, "quote")) {
        if (!(show.quote = ChatGPTCommand::boolean(quote))) return std::nullopt;
        if (show.open || show.step) return std::nullopt;
        // The quote shows only in the items mode.
        if (*show.quote && show.mode && *show.mode != SearchMode::items) return std::nullopt;
    }
    if (show.open && show.step) return std::nullopt;
    if (const auto* expect = present(object, "expect")) {
        if (!show.open || !(show.expect = ChatGPTCommand::expectation(expect))) return std::nullopt;
    }
    // An open without an expectation names a row of the list the command itself produces.
    if (show.open && !show.expect && !show.mode && !show.search) return std::nullopt;
    return ChatGPTCommand{show};
}

// A position and the expectation that must come with it, both present or both absent.
bool readPosition(const Json& object, const char* key, const char* expectKey, int max, std::optional<int>& position,
                  std::optional<ChatGPTExpect>& expect)
{
    const auto* value = present(object, key);
    const auto* expected = present(object, expectKey);
    if (value == nullptr) return expected == nullptr;
    position = ChatGPTCommand::whole(value, max);
    expect = ChatGPTCommand::expectation(expected);
    return position && expect;
}

std::optional<ChatGPTCommand> readAct(const Json& object)
{
    using Act = ChatGPTCommand::Act;
    if (!keysAmong(object, {"kind", "action", "row", "expect", "line", "expectLine", "quantity"})) return std::nullopt;
    if (anyNullValue(object)) return std::nullopt;
    Act act;
    const auto raw = ChatGPTCommand::string(present(object, "action"));
    const auto action = raw ? chatgptActionFromRaw(*raw) : std::nullopt;
    if (!action) return std::nullopt;
    act.action = *action;
    if (!readPosition(object, "row", "expect", ChatGPTCommand::maximumRow, act.row, act.expect)) return std::nullopt;
    if (!readPosition(object, "line", "expectLine", ChatGPTCommand::maximumLine, act.line, act.expectLine))
        return std::nullopt;
    if (const auto* quantity = present(object, "quantity")) {
        act.quantity = ChatGPTCommand::string(quantity);
        if (!act.quantity || !ChatGPTControl::isQuantity(*act.quantity)) return std::nullopt;
    }
    const bool row = act.row.has_value(), line = act.line.has_value(), quantity = act.quantity.has_value();
    switch (act.action) {
    case ChatGPTAction::add:
        if (line) return std::nullopt;
        break;
    case ChatGPTAction::quantity:
        if (row || !line || !quantity) return std::nullopt;
        break;
    case ChatGPTAction::remove:
        if (row || !line || quantity) return std::nullopt;
        break;
    case ChatGPTAction::customer:
        if (line || quantity) return std::nullopt;
        break;
    }
    return ChatGPTCommand{act};
}

}  // namespace

std::string_view rawValue(ChatGPTCommand::Show::Step step)
{
    return step == ChatGPTCommand::Show::Step::next ? "next" : "previous";
}

std::optional<ChatGPTCommand> ChatGPTCommand::read(const Json* json)
{
    if (json == nullptr || !json->is_object()) return std::nullopt;
    const auto kind = string(present(*json, "kind"));
    if (!kind) return std::nullopt;
    if (*kind == "state") {
        if (json->size() != 1) return std::nullopt;
        return ChatGPTCommand{State{}};
    }
    if (*kind == "show") return readShow(*json);
    if (*kind == "act") return readAct(*json);
    return std::nullopt;
}

}  // namespace tarnel
