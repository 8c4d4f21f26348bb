// The answers of Square review actions and review pages: any answer is read or refused, never a
// crash; an item answer is always about the item that was asked for.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/square/SquareJSON.h"
#include "core/square/SquareReviewAnswer.h"
#include "core/square/SquareText.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    const auto json = parseJson(fuzz::text(data, size));
    if (!json || !json->is_object()) return 0;
    const std::string id = "0a1b2c3d-0000-4000-8000-00000000abcd";
    for (const SquareReviewAction action : allSquareReviewActions) {
        const auto answer = SquareReviewAnswer::fromJson(*json, action, id);
        if (answer && answer->item()) fuzz::require(answer->item()->id == id, "an item answer is the asked item's");
    }
    if (const auto found = json->find("items"); found != json->end() && found->is_array()) {
        for (const Json& element : *found) {
            const auto item = SquareReviewItem::fromJson(&element);
            if (!item) continue;
            fuzz::require(SquareJSON::isItemID(item->id), "a read item has an item id");
            (void)SquareText::subject(*item);
        }
    }
    return 0;
}
