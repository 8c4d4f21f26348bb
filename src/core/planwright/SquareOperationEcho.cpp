/*
 * Reads the operation an answer names, with missing texts as empty.
 */
#include "core/planwright/SquareOperationEcho.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<SquareOperationEcho> SquareOperationEcho::of(const Json& answer)
{
    const Json* operation = JSONValue::objectMember(answer, "operation");
    if (operation == nullptr) return std::nullopt;
    const Json* replayed = JSONValue::member(*operation, "replayed");
    // The type is tested before get<bool>(), which throws on a value that is no boolean; a
    // "replayed" of 1 or "true" therefore reads as false.
    return SquareOperationEcho{JSONValue::trimmedText(*operation, "key").value_or(""),
                               JSONValue::trimmedText(*operation, "state").value_or(""),
                               replayed != nullptr && replayed->is_boolean() && replayed->get<bool>()};
}

}  // namespace tarnel
