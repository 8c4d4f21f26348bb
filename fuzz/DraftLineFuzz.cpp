// The streamed line reader: any split of the answer gives the lines of the whole, each a line the
// display can trust (a trimmed SKU, a whole quantity below 1e15).
#include "FuzzCheck.h"

#include "core/drafting/DraftLineReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tarnel::fuzz::require;
    const std::string_view text = tarnel::fuzz::text(data, size);
    tarnel::DraftLineReader whole;
    whole.push(text);
    tarnel::DraftLineReader pieces;
    const std::size_t cut = size == 0 ? 0 : data[0] % size;
    pieces.push(text.substr(0, cut));
    pieces.push(text.substr(cut));
    require(pieces.lines() == whole.lines(), "a split gives the lines of the whole");
    for (const auto& line : whole.lines()) {
        require(!line.sku.empty() && line.sku.front() != ' ' && line.sku.back() != ' ', "trimmed SKU");
        require(line.quantity >= 0 && line.quantity < 1000000000000000, "whole quantity in range");
        require(line.source == "said" || line.source == "assumed", "known source");
    }
    return 0;
}
