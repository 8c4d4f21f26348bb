#pragma once

#include "core/pictures/PngChunks.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel {

// The quote a picture carries, so that the picture can be imported again as a working quote: the
// copy text, the picture-only details and the number the application filled in by itself.
struct PictureQuote {
    // The "iTXt" keyword that marks the payload, and the payload version written and read.
    static constexpr std::string_view keyword = "Brimmoral Quote";
    static constexpr int version = 1;
    // Bounds on what a foreign file can make the reader hold.
    static constexpr std::size_t maxPictureBytes = 64U * 1024U * 1024U;
    static constexpr std::size_t maxPayloadBytes = 4U * 1024U * 1024U;

    std::string text;
    QuoteSheet sheet;
    std::optional<std::string> filledInNumber;  // only while it is the sheet's number

    // Location and price list stay behind; a prospect name that is not the Books customer's takes the
    // customer's place, and a picture-only tax the Books tax's. Without a currency code, the
    // customer's.
    static PictureQuote make(const QuoteDraft& draft, const QuoteSheet& sheet,
                             const std::optional<std::string>& filledInNumber,
                             const std::optional<std::string>& currencyCode = std::nullopt, int precision = 2);

    // The payload: compact UTF-8 JSON with sorted keys, version 1.
    std::string payloadJson() const;
    // The PNG with this quote in an "iTXt" chunk right before "IEND", replacing a quote carried before.
    // Throws TarnelError for data that is not a complete PNG or a quote too long to carry.
    PngBytes embedded(std::span<const std::uint8_t> png) const;
    // The PNG with one "pHYs" chunk right after "IHDR" giving this density in pixels per metre.
    static PngBytes printSized(std::span<const std::uint8_t> png, std::uint32_t pixelsPerMeter);
    // The X density of the first "pHYs" chunk, in pixels per metre, when it is given per metre.
    static std::optional<std::uint32_t> printDensity(std::span<const std::uint8_t> png);

    // The quote a picture carries; throws TarnelError with the sentence to show.
    static PictureQuote read(std::span<const std::uint8_t> png);
    // The same from a file, whose size is checked before it is read; file errors pass on unchanged.
    static PictureQuote read(const std::filesystem::path& file);

    // "Ann Lee · Kitchen · Quote Q-7 · 3 items"; throws what reading the copy text throws.
    std::string summary() const;

    friend bool operator==(const PictureQuote&, const PictureQuote&) = default;
};

}  // namespace tarnel
