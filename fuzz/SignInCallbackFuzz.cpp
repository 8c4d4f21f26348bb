// The sign-in callback comes from whatever opened the application's address: any text is either
// refused with a sentence or gives the code, and a callback made for this attempt gives its code back.
#include "fuzz/FuzzCheck.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/WebAddress.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using tarnel::WebAddress;
using tarnel::fuzz::require;
namespace PlanwrightAPI = tarnel::PlanwrightAPI;

// Passed as the base address when reading a callback and written as its iss value below, so the
// two agree.
constexpr std::string_view base = "https://planwright.example.com";

// Text counts as UTF-8 when decoding it to scalars and encoding them again gives the same bytes.
bool isUTF8(std::string_view text) { return tarnel::text::utf8(tarnel::text::scalars(text)) == text; }

// Turns a refusal into an empty result. Only TarnelError counts as one; another exception passes
// through and stops the fuzzer as a failure.
std::optional<std::string> codeOf(const std::string& callback, const std::string& state)
{
    try {
        return PlanwrightAPI::authorizationCode(callback, state, base);
    } catch (const tarnel::TarnelError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string state = provider.ConsumeRandomLengthString(64);
    const std::string code = provider.ConsumeRandomLengthString(64);
    const std::string callback = provider.ConsumeRemainingBytesAsString();

    (void)codeOf(callback, state);

    // The checks below expect state and code back byte for byte, so empty or malformed ones end
    // the run here, after the raw callback was tried.
    if (state.empty() || code.empty() || !isUTF8(state) || !isUTF8(code)) return 0;
    constexpr std::string_view keep = "-._~";
    // State and code may hold "&", "=" or "%", which would break up the query if written raw.
    // Encoded, "a&b" becomes "a%26b" and stays one value.
    const std::string made = std::string(PlanwrightAPI::callbackScheme) + "://planwright/callback?state=" +
                             WebAddress::percentEncoded(state, keep) +
                             "&iss=" + WebAddress::percentEncoded(base, keep) +
                             "&code=" + WebAddress::percentEncoded(code, keep);
    require(codeOf(made, state) == code, "a callback for this attempt gives its code");
    // The added letter makes the expected state differ from the one in the callback, whatever the
    // fuzzer chose.
    require(!codeOf(made, state + "x"), "a callback for another attempt is refused");

    // The fuzzed code serves here as just another arbitrary text for the third argument.
    const auto address = WebAddress::parse(PlanwrightAPI::authorizationURL(base, state, code));
    require(address.has_value(), "the sign-in address is well formed");
    const auto items = address->queryItems();
    // The items are tested first because the search dereferences them.
    require(items && std::find(items->begin(), items->end(), WebAddress::QueryItem("state", state)) != items->end(),
            "the sign-in address carries the state");
    return 0;
}
