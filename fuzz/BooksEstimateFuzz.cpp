// Estimates read back from Books: refused with a sentence, or a quote that validates.
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/quote/BooksEstimateImport.h"
#include "core/quote/CreatedEstimate.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Puts one parsed JSON value through two independent readers, so a refusal by the first still lets
// the second run. A reader may refuse only by throwing a type caught around it; any other
// exception leaves the function and ends the run as a failure, just as an abort does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnel;
    const auto json = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    try {
        const auto read = BooksEstimateImport::fromJson(*json);
        if (read.draft().lines.empty() || !read.draft().isValid() || read.currencyCode().empty()) std::abort();
        // The draft has to stay tied to its estimate: the presence test comes first because the id
        // is read through booksQuote.
        if (!read.draft().booksQuote || read.draft().booksQuote->id != read.id()) std::abort();
    } catch (const TarnelError&) {
    } catch (const QuoteDraftValidationError&) {
    }
    try {
        const auto created = CreatedEstimate::fromJson(*json);
        if (created.status != "draft" || created.id.empty()) std::abort();
    } catch (const TarnelError&) {
    }
    return 0;
}
