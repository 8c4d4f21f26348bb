#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The one error of lead capture: what went wrong, an optional machine code, and the sentence the
// user sees.
class LeadloomCaptureError : public std::exception {
public:
    enum class Kind { batch, settings, signIn, noAccess, limit, unavailable, offline, uncertain, unexpected };

    LeadloomCaptureError(Kind kind, std::string message, std::optional<std::string> code = std::nullopt)
        : kind_(kind), code_(std::move(code)), message_(std::move(message))
    {
    }

    Kind kind() const { return kind_; }
    const std::optional<std::string>& code() const { return code_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    friend bool operator==(const LeadloomCaptureError& a, const LeadloomCaptureError& b)
    {
        return a.kind_ == b.kind_ && a.code_ == b.code_ && a.message_ == b.message_;
    }

private:
    Kind kind_;
    std::optional<std::string> code_;
    std::string message_;
};

// Lead capture needs the Brimmoral sign-in to exchange its token.
struct LeadloomNeedsBrimmoralSignIn {
    static constexpr std::string_view message =
        "Sign in to Brimmoral in Settings → Brimmoral account to send to Leadloom. Your pictures are kept here.";
};

}  // namespace tarnel
