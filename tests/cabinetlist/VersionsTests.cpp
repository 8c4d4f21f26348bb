/*
 * Checks how an item is swapped for its assembled or RTA version and how pasted text is split and
 * rewritten by row. A trailing x marks the assembled SKU: versionSKU derives the counterpart's
 * name, versions finds the active items that bear it, quotedChoice accepts exactly one of them,
 * and quotedItem falls back on the item it was given. chosen and inProductLine look up related
 * SKUs in the same kind of list. The pasted-row tests cover pastedRows, which reports line ranges,
 * and replacingRows, which takes one. Each test builds its own items.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

TEST(VersionsTests, VersionSKU)
{
    struct Case {
        const char* sku;
        bool assembled;
        std::optional<std::string> version;
    };
    // The flag is the version wanted, not the one the SKU has. C_L with true gains an x and C_Lx
    // with false loses it, while a SKU already in the wanted version gives nullopt. So do the TK8
    // accessories and B30, which has no suffix. B30WS shows that the suffix needs no underscore.
    for (const Case& c : std::vector<Case>{{"C_L", true, "C_Lx"},
                                           {"C_L", false, std::nullopt},
                                           {"C_Lx", false, "C_L"},
                                           {"C_Lx", true, std::nullopt},
                                           {"TK8_L", true, std::nullopt},  // TK8_WS is an accessory
                                           {"B30_WS", true, "B30_WSx"},
                                           {"B30_WSx", false, "B30_WS"},
                                           {"B30_WS", false, std::nullopt},
                                           {"B30_WSx", true, std::nullopt},
                                           {"TK8_WS", true, std::nullopt},
                                           {"B30WS", true, "B30WSx"},
                                           {"B30", true, std::nullopt},
                                           {"B30WSx", false, "B30WS"}}) {
        EXPECT_EQ(CabinetList::versionSKU(c.sku, c.assembled), c.version) << c.sku << " " << c.assembled;
    }
}

TEST(VersionsTests, QuotedItemAndVersions)
{
    std::vector<InventoryItem> items = testing::cabinets({"C_L", "D_L", "D_Lx", "E_L"});
    // Two active items share the SKU E_Lx, so the assembled version of E_L is ambiguous.
    items.push_back(testing::cabinet("E_Lx", "Cabinet", "e1"));
    items.push_back(testing::cabinet("E_Lx", "Cabinet", "e2"));
    items.push_back(testing::cabinet("F_L"));
    items.push_back(testing::cabinet("F_Lx"));
    // back() is the F_Lx just added, so this has to come before any further push. F_L is left with
    // an inactive assembled version only.
    items.back().status = "inactive";
    const auto quoted = [&items](const char* sku) { return CabinetList::quotedItem(testing::cabinet(sku), true, items).sku; };
    // The one active assembled version is quoted; with none, or two, the item itself.
    EXPECT_EQ(quoted("D_L"), "D_Lx");
    EXPECT_EQ(quoted("D_Lx"), "D_Lx");
    EXPECT_EQ(quoted("C_L"), "C_L");
    EXPECT_EQ(quoted("E_L"), "E_L");
    EXPECT_EQ(quoted("F_L"), "F_L");
    // versions returns every active match: two for E_L and an empty list for F_L, whose only match
    // is inactive. An empty list means a search that found nothing, whereas nullopt below means
    // there was nothing to search for, as E_L is already RTA.
    EXPECT_EQ(CabinetList::versions(testing::cabinet("E_L"), true, items)->size(), 2U);
    EXPECT_EQ(CabinetList::versions(testing::cabinet("F_L"), true, items)->size(), 0U);
    EXPECT_EQ(CabinetList::versions(testing::cabinet("E_L"), false, items), std::nullopt);
}

// The item a row quotes: the item itself when the list's version is its own, the one active item
// of the other version, and none when the catalog has none of it or two; the same over a plain
// list and over the engine's index, where the uncopied choice is the index's own item.
TEST(VersionsTests, QuotedChoice)
{
    std::vector<InventoryItem> items = testing::cabinets({"C_L", "D_L", "D_Lx", "E_L", "G_L", "TK8_L", "B30_WS", "B30_WSx"});
    items.push_back(testing::cabinet("E_Lx", "Cabinet", "e1"));
    items.push_back(testing::cabinet("E_Lx", "Cabinet", "e2"));
    items.push_back(testing::cabinet("F_L"));
    items.push_back(testing::cabinet("F_Lx"));
    items.back().status = "inactive";
    // Of the two G_Lx items only g1 stays active, so this pair is not ambiguous in the way the
    // E_Lx pair is.
    items.push_back(testing::cabinet("G_Lx", "Cabinet", "g1"));
    items.push_back(testing::cabinet("G_Lx", "Cabinet", "g2"));
    items.back().status = "inactive";
    // The index is built over this shared copy, not over items. The pointer checks below compare
    // against its storage, so it has to outlive them.
    const auto shared = std::make_shared<const std::vector<InventoryItem>>(items);
    const std::shared_ptr<const cabinetlist::Catalog> catalog = CabinetList::index(shared);
    struct Case {
        const char* sku;
        bool assembled;
        std::optional<std::string> quoted;  // the SKU quoted; none for no item
    };
    // An item that is already in the wanted version, or that has no other version, is its own
    // choice. Otherwise exactly one active counterpart is needed: C_L finds none, E_L finds two,
    // and F_L finds only an inactive one, so all three give no item.
    for (const Case& c : std::vector<Case>{{"D_L", true, "D_Lx"},      // one active assembled version
                                           {"D_Lx", false, "D_L"},     // one active RTA version
                                           {"D_Lx", true, "D_Lx"},     // already assembled
                                           {"C_L", false, "C_L"},      // already RTA
                                           {"C_L", true, std::nullopt},   // no assembled version
                                           {"E_L", true, std::nullopt},   // two of them
                                           {"F_L", true, std::nullopt},   // only an inactive one
                                           {"G_L", true, "G_Lx"},      // one active beside an inactive
                                           {"TK8_L", true, "TK8_L"},   // an accessory has no other version
                                           {"B30_WS", true, "B30_WSx"},
                                           {"B30_WSx", false, "B30_WS"},
                                           {"B30", true, "B30"}}) {
        const InventoryItem item = testing::cabinet(c.sku);
        const std::string named = std::string(c.sku) + (c.assembled ? " assembled" : " RTA");
        const std::optional<InventoryItem> fromList = CabinetList::quotedChoice(item, c.assembled, items);
        const std::optional<InventoryItem> fromIndex = CabinetList::quotedChoice(item, c.assembled, *catalog);
        EXPECT_EQ(fromList.has_value(), c.quoted.has_value()) << named;
        // Whole items are compared here, not only SKUs, so the list search and the index have to
        // settle on the same entry.
        EXPECT_EQ(fromList, fromIndex) << named;
        const InventoryItem* uncopied = CabinetList::quotedChoiceOf(item, c.assembled, *catalog);
        EXPECT_EQ(uncopied != nullptr, c.quoted.has_value()) << named;
        // quotedItem falls back on the item itself where the choice is none.
        EXPECT_EQ(CabinetList::quotedItem(item, c.assembled, items), fromList.value_or(item)) << named;
        // EXPECT failures don't end the test, so this keeps a failed case from dereferencing an
        // empty optional or a null pointer below.
        if (!c.quoted || !fromList || !uncopied) continue;
        EXPECT_EQ(fromList->sku, *c.quoted) << named;
        if (*c.quoted == c.sku) {
            // When the item is its own choice the pointer leads back to the caller's object, so
            // the result lives no longer than the item passed in.
            EXPECT_EQ(uncopied, &item) << named;
        } else {
            // A swapped version has to be an element of the shared list itself. A pointer to a
            // copy would fall outside this range.
            EXPECT_TRUE(uncopied >= shared->data() && uncopied < shared->data() + shared->size()) << named;
            EXPECT_TRUE(uncopied->isActive()) << named;
        }
    }
}

TEST(VersionsTests, MissingVersionNote)
{
    // The advice at the end names the opposite setting: a missing assembled version suggests
    // switching to RTA, and a missing RTA version suggests Assembled.
    EXPECT_EQ(CabinetList::missingVersionNote("C_L", true),
              "The catalog has no assembled version of C_L. Pick another item, leave the line out, or switch the list to RTA.");
    EXPECT_EQ(CabinetList::missingVersionNote("C_Lx", false),
              "The catalog has no RTA version of C_Lx. Pick another item, leave the line out, or switch the list to Assembled.");
}

TEST(VersionsTests, ChosenAndInProductLine)
{
    std::vector<InventoryItem> items = testing::cabinets({"B30_SW", "B30_SWx", "B30_MWx", "B33_SWx", "TK8_SW"});
    EXPECT_EQ(CabinetList::chosen(items[0], items), items[0]);
    // chosen goes from the assembled item to its RTA version when the list has it. B33_SWx has no
    // B33_SW beside it, so it stays as it is.
    EXPECT_EQ(CabinetList::chosen(items[1], items), items[0]);
    EXPECT_EQ(CabinetList::chosen(items[3], items), items[3]);
    // The line code changes but the version doesn't: B30_SWx becomes B30_MWx. B30_SW would need
    // B30_MW, which isn't listed, so it gives nullopt below, although B30_MWx is there. The
    // accessory TK8_SW answers with itself.
    EXPECT_EQ(CabinetList::inProductLine(items[1], "MW", items), items[2]);
    EXPECT_EQ(CabinetList::inProductLine(items[0], "SW", items), items[0]);
    EXPECT_EQ(CabinetList::inProductLine(items[0], "MW", items), std::nullopt);
    EXPECT_EQ(CabinetList::inProductLine(items[4], "MW", items), items[4]);
    // A second B30_MWx makes the match ambiguous, and the answer turns from an item into nullopt.
    items.push_back(testing::cabinet("B30_MWx", "Cabinet", "another"));
    EXPECT_EQ(CabinetList::inProductLine(items[1], "MW", items), std::nullopt);
}

TEST(PastedRowsTests, ReplacingRows)
{
    // The two numbers are the first and last row to replace, counted from 1 and both included, so
    // 2, 2 replaces only b.
    EXPECT_EQ(CabinetList::replacingRows("a\nb\nc", 2, 2, {"x", "y"}), "a\nx\ny\nc");
    // Each replacement ends up as at most one line: the break in "x\r\ny" becomes a space, the
    // blank entry is dropped, and " z " is trimmed.
    EXPECT_EQ(CabinetList::replacingRows("a\nb\nc", 2, 2, {"x\r\ny", "   ", " z "}), "a\nx y\nz\nc");
    // When nothing is left after trimming the call gives nullopt; it doesn't delete the row.
    EXPECT_EQ(CabinetList::replacingRows("a\nb", 1, 1, {" ", "\t"}), std::nullopt);
    // These three ranges are refused: one starts below row 1, one runs backwards, and one ends at
    // row 3 of a two-row text.
    EXPECT_EQ(CabinetList::replacingRows("a\nb", 0, 1, {"x"}), std::nullopt);
    EXPECT_EQ(CabinetList::replacingRows("a\nb", 2, 1, {"x"}), std::nullopt);
    EXPECT_EQ(CabinetList::replacingRows("a\nb", 1, 3, {"x"}), std::nullopt);
    // A lone "\r" and "\r\n" each end a row, so c is row 3. The rows left alone also come back
    // joined by "\n".
    EXPECT_EQ(CabinetList::replacingRows("a\rb\r\nc", 3, 3, {"x"}), "a\nb\nx");
    // Empty text counts as one empty row, which makes 1, 1 a valid range.
    EXPECT_EQ(CabinetList::replacingRows("", 1, 1, {"x", "y"}), "x\ny");
    EXPECT_EQ(CabinetList::normalizedLines("a\r\nb\rc\n"), "a\nb\nc\n");
}

TEST(PastedRowsTests, PastedRows)
{
    const auto rows = CabinetList::pastedRows("B30\n\nW3030");
    ASSERT_EQ(rows.size(), 2U);
    // The blank line is skipped but still counted, so W3030 is row 3.
    EXPECT_EQ(rows[1], (CabinetListPastedRow{3, 3, "W3030"}));
    const auto quoted = CabinetList::pastedRows("Qty,SKU,Description\nx\n2,B30,\"Base\nwith\nshelf\"");
    ASSERT_EQ(quoted.size(), 3U);
    EXPECT_EQ(quoted[2].row, 3);
    // Under the comma header the quoted cell spans three lines, so the record that starts at row 3
    // ends at row 5.
    EXPECT_EQ(quoted[2].last, 5);
}

}  // namespace
}  // namespace tarnel
