// Any pasted text is matched without a crash or a hang, and every line of the result is one the
// review can show: a whole quantity of at least 1, at most six candidates, a status with its
// candidates, a row of the text, ignored rows in row order.
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool holds)
{
    if (!holds) std::abort();
}

void check(const std::string& text, const tarnel::CabinetListMatch& match)
{
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r') + 1);
    for (const tarnel::CabinetListLine& line : match.lines) {
        require(line.quantity >= tarnel::Decimal(1));
        require(line.quantity.roundedHalfEven(0) == line.quantity);
        require(line.candidates.size() <= static_cast<std::size_t>(tarnel::CabinetList::choiceLimit));
        require(line.row >= 1 && line.row <= lines);
        if (line.status == tarnel::CabinetListStatus::exact || line.status == tarnel::CabinetListStatus::likely) {
            require(!line.candidates.empty());
        }
    }
    require(std::is_sorted(match.ignored.begin(), match.ignored.end(),
                           [](const auto& a, const auto& b) { return a.row < b.row; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Indexed once, as the application does per catalog: indexing it per input was most of a run.
    static const std::shared_ptr<const tarnel::cabinetlist::Catalog> catalog = tarnel::CabinetList::index(
        std::make_shared<const std::vector<tarnel::InventoryItem>>(tarnel::testing::generatedCabinetCatalog(2)));
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, tarnel::CabinetList::match(text, *catalog, {"B30_SW"}, std::nullopt));
    check(text, tarnel::CabinetList::match(text, std::vector<tarnel::InventoryItem>{}, {}, "SW"));

    // The review's edits work on any pasted row.
    tarnel::CabinetListReview review(text, catalog, {}, std::nullopt);
    if (!review.rows().empty()) {
        review.join(0);
        review.split(0, {"B30", "W3030 x2"});
        check(review.text(), review.match());
        require(review.rows().size() == review.match().lines.size());
    }
    return 0;
}
