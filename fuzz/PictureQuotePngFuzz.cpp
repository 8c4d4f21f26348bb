// Quote pictures from outside: reading any bytes either gives a quote or refuses with a sentence,
// and a quote embedded into any complete PNG reads back the same, with the density stamped after
// the header.
#include "fuzz/FuzzCheck.h"

#include "core/common/TarnelError.h"
#include "core/pictures/PictureQuote.h"

#include <span>

namespace {

using tarnel::PictureQuote;
using tarnel::fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    PictureQuote quote;
    quote.text = "1. Base 30 / B30";
    quote.sheet.number = "Q-7";
    quote.filledInNumber = "Q-7";
    try {
        quote = PictureQuote::read(input);
    } catch (const tarnel::TarnelError&) {
    }
    (void)PictureQuote::printDensity(input);

    const auto chunks = tarnel::png::chunks(input);
    if (!chunks || chunks->back().type != "IEND") return 0;
    tarnel::PngBytes carried;
    try {
        carried = quote.embedded(input);
    } catch (const tarnel::TarnelError&) {
        return 0;  // too long to carry
    } catch (const std::exception&) {
        return 0;  // text read from outside that is not UTF-8 cannot be written as JSON
    }
    require(PictureQuote::read(carried) == quote, "an embedded quote reads back the same");
    if (chunks->front().type == "IHDR") {
        const tarnel::PngBytes sized = PictureQuote::printSized(carried, 5743);
        require(PictureQuote::printDensity(sized) == 5743U, "a stamped density reads back");
        require(PictureQuote::read(sized) == quote, "stamping the density keeps the quote");
    }
    return 0;
}
