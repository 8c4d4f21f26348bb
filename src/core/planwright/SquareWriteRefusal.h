#pragma once

#include "core/common/Json.h"

#include <exception>
#include <memory>
#include <string>

namespace tarnel {

// The Square-sales form of a refused write, made by the refusal mapping: a Square write the
// Planwright turned down, with the operation it echoed and its current row.
class SquareWriteRefusal : public std::exception {
public:
    SquareWriteRefusal(int status, const Json& json);

    int status() const { return status_; }
    const std::string& message() const { return message_; }
    const std::string& code() const { return code_; }
    // The echoed operation and the current row; null when the answer had none.
    const Json* operation() const { return operation_.get(); }
    const Json* current() const { return current_.get(); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int status_;
    std::string message_;
    std::string code_;
    std::shared_ptr<const Json> operation_;
    std::shared_ptr<const Json> current_;
};

}  // namespace tarnel
