#pragma once

#include <exception>
#include <string>

namespace tarnel {

// A failure of an assistant, or of reading its answer, with one sentence for the user.
class AssistantFailure : public std::exception {
public:
    explicit AssistantFailure(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    friend bool operator==(const AssistantFailure& a, const AssistantFailure& b) { return a.message_ == b.message_; }

private:
    std::string message_;
};

}  // namespace tarnel
