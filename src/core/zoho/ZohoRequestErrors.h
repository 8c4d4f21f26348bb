#pragma once

#include <exception>
#include <string>

namespace tarnel {

// A read refused because the client is paused after a rate limit; nothing was sent.
class ZohoRequestsPaused : public std::exception {
public:
    static constexpr const char* text =
        "Zoho has limited requests. Wait a minute before refreshing. A daily limit requires waiting for Zoho's "
        "quota to reset.";
    const char* what() const noexcept override { return text; }
    bool operator==(const ZohoRequestsPaused&) const { return true; }
};

// A read that met Zoho's rate limit; the client is paused from now on.
class ZohoRequestsLimited : public std::exception {
public:
    explicit ZohoRequestsLimited(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    bool operator==(const ZohoRequestsLimited& other) const { return message_ == other.message_; }

private:
    std::string message_;
};

}  // namespace tarnel
