#pragma once

#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/planwright/SquareOperationEcho.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The Square write refusals the client knows by code, and the pause for maintenance.
namespace SquareRefusalCodes {
inline constexpr std::string_view expectedMismatch = "expected_mismatch";
inline constexpr std::string_view operationKeyReused = "operation_key_reused";
inline constexpr std::string_view draining = "operations_draining";
inline constexpr std::string_view drainingMessage =
    "Square claims and review actions are paused on the Planwright for maintenance, so nothing was done. Try "
    "again once they are back.";
// A code that always makes a refused Square answer a SquareWriteRefusal.
bool isRefusal(std::string_view code);
}  // namespace SquareRefusalCodes

// The Square-sales form of a refused write, made by the refusal mapping: a Square write the
// Planwright turned down, with the operation it echoed and its current row.
class SquareWriteRefusal : public Error {
public:
    // The row as the server has it now: its object, or gone.
    struct Current {
        std::shared_ptr<const Json> row;  // null when the row is gone
        bool gone() const { return row == nullptr; }
    };

    SquareWriteRefusal(int status, const Json& json);

    // A null "current" is gone, an object is the row, anything else (or nothing) is no current.
    static std::optional<Current> current(const Json* value);

    int status() const { return status_; }
    const std::string& message() const { return sentence(); }
    const std::string& code() const { return code_; }
    const std::optional<SquareOperationEcho>& operation() const { return operation_; }
    const std::optional<Current>& current() const { return current_; }

private:
    int status_;
    std::string code_;
    std::optional<SquareOperationEcho> operation_;
    std::optional<Current> current_;
};

}  // namespace tarnel
