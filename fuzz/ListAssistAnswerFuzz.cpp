// Any answer text to the list assist is read without a crash: it fails with the one unreadable
// sentence, or gives readings that are grounded in the question and the catalog: each about an
// asked row, once, with at most one of item, unknown SKU, split and join, an item only from the
// catalog, a split of 2 to 40 texts and a join only where a next line was sent.
#include "core/assistant/ListAssist.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <set>

namespace {

using tarnel::fuzz::require;

tarnel::InventoryItem fuzzItem(const char* sku)
{
    tarnel::InventoryItem item;
    item.id = sku;
    item.sku = sku;
    item.name = "Cabinet";
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tarnel::CabinetListReview review(
        "mystery one\nwall 30 wide\n42 high\nB30 and B36\nzz 9", {fuzzItem("B30"), fuzzItem("B30"), fuzzItem("W3036"),
                                                                  fuzzItem("b36"), fuzzItem("SB36_SW")},
        {}, std::nullopt);
    static const auto question = tarnel::ListAssist::question(review);
    require(question.has_value(), "the fixture has rows to ask");
    const std::string_view answer = tarnel::fuzz::text(data, size);
    for (bool nextLines : {true, false}) {
        std::vector<tarnel::ListAssistReading> readings;
        try {
            readings = tarnel::ListAssist::read(review, *question, answer, "Helper", nextLines);
        } catch (const tarnel::AssistantFailure& failure) {
            require(failure.message() == "Helper's answer couldn't be read. Try again.", "only the unreadable sentence");
            continue;
        }
        std::set<int> seen;
        for (const tarnel::ListAssistReading& reading : readings) {
            require(std::find(question->rows.begin(), question->rows.end(), reading.index) != question->rows.end(),
                    "a reading is about an asked row");
            require(seen.insert(reading.index).second, "one reading per row");
            const int kinds = int(reading.item.has_value()) + int(reading.unknown.has_value()) +
                              int(reading.split.has_value()) + int(reading.join);
            require(kinds <= 1, "at most one kind of reading");
            if (reading.item) {
                require(std::find(review.items().begin(), review.items().end(), *reading.item) != review.items().end(),
                        "an item comes from the catalog");
            }
            if (reading.split) require(reading.split->size() >= 2 && reading.split->size() <= 40, "a split of 2 to 40");
            if (reading.join) require(nextLines && question->nextRows.contains(reading.index), "a join needs its next line");
            require(reading.reason.find('\n') == std::string::npos, "a reason is one line");
        }
    }
    return 0;
}
