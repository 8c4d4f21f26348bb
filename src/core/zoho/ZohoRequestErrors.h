#pragma once

#include "core/common/Error.h"

#include <string>

namespace tarnel {

// A read refused because the client is paused after a rate limit; nothing was sent.
class ZohoRequestsPaused : public Error {
public:
    static constexpr const char* text =
        "Zoho has limited requests. Wait a minute before refreshing. A daily limit requires waiting for Zoho's "
        "quota to reset.";
    ZohoRequestsPaused() : Error(ErrorKind::refused, text) {}
    bool operator==(const ZohoRequestsPaused&) const { return true; }
};

// A read that met Zoho's rate limit; the client is paused from now on.
class ZohoRequestsLimited : public Error {
public:
    explicit ZohoRequestsLimited(std::string message) : Error(ErrorKind::refused, std::move(message)) {}
    const std::string& message() const { return sentence(); }
    bool operator==(const ZohoRequestsLimited& other) const { return sentence() == other.sentence(); }
};

}  // namespace tarnel
