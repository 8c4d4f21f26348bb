#pragma once

#include "core/common/Json.h"
#include "core/planwright/SquareOperationEcho.h"
#include "core/planwright/SquareWriteRefusal.h"
#include "core/square/SquareExpected.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// Operation keys, refusal codes and the write-body members that Square writes share.
namespace tarnel::SquareOperations {

inline constexpr std::string_view draining = SquareRefusalCodes::draining;
inline constexpr std::string_view drainingMessage = SquareRefusalCodes::drainingMessage;
inline constexpr std::string_view undoStarting = "undo_starting";
inline constexpr std::string_view undoStartingMessage =
    "The Planwright just restarted; undo is available again in a few minutes.";

// A new operation key: a random version 4 UUID, lower-cased.
std::string newKey();

// "expected_mismatch" and "operation_key_reused".
inline bool isRefusalCode(std::string_view code) { return SquareRefusalCodes::isRefusal(code); }

// {"operationKey": key} with "expected" when it is present and not empty; {} without fields.
Json body(const std::optional<SquareOperationFields>& fields);
// The answer's "operation" echo; nothing when it has none.
std::optional<SquareOperationEcho> echo(const Json& answer);

// A UUID in its 8-4-4-4-12 form, hexadecimal digits of either case.
bool isKey(std::string_view text);
// The same key, letter case aside.
bool same(std::string_view a, std::string_view b);

// The refusal's code, a PlanwrightError's code (through `streamed`), else empty.
std::string code(const std::exception_ptr& error);
// A declined 503 with the code `draining` / `undoStarting`; `streamed` is not looked into.
bool isDraining(const std::exception_ptr& error);
bool isUndoStarting(const std::exception_ptr& error);

}  // namespace tarnel::SquareOperations
