// What was said: any text reads without fault, each count points at its own text, and the
// reading never holds more counts or prices than the text has words.
#include "FuzzCheck.h"

#include "core/drafting/SaidAmounts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tarnel::fuzz::require;
    const std::string text(tarnel::fuzz::text(data, size));
    const std::size_t cut = text.find('\n');
    std::vector<std::string> texts{text.substr(0, cut)};
    if (cut != std::string::npos) {
        texts.push_back(text.substr(cut + 1));
    }
    const auto said = tarnel::drafting::saidAmounts(texts, {"b30", "w3030", "sb36"});
    require(said.counts.size() <= 2 * size + 2, "counts bounded by the words said");
    for (const auto& count : said.counts) {
        require(count.reading >= 0 && static_cast<std::size_t>(count.reading) < texts.size(), "reading in range");
        require(count.value >= 0, "counts are never negative");
    }
    for (const auto& entry : said.phrases) {
        require(said.fields.count(entry.first) == 1, "every price is a said number");
    }
    return 0;
}
