/*
 * Feeds typed lines to the two readers, readSKUs for codes and readDescription for words and
 * sizes, over small catalogs built in each test. A reading carries the candidates, a status that
 * says how sure the match is, a note for the user and perhaps a quantity. readSKUs returns a list,
 * which is empty when no code was recognized, while readDescription returns at most one reading.
 * The helpers are checked on their own as well: dimsOf turns text into sizes, which describedFit
 * weighs against a catalog group and piecesFor turns into pieces of trim.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/Readers.h"

#include <gtest/gtest.h>

namespace tarnel::cabinetlist {
namespace {

using testing::CatalogFixture;
using testing::skusOf;
using Texts = std::vector<std::string>;

// EXPECT is used because the fatal ASSERT macros can't stand in a function that returns a value.
// The test therefore runs on after a wrong count, and an empty list gives a default Reading so
// that front() isn't called on it.
Reading only(const std::vector<Reading>& readings)
{
    EXPECT_EQ(readings.size(), 1U);
    return readings.empty() ? Reading{} : readings.front();
}

TEST(CodeReaderTests, CountsAndSizesGluedOn)
{
    // What follows the x depends on the catalog. B30 is complete, so 2 is a count; w30 needs the
    // 12 to become W3012, so no quantity is left.
    const CatalogFixture fixture(std::vector<std::string>{"B30", "W3012"});
    const Reading twoBases = only(readSKUs("b30x2", fixture.context));
    EXPECT_EQ(skusOf(twoBases.candidates), Texts{"B30"});
    EXPECT_EQ(twoBases.quantity, 2);
    EXPECT_EQ(twoBases.status, CabinetListStatus::exact);
    const Reading wall = only(readSKUs("w30x12", fixture.context));
    EXPECT_EQ(skusOf(wall.candidates), Texts{"W3012"});
    EXPECT_FALSE(wall.quantity);
}

TEST(CodeReaderTests, PrefixAndSuffix)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30_SW"});
    const Reading prefixed = only(readSKUs("abc-b30", fixture.context));
    EXPECT_EQ(prefixed.status, CabinetListStatus::likely);
    // The note shows the typed code in capitals and names the core without its line, although the
    // candidate is B30_SW. One line holds this core, so nothing has to be chosen.
    EXPECT_EQ(prefixed.note, "Read \u201CABC-B30\u201D as B30.");
    const Reading suffixed = only(readSKUs("b30-xyz", fixture.context));
    EXPECT_EQ(suffixed.note, "Read \u201CB30-XYZ\u201D as B30.");
}

TEST(CodeReaderTests, CoreInSeveralLines)
{
    const CatalogFixture open(std::vector<std::string>{"B30_SW", "B30_MW"});
    const Reading choose = only(readSKUs("b30", open.context));
    EXPECT_EQ(choose.status, CabinetListStatus::choose);
    EXPECT_EQ(choose.note, "This item is in several product lines. Pick one, or choose the product line above.");
    // The second argument sets the product line of the list, which settles a core that stands in
    // two lines.
    const CatalogFixture lined(std::vector<std::string>{"B30_SW", "B30_MW"}, "SW");
    const Reading exact = only(readSKUs("b30", lined.context));
    EXPECT_EQ(exact.status, CabinetListStatus::exact);
    EXPECT_EQ(skusOf(exact.candidates), Texts{"B30_SW"});
    // lined tells whether the text itself named the line. Here the line came from the list, so it
    // stays false.
    EXPECT_FALSE(exact.lined);
    // A line typed beside the code wins over the line of the list.
    const Reading named = only(readSKUs("b30 mw", lined.context));
    EXPECT_EQ(skusOf(named.candidates), Texts{"B30_MW"});
    EXPECT_TRUE(named.lined);
}

TEST(CodeReaderTests, DuplicateSKU)
{
    // Even the full SKU can't tell these two items apart, so an exact spelling still ends in a
    // choice.
    const CatalogFixture fixture(std::vector<InventoryItem>{testing::cabinet("B30_SW", "Base", "1"),
                                                            testing::cabinet("B30_SW", "Base", "2")});
    const Reading reading = only(readSKUs("b30_sw", fixture.context));
    EXPECT_EQ(reading.status, CabinetListStatus::choose);
    EXPECT_EQ(reading.note, "More than one catalog item has this SKU. Pick the right one.");
}

TEST(CodeReaderTests, AliasesTailsAndNearestSizes)
{
    const CatalogFixture fixture(std::vector<std::string>{"LS36", "B15", "B30", "B36", "TK96", "B18GC", "BF3", "WF3"});
    const Reading lazySusan = only(readSKUs("lsb36", fixture.context));
    EXPECT_EQ(lazySusan.note, "Read \u201CLSB36\u201D as LS36.");
    EXPECT_EQ(lazySusan.status, CabinetListStatus::likely);
    // The space makes no difference: the words are glued before the alias is tried, and the note
    // shows the glued form.
    EXPECT_EQ(only(readSKUs("lsb 36", fixture.context)).note, "Read \u201CLSB36\u201D as LS36.");
    EXPECT_EQ(only(readSKUs("b15xyz", fixture.context)).note,
              "Read \u201CB15XYZ\u201D as B15. \u201CXYZ\u201D isn't a catalog option.");
    const Reading nearest = only(readSKUs("b33", fixture.context));
    EXPECT_EQ(nearest.status, CabinetListStatus::choose);
    // The sizes next to 33 on either side are offered, 30 below and 36 above; B15 is too far off.
    EXPECT_EQ(skusOf(nearest.candidates), (Texts{"B30", "B36"}));
    EXPECT_EQ(nearest.note, "No 33\" base cabinet for \u201CB33\u201D. Pick the nearest size.");
    EXPECT_EQ(skusOf(only(readSKUs("tk8", fixture.context)).candidates), Texts{"TK96"});
    // The letters may stand before or after the size, and both spellings lead to the one B18 item
    // that has the GC ending.
    EXPECT_EQ(skusOf(only(readSKUs("bwb18", fixture.context)).candidates), Texts{"B18GC"});
    EXPECT_EQ(skusOf(only(readSKUs("b18wb", fixture.context)).candidates), Texts{"B18GC"});
    EXPECT_EQ(skusOf(only(readSKUs("lsb", fixture.context)).candidates), Texts{"LS36"});
    // A bare number or unknown letters give no reading at all, which is different from a reading
    // whose status is unmatched.
    EXPECT_EQ(readCode("123", fixture.context, {}), std::nullopt);
    EXPECT_EQ(readCode("zz", fixture.context, {}), std::nullopt);
}

TEST(CodeReaderTests, HingeHands)
{
    const CatalogFixture fixture(std::vector<std::string>{"B15L", "B15R"});
    const Reading either = only(readSKUs("b15", fixture.context));
    // B15 alone isn't in the catalog. It stops short of the L or R, so both hands are offered
    // until a word such as "left" settles it.
    EXPECT_EQ(either.status, CabinetListStatus::choose);
    EXPECT_EQ(either.note, "\u201CB15\u201D could be any of these.");
    EXPECT_EQ(skusOf(either.candidates), (Texts{"B15L", "B15R"}));
    EXPECT_EQ(skusOf(only(readSKUs("b15 left", fixture.context)).candidates), Texts{"B15L"});
}

TEST(CodeReaderTests, WindowsAndUnreadCodes)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30_SW", "B30_SWx", "W3012"});
    const Reading spaced = only(readSKUs("b30 sw", fixture.context));
    // B30_SWx is in the catalog too, but the assembled twin doesn't count as a second candidate,
    // so the result is exact and has no note.
    EXPECT_EQ(spaced.status, CabinetListStatus::exact);
    EXPECT_FALSE(spaced.note);
    EXPECT_EQ(only(readSKUs("w 3012", fixture.context)).status, CabinetListStatus::exact);
    const Reading xWindow = only(readSKUs("w30 x 12", fixture.context));
    // Dropping the x between the sizes is an interpretation and is told to the user, while a mere
    // space, as in "w 3012", is still exact.
    EXPECT_EQ(xWindow.note, "Read \u201CW30 X 12\u201D as W3012.");
    // A loose x after the line doesn't select the assembled version.
    EXPECT_EQ(skusOf(only(readSKUs("b30 sw x", fixture.context)).candidates), Texts{"B30_SW"});

    // An unknown code gets its own unmatched reading when a known one stands beside it. Alone, as
    // below, it gives an empty list.
    const std::vector<Reading> withUnknown = readSKUs("b30 sw zz99", fixture.context);
    ASSERT_EQ(withUnknown.size(), 2U);
    EXPECT_EQ(withUnknown[1].status, CabinetListStatus::unmatched);
    EXPECT_TRUE(withUnknown[1].note->starts_with("\u201CZZ99\u201D isn't in the catalog.")) << *withUnknown[1].note;
    EXPECT_TRUE(readSKUs("zz99", fixture.context).empty());
    // The same SKU spelled in two ways gives one reading, not two.
    EXPECT_EQ(readSKUs("b30sw b30 sw", fixture.context).size(), 1U);
}

TEST(DescriptionReaderTests, DimsOf)
{
    const std::vector<Dim> walls = dimsOf("12x30 wall");
    ASSERT_EQ(walls.size(), 2U);
    // Numbers without a letter or word beside them have no role, so their order is all that hints
    // at their meaning.
    EXPECT_FALSE(walls[0].role);
    const std::vector<Dim> marked = dimsOf("30w x 42h");
    ASSERT_EQ(marked.size(), 2U);
    EXPECT_EQ(marked[0].role, Role::width);
    EXPECT_EQ(marked[1].role, Role::height);
    EXPECT_EQ(dimsOf("w 30")[0].role, Role::width);
    const std::vector<Dim> feet = dimsOf("8 ft");
    ASSERT_EQ(feet.size(), 1U);
    // Values are text in inches: 8 ft becomes 8 × 12 = 96. The typed feet are kept beside it, and
    // a size in feet is taken as a length.
    EXPECT_EQ(feet[0].value, "96");
    EXPECT_EQ(feet[0].feet, "8");
    EXPECT_EQ(feet[0].role, Role::length);
}

TEST(DescriptionReaderTests, DescribedFit)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30", "W3042", "W1230"});
    // group returns a pointer, so a SKU that isn't in the fixture's list must not be dereferenced
    // like this.
    const Group& base = *fixture.group("B30");
    // The result is a penalty: 0 fits best, 1 fits less well and no value means no fit. A marked
    // depth of 24 costs nothing, an unmarked one costs 1, and "30 34.5 24" with two extra numbers
    // still costs 1.
    EXPECT_EQ(describedFit(dimsOf("30"), base), 0);
    EXPECT_EQ(describedFit(dimsOf("30 wide 24 deep"), base), 0);
    EXPECT_EQ(describedFit(dimsOf("30 24"), base), 1);
    EXPECT_EQ(describedFit(dimsOf("30 34.5 24"), base), 1);
    EXPECT_EQ(describedFit(dimsOf("33"), base), std::nullopt);
    EXPECT_EQ(describedFit(dimsOf("30 wide 30 deep"), base), std::nullopt);
    EXPECT_EQ(describedFit(dimsOf("30x42"), *fixture.group("W3042")), 0);
    // Sizes in swapped order are accepted at a cost of 1, so a cabinet that fits them in typed
    // order ranks ahead of one that needs the swap.
    EXPECT_EQ(describedFit(dimsOf("42x30"), *fixture.group("W3042")), 1);
    EXPECT_EQ(describedFit(dimsOf("12x30"), *fixture.group("W1230")), 0);
    EXPECT_EQ(describedFit(dimsOf("30x12"), *fixture.group("W1230")), 1);
}

TEST(DescriptionReaderTests, Descriptions)
{
    const CatalogFixture fixture(std::vector<InventoryItem>{
        testing::cabinet("DB30", "Drawer Base"), testing::cabinet("SB36", "Sink Base"), testing::cabinet("W1230", "Wall"),
        testing::cabinet("W3030", "Wall"), testing::cabinet("W3630", "Wall"), testing::cabinet("B24", "Base"),
        testing::cabinet("B30", "Base"), testing::cabinet("CM8", "Crown"), testing::cabinet("CM4", "Crown"),
        testing::cabinet("B18GC", "Trash pullout"), testing::cabinet("B15", "Base"),
        testing::cabinet("WBC36L", "Blind Wall Left"), testing::cabinet("WBC36R", "Blind Wall Right")});
    // stated says that the quantity is already known from elsewhere, so a number in the text isn't
    // taken as a count.
    const auto read = [&fixture](const char* text, bool stated = false) {
        return readDescription(text, fixture.context, stated);
    };
    // The drawers make this DB30 rather than B30, and their number becomes neither a width nor a
    // quantity.
    EXPECT_EQ(skusOf(read("base 30 wide 2 drawers")->candidates), Texts{"DB30"});
    const auto sink = read("sink base 36");
    EXPECT_EQ(sink->status, CabinetListStatus::likely);
    EXPECT_EQ(sink->note, "Matched by description.");
    EXPECT_EQ(skusOf(read("12x30 wall")->candidates), Texts{"W1230"});

    const auto missing = read("wall 33");
    EXPECT_EQ(missing->status, CabinetListStatus::choose);
    EXPECT_EQ(skusOf(missing->candidates), (Texts{"W3030", "W3630"}));
    EXPECT_EQ(missing->note, "No 33\" wall cabinet in the catalog. Pick the nearest size.");

    // A 2 is no believable width and becomes the count. The candidates are the plain bases by
    // rising size, not in catalog order, without the drawer and sink bases.
    const auto twoBases = read("base 2");
    EXPECT_EQ(twoBases->quantity, 2);
    EXPECT_EQ(skusOf(twoBases->candidates), (Texts{"B15", "B24", "B30"}));
    // With the quantity stated, the same 2 can just be a size, so the note reports that no such
    // cabinet exists.
    EXPECT_EQ(read("base 2", true)->note, "No 2\" base cabinet in the catalog. Pick the nearest size.");
    EXPECT_EQ(read("base 12")->note, "No 12\" base cabinet in the catalog. Pick the nearest size.");

    const auto crown = read("crown 10 ft");
    EXPECT_EQ(skusOf(crown->candidates), (Texts{"CM4", "CM8"}));
    // Ten feet need 10 / 8 = 1.25 lengths, rounded up to 2. The note adds this after asking for a
    // size, since both crowns come in 8 ft pieces.
    EXPECT_EQ(crown->note, "Several sizes fit. Pick one. 10 ft is 2 pieces of 8 ft.");
    EXPECT_EQ(crown->quantity, 2);
    EXPECT_EQ(crown->pieces, 2);
    EXPECT_EQ(read("crown 10 ft", true)->quantity, std::nullopt);

    EXPECT_EQ(skusOf(read("trash pullout 18")->candidates), Texts{"B18GC"});
    EXPECT_EQ(skusOf(read("left blind corner wall 36")->candidates), Texts{"WBC36L"});
    EXPECT_EQ(read(""), std::nullopt);
}

TEST(DescriptionReaderTests, PiecesFor)
{
    const CatalogFixture fixture(std::vector<std::string>{"CM8", "B30"});
    const std::vector<const Group*> crown{fixture.group("CM8")};
    // One length covers 8 ft, so there is no piece count to report. 17 / 8 = 2.125 rounds up to 3,
    // and a group that isn't trim gives no value.
    EXPECT_EQ(piecesFor(dimsOf("8 ft"), crown), std::nullopt);
    EXPECT_EQ(piecesFor(dimsOf("10 ft"), crown), 2);
    EXPECT_EQ(piecesFor(dimsOf("17 ft"), crown), 3);
    EXPECT_EQ(piecesFor(dimsOf("10 ft"), {fixture.group("B30")}), std::nullopt);
}

// A length of trim typed with a stuck key once became millions of pieces, or overflowed.
TEST(DescriptionReaderTests, ImplausibleTrimLengthIsADoubtWithoutAQuantity)
{
    const CatalogFixture fixture(std::vector<std::string>{"CM8"});
    // The first number is too big for a 64-bit integer; the second parses but would mean 100000 /
    // 8 = 12500 pieces. Both keep their reading and ask for the quantity instead of guessing it.
    for (const char* text : {"crown 99999999999999999999 ft", "crown 100000 ft"}) {
        const auto reading = readDescription(text, fixture.context, false);
        ASSERT_TRUE(reading) << text;
        EXPECT_EQ(reading->quantity, std::nullopt) << text;
        EXPECT_EQ(reading->pieces, std::nullopt) << text;
        ASSERT_TRUE(reading->quantityDoubt) << text;
        EXPECT_TRUE(reading->quantityDoubt->ends_with("Check the quantity, then pick the item.")) << *reading->quantityDoubt;
    }
    // 4000 / 8 = 500 pieces is still accepted, so lowering the limit below this fails here.
    EXPECT_EQ(readDescription("crown 4000 ft", fixture.context, false)->pieces, 500);
}

TEST(DescriptionReaderTests, ByName)
{
    std::vector<InventoryItem> items;
    // Seven knobs share the searched words, one more than the six candidates a reading by name
    // offers here.
    for (int index = 0; index < 7; ++index) {
        items.push_back(testing::cabinet("KNOB" + std::to_string(index), "White Shaker Knob Finish" + std::to_string(index)));
    }
    items.push_back(testing::cabinet("HINGE", "Soft Close Hinge"));
    items.push_back(testing::cabinet("SHELF", "Adjustable Shelves Pack"));
    const CatalogFixture fixture(items);
    const auto knobs = readDescription("white shaker knob", fixture.context, false);
    ASSERT_TRUE(knobs);
    // Shared words alone don't favor one item, so the status stays unmatched although there are
    // candidates to pick from.
    EXPECT_EQ(knobs->status, CabinetListStatus::unmatched);
    EXPECT_EQ(knobs->candidates.size(), 6U);
    EXPECT_EQ(knobs->note, "Several catalog items have these words. Pick one.");
    // Singular and plural meet in both directions: "hinges" finds Hinge, and "shelf" below finds
    // Shelves.
    const auto hinge = readDescription("soft close hinges", fixture.context, false);
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->status, CabinetListStatus::likely);
    EXPECT_EQ(hinge->note, "Matched by name.");
    const auto shelves = readDescription("adjustable shelf", fixture.context, false);
    ASSERT_TRUE(shelves);
    EXPECT_EQ(testing::skusOf(shelves->candidates), std::vector<std::string>{"SHELF"});
}

}  // namespace
}  // namespace tarnel::cabinetlist
