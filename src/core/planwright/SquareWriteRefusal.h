#pragma once

#include "core/common/Error.h"
#include "core/common/Json.h"

#include <memory>
#include <string>

namespace tarnel {

// The Square-sales form of a refused write, made by the refusal mapping: a Square write the
// Planwright turned down, with the operation it echoed and its current row.
class SquareWriteRefusal : public Error {
public:
    SquareWriteRefusal(int status, const Json& json);

    int status() const { return status_; }
    const std::string& message() const { return sentence(); }
    const std::string& code() const { return code_; }
    // The echoed operation and the current row; null when the answer had none.
    const Json* operation() const { return operation_.get(); }
    const Json* current() const { return current_.get(); }

private:
    int status_;
    std::string code_;
    std::shared_ptr<const Json> operation_;
    std::shared_ptr<const Json> current_;
};

}  // namespace tarnel
