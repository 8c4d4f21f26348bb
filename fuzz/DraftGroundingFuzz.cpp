// An AI answer grounded against what was said: the first line of the input is the words, the rest
// the answer. Whatever either holds, the proposal only names catalog SKUs, keeps every quantity
// within 0 to 999 and grows no larger than the quote and the lines it was given.
#include "FuzzCheck.h"

#include "core/common/TarnelError.h"
#include "core/drafting/DraftGrounding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The id is derived from the SKU, so B30_WS gets B30_WS-id and items with different SKUs never
// share an id.
tarnel::InventoryItem fuzzItem(const char* sku, const char* name)
{
    tarnel::InventoryItem item;
    item.id = std::string(sku) + "-id";
    item.sku = sku;
    item.name = name;
    item.rate = tarnel::Decimal(100);
    return item;
}

// Built on the first call and then shared by every input. It is const, so one input can't change
// what the next is grounded against.
const tarnel::DraftContext& fuzzContext()
{
    static const tarnel::DraftContext context = [] {
        // Two SKUs differ only by a trailing x, so matching by prefix or loosely has a close
        // neighbour to confuse.
        std::vector<tarnel::InventoryItem> items{
            fuzzItem("B30_WS", "30 Base Cabinet"),      fuzzItem("B30_WSx", "30 Base Cabinet Assembled"),
            fuzzItem("W3030_WS", "30x30 Wall Cabinet"), fuzzItem("SB36_WS", "36 Sink Base"),
            fuzzItem("TK8_WS", "Toe kick 8 ft"),        fuzzItem("ROLL-OUT18", "Roll out tray")};
        tarnel::QuoteDraft quote;
        // Two catalog items are on the quote from the start, so an answer can name a SKU already
        // quoted as well as one that isn't.
        quote.lines.push_back(tarnel::QuoteDraftLine::fromItem(items[0], std::nullopt, 2));
        quote.lines.push_back(tarnel::QuoteDraftLine::fromItem(items[4], std::nullopt, 3));
        tarnel::QuoteSheet sheet;
        sheet.phone = "555-0101";
        return tarnel::DraftContext(items, tarnel::DraftQuoteSnapshot{quote, sheet, "USD", false, "", {}});
    }();
    return context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tarnel::fuzz::require;
    const std::string_view input = tarnel::fuzz::text(data, size);
    // Without a newline, find gives npos and the cut becomes the input's size, so all of it is
    // words. The second min is needed because substr throws when its start is past the end: for
    // "ab", cut is 2 and the answer starts at 2, not 3, and is empty.
    const std::size_t cut = std::min(input.find('\n'), input.size());
    const std::string heard(input.substr(0, cut));
    tarnel::DraftAnswer answer;
    try {
        answer = tarnel::drafting::parseAnswer(input.substr(std::min(cut + 1, input.size())));
    } catch (const tarnel::TarnelError&) {
        return 0;
    }
    const auto& context = fuzzContext();
    // The same answer is grounded with the heard words and with none at all, which is a different
    // case from an empty first line: that still passes a list holding one empty text.
    for (const bool spoken : {true, false}) {
        const auto heardTexts = spoken ? std::optional<std::vector<std::string>>({heard}) : std::nullopt;
        const auto proposal = tarnel::drafting::proposal(context, answer, std::nullopt, heardTexts, std::nullopt, false);
        // Grounds the answer again on top of its own first proposal, so the limits below must also
        // hold after a revision and not grow with each round.
        const auto revised = tarnel::drafting::proposal(context, answer, proposal, heardTexts, std::nullopt, false);
        for (const auto* checked : {&proposal, &revised}) {
            require(checked->changes.size() <= context.catalogItems.size(), "no more changes than catalog items");
            require(checked->suggestions.size() <= 4, "at most four suggestions");
            require(checked->questions.size() <= 3, "at most three questions");
            require(checked->then.size() <= 7, "only known follow-ups");
            for (const auto& change : checked->changes) {
                require(!(change.after < tarnel::Decimal()) && !(change.after > tarnel::Decimal(999)),
                        "quantities stay within 0 to 999");
                // The SKU has to equal a catalog SKU exactly; a different case or a stray space
                // counts as unknown.
                const bool known = std::any_of(context.catalogItems.begin(), context.catalogItems.end(),
                                               [&change](const tarnel::InventoryItem& item) { return item.sku == change.sku; });
                require(known, "only catalog SKUs");
            }
        }
    }
    return 0;
}
