/*
 * Checks how a typed text such as "INV-12" is recognised as a document number and which search
 * modes its prefix then suggests. Prefixes learned from real numbers take the place of a kind's
 * defaults.
 */
#include "core/documents/DocumentNumber.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(DocumentNumber, PrefixOfNumberShapedTexts)
{
    // Outer whitespace is trimmed and letters are raised to capitals before the prefix is
    // returned.
    EXPECT_EQ(DocumentNumber::prefix("  inv-00012 \n"), "INV");
    // An en dash separates prefix and digits as well as a hyphen does.
    EXPECT_EQ(DocumentNumber::prefix("so\u20137"), "SO");
    // Six letters is the longest prefix taken; the seven of "ABCDEFG-1" below are refused.
    EXPECT_EQ(DocumentNumber::prefix("ABCDEF-1"), "ABCDEF");
    for (const char* none :
         {"", "INV00012", "ABCDEFG-1", "IN1-2", "INV-", "INV-12A", "INV-1-2", "INV- 1", "-12", "INV-\u0661"}) {
        EXPECT_EQ(DocumentNumber::prefix(none), std::nullopt) << none;
    }
    EXPECT_EQ(DocumentNumber::prefixes({"INV-1", "inv-2", "Nothing", "SO-3"}), (std::set<std::string>{"INV", "SO"}));
}

TEST(DocumentNumber, DefaultPrefixesRouteAndLearnedOnesReplaceThem)
{
    const DocumentPrefixes none;
    EXPECT_EQ(DocumentNumber::modes("SR-1001", none, SearchMode::items),
              (std::vector<SearchMode>{SearchMode::salesReturns}));
    EXPECT_EQ(DocumentNumber::modes("EST-1", none, SearchMode::items), (std::vector<SearchMode>{SearchMode::quotes}));
    EXPECT_EQ(DocumentNumber::modes("QT-7", none, SearchMode::items), (std::vector<SearchMode>{SearchMode::quotes}));
    EXPECT_TRUE(DocumentNumber::modes("PAY-7", none, SearchMode::items).empty()) << "payments have no defaults";
    EXPECT_TRUE(DocumentNumber::modes("QT7", none, SearchMode::items).empty());
    EXPECT_TRUE(DocumentNumber::modes("QT-7", none, SearchMode::quotes).empty()) << "the current mode is never offered";

    // Replacement works kind by kind: "Q" ends the default "QT" for quotes, while invoices, with
    // no entry here, keep "INV". Payments learned "INV" too, so INV-7 offers both modes.
    const DocumentPrefixes learned{
        {DocumentKind::quotes, {"Q"}}, {DocumentKind::paymentsReceived, {"INV"}}, {DocumentKind::salesOrders, {}}};
    EXPECT_TRUE(DocumentNumber::modes("QT-7", learned, SearchMode::items).empty());
    EXPECT_EQ(DocumentNumber::modes("q-7", learned, SearchMode::items), (std::vector<SearchMode>{SearchMode::quotes}));
    EXPECT_EQ(DocumentNumber::modes("INV-7", learned, SearchMode::customers),
              (std::vector<SearchMode>{SearchMode::invoices, SearchMode::paymentsReceived}));
    EXPECT_EQ(DocumentNumber::modes("SO-7", learned, SearchMode::items),
              (std::vector<SearchMode>{SearchMode::salesOrders}))
        << "an empty learned set keeps the defaults";
}

}  // namespace
}  // namespace tarnel
