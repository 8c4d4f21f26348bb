/*
 * Checks the choice of a row by its id and by steps from the selected one, with null standing for
 * no row.
 */
#include "core/common/ListSelection.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

struct ListRow {
    std::string id;
};

const std::vector<ListRow> listRows{{"a"}, {"b"}, {"c"}};

TEST(ListSelection, MovesFromTheSelectedRowAndHoldsAtTheEnds)
{
    struct Case {
        std::optional<std::string> selected;
        int offset;
        std::string expected;
    };
    // No selection, or an id that is gone, counts as the first row: "gone" by 2 gives c. Steps
    // past either end stop there, so b by 5 also gives c.
    const Case cases[] = {
        {"a", 1, "b"}, {"b", -1, "a"},         {"c", 1, "c"},     {"a", -1, "a"},
        {"b", 5, "c"}, {std::nullopt, 1, "b"}, {"gone", -1, "a"}, {"gone", 2, "c"},
    };
    for (const Case& each : cases) {
        const ListRow* moved = ListSelection::moved(listRows, each.selected, each.offset);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->id, each.expected) << each.selected.value_or("none") << " by " << each.offset;
    }
}

TEST(ListSelection, AnEmptyListOrAMissingIDGivesNoRow)
{
    EXPECT_EQ(ListSelection::moved(std::vector<ListRow>{}, std::optional<std::string>("a"), 1), nullptr);
    EXPECT_EQ(ListSelection::withID(listRows, "z"), nullptr);
    // Compares addresses: the result points into the caller's list and is no copy.
    EXPECT_EQ(ListSelection::withID(listRows, "c"), &listRows[2]);
}

}  // namespace
}  // namespace tarnel
