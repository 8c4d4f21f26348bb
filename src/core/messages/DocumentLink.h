#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A public link to a copy of a document's PDF that the Planwright server keeps for a while. It goes
// into a message to a customer, so only a document page on the very server signed in to is taken.
struct DocumentLink {
    static constexpr std::string_view path = "/watch/document/";
    static constexpr std::string_view notOffered =
        "The Planwright doesn't make links to PDFs for texts yet, so this text has no link to the PDF. Ask your "
        "administrator to update the planwright, or email it instead.";
    // Longest address taken, in UTF-16 units.
    static constexpr std::size_t urlLimit = 300;

    std::string url;
    std::optional<Date> expiresAt;
    std::string number;
    std::string customerID;

    // The server's answer read against `base`, the server's address; nothing when the address is
    // not an https document page on that server or the customer is missing.
    static std::optional<DocumentLink> fromJson(const Json& json, std::string_view base);

    friend bool operator==(const DocumentLink&, const DocumentLink&) = default;
};

// An internet date-time ("2026-12-17T10:30:00Z", fraction and offset allowed); nothing otherwise.
std::optional<Date> internetDateTime(std::string_view text);

}  // namespace tarnel
