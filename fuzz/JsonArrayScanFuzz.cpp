// A stored catalog is read in parts: its items array found by a scan of the text, each part parsed
// on its own. Reading in parts must accept exactly what reading the whole text accepts, and give
// the same value.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/common/JsonArrayScan.h"

#include <nlohmann/json.hpp>

#include <string>

using tarnel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = tarnel::fuzz::text(data, size);
    const auto place = tarnel::findTopLevelArray(text, "items");
    if (!place) return 0;
    require(place->open < place->close && text[place->open] == '[' && text[place->close] == ']',
            "the array's brackets are where the scan says");

    std::string rest(text.substr(0, place->open + 1));
    rest += text.substr(place->close);
    auto inParts = tarnel::parseJson(rest);
    tarnel::Json items = tarnel::Json::array();
    for (const std::string_view element : place->elements) {
        require(element.data() > text.data() + place->open && element.data() + element.size() <= text.data() + place->close,
                "every element lies between the brackets");
        const auto parsed = inParts ? tarnel::parseJson("[" + std::string(element) + "]") : std::nullopt;
        if (!parsed || parsed->size() != 1) {
            inParts.reset();
            break;
        }
        items.push_back((*parsed)[0]);
    }
    if (inParts) (*inParts)["items"] = std::move(items);

    const auto whole = tarnel::parseJson(text);
    require(whole.has_value() == inParts.has_value(), "the parts are read exactly when the whole is");
    if (whole) require(*whole == *inParts, "the parts give the value of the whole");
    return 0;
}
