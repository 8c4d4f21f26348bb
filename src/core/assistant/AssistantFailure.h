#pragma once

#include "core/common/Error.h"

#include <string>

namespace tarnel {

// A failure of an assistant, or of reading its answer, with one sentence for the user.
class AssistantFailure : public Error {
public:
    explicit AssistantFailure(std::string message) : Error(ErrorKind::failed, std::move(message)) {}
    const std::string& message() const { return sentence(); }
    friend bool operator==(const AssistantFailure& a, const AssistantFailure& b) { return a.sentence() == b.sentence(); }
};

}  // namespace tarnel
