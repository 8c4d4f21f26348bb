/*
 * Turns a refused Square write's JSON into an error holding its sentence, code, echoed operation
 * and current row.
 */
#include "core/planwright/SquareWriteRefusal.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string codeOf(const Json& json) { return JSONValue::trimmedText(json, "code").value_or(""); }

std::string refusalSentence(const Json& json)
{
    auto message = JSONValue::trimmedText(json, "error").value_or("");
    // The server's own sentence wins; the code picks a fallback only when that is missing or
    // empty.
    if (!message.empty()) return message;
    return codeOf(json) == SquareRefusalCodes::expectedMismatch
               ? "This changed since Tarnel last read it, so nothing was done."
               : "The Planwright refused this, so nothing was done.";
}

}  // namespace

bool SquareRefusalCodes::isRefusal(std::string_view code) { return code == expectedMismatch || code == operationKeyReused; }

std::optional<SquareWriteRefusal::Current> SquareWriteRefusal::current(const Json* value)
{
    if (value == nullptr) return std::nullopt;
    // An empty Current says the row is gone, while nullopt says the answer told nothing usable
    // about it; callers must keep the two apart.
    if (value->is_null()) return Current{};
    // The row is copied, so it outlives the answer, and copies of the error share it.
    if (value->is_object()) return Current{std::make_shared<const Json>(*value)};
    return std::nullopt;
}

SquareWriteRefusal::SquareWriteRefusal(int status, const Json& json)
    : Error(ErrorKind::refused, refusalSentence(json)), status_(status), code_(codeOf(json)),
      operation_(SquareOperationEcho::of(json)), current_(current(JSONValue::member(json, "current")))
{
}

}  // namespace tarnel
