// Search links come from any program or page: a link is refused with a sentence or read into a
// collapsed, bounded search text that reads back the same when written as a link again.
#include "fuzz/FuzzCheck.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/shell/TarnelSearchLink.h"

#include <string>

namespace {

std::string percentEncoded(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += digits[byte >> 4];
        result += digits[byte & 0x0F];
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    const std::string url = tarnel::TarnelSearchLink::scheme() + "://" + std::string(tarnel::fuzz::text(data, size));
    try {
        const auto link = tarnel::TarnelSearchLink::read(url);
        require(!link.query.empty(), "a read link has a search text");
        require(tarnel::text::utf16Length(link.query) <= tarnel::TarnelSearchLink::maximumQueryLength,
                "the search text is bounded");
        require(tarnel::TarnelSearchLink::collapsingWhitespace(link.query) == link.query, "the text is collapsed");
        const std::string again = tarnel::TarnelSearchLink::scheme() + "://open?mode=" +
                                  std::string(rawValue(link.mode)) + "&q=" + percentEncoded(link.query);
        if (again.size() <= tarnel::TarnelSearchLink::maximumURLLength)
            require(tarnel::TarnelSearchLink::read(again) == link, "a read link written again reads the same");
    } catch (const tarnel::TarnelError& error) {
        require(error.errorDescription().starts_with("This search link can't be opened: "), "refusals are sentences");
    }
    return 0;
}
