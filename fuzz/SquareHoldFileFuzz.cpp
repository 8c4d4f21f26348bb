// The Square hold file: any organization's part is read or refused as a whole, never a crash or
// a stray exception, and every entry of a part that reads keeps the validity rule.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/square/SquareHoldStore.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    const auto json = parseJson(fuzz::text(data, size));
    if (!json || !json->is_object()) return 0;
    for (const auto& [organization, value] : json->items()) {
        const auto read = SquareHoldStore::entry(&value);
        if (!read) continue;
        for (const SquareHoldStore::Entry& entry : read->holds) fuzz::require(entry.isValid(), "a read entry is valid");
    }
    return 0;
}
