#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A public link to one document's PDF, made by the Planwright for a text to a customer.
struct DocumentLink {
    // The path every accepted address starts with.
    static constexpr std::string_view path = "/watch/document/";
    static constexpr const char* notOffered =
        "The Planwright doesn't make links to PDFs for texts yet, so this text has no link to the PDF. Ask your "
        "administrator to update the planwright, or email it instead.";

    std::string url;
    std::optional<Date> expiresAt;
    std::string number;
    std::string customerID;

    friend bool operator==(const DocumentLink&, const DocumentLink&) = default;

    // The link of the answer; nothing unless it is an https page under "/watch/document/" on the
    // server at `base` (same host and port), at most 300 UTF-16 units, for a named customer.
    static std::optional<DocumentLink> read(const Json& json, std::string_view base);
};

}  // namespace tarnel
