// The stored preferences, as an older version or another program may have left them: they are
// either refused or read as preferences whose stored form reads back as the same preferences.
#include "fuzz/FuzzRoundTrip.h"

#include "core/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = tarnel::parseJson(tarnel::fuzz::text(data, size));
    if (!json) return 0;
    const auto preferences = tarnel::fuzz::decoded<tarnel::Preferences>(*json);
    if (!preferences) return 0;
    tarnel::fuzz::require(tarnel::fuzz::roundTripped(*preferences) == *preferences,
                          "stored preferences read back as the same preferences");
    (void)preferences->organizationID();
    (void)preferences->quoteCompany();
    return 0;
}
