#pragma once

#include "core/common/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// One Books quote (a Books estimate) named by its identity and number.
struct BooksQuoteReference {
    std::string id;
    std::string number;  // may be empty

    friend bool operator==(const BooksQuoteReference&, const BooksQuoteReference&) = default;
};

// The Planwright design a quote belongs to. A cloud design also has a Books reference number,
// which carries the link through Books, and a web address.
struct DesignLink {
    static constexpr std::string_view referencePrefix = "PW-";
    static constexpr std::size_t maximumReferenceLength = 50;

    std::string id;
    std::string name;  // empty for a link read back from a reference number
    bool cloud = false;
    std::optional<BooksQuoteReference> planwrightQuote;

    // 1 to 64 ASCII letters, digits, hyphens and underscores.
    static bool isDesignID(std::string_view text);
    // A cloud design link read back from a Books reference number, or nothing.
    static std::optional<DesignLink> fromBooksReference(std::string_view reference);

    std::optional<std::string> booksReference() const;
    std::optional<std::string> planwrightQuoteNote() const;
    std::string title() const;
    // The design's page under `base` (the Planwright server's address by default).
    std::optional<std::string> url(std::optional<std::string_view> base = std::nullopt) const;

    friend bool operator==(const DesignLink&, const DesignLink&) = default;
};

void to_json(Json& json, const BooksQuoteReference& reference);
void from_json(const Json& json, BooksQuoteReference& reference);
void to_json(Json& json, const DesignLink& link);
void from_json(const Json& json, DesignLink& link);

}  // namespace tarnel
