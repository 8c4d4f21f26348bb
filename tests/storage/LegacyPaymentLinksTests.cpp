/*
 * Checks the listing of payment links kept as files, one JSON file per link in a folder named
 * after region and organization, such as com-123. The tests lay out files below root, call
 * unfinished and compare the rows. What cannot be read is listed as a row of its own rather than
 * dropped, and listing changes no file.
 */
#include "core/common/Format.h"
#include "core/storage/LegacyPaymentLinks.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;
using Link = LegacyPaymentLinks::Link;

class LegacyPaymentLinksTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    fs::path root = temporary.path() / "payment-links";
    fs::path folder = root / "com-123";
    LegacyPaymentLinks links{root};
};

TEST_F(LegacyPaymentLinksTest, UnusableIdentifierOrMissingFolderGivesNothing)
{
    // Folders with these very names exist, so the empty results come from refusing the identifiers
    // and not from finding nothing; only 999 has no folder.
    writeText(root / "com-" / "link-1.json", R"({"phase":"creating"})");
    writeText(root / "com-12a3" / "link-1.json", R"({"phase":"creating"})");
    EXPECT_TRUE(links.unfinished("", ZohoRegion::us).empty());
    EXPECT_TRUE(links.unfinished("12a3", ZohoRegion::us).empty());
    EXPECT_TRUE(links.unfinished("999", ZohoRegion::us).empty());
}

TEST_F(LegacyPaymentLinksTest, ListsUnfinishedLinksInNameOrderAndChangesNoFile)
{
    const std::string awaiting =
        R"({"phase":"awaitingPayment","amount":12.5,"quote":{"number":"QT-1","currencyCode":"EUR"},"retainer":{"number":"RET-1"}})";
    writeText(folder / "link-abc.json", awaiting);
    writeText(folder / "link-10.json", R"({"amount":"7","quote":{"number":"QT-2"},"invoice":{"number":"INV-2"}})");
    writeText(folder / "link-9.json", R"({"phase":"creating","quote":"not an object"})");
    writeText(folder / "link-paid.json", R"({"phase":"paid","amount":1})");
    writeText(folder / "link-bad.json", "abc");
    writeText(folder / "link-list.json", "[]");
    writeText(folder / "other.json", R"({"phase":"creating"})");
    writeText(folder / "link-1.txt", R"({"phase":"creating"})");
    writeText(root / "eu-123" / "link-eu.json", R"({"phase":"creating"})");

    // Names sort as text, so 10 comes before 9. A missing currency code gives USD, and an amount
    // may be a number or a text such as "7". A file that is not a JSON object shows its name in
    // place of the amount and counts as waiting for payment. The paid link, other.json, link-1.txt
    // and the eu folder are left out.
    const std::vector<Link> expected{
        {"10", "QT-2", "", "INV-2", Format::price(Decimal(7), "USD", 2), false},
        {"9", "", "", "", "", false},
        {"abc", "QT-1", "RET-1", "", Format::price(*Decimal::parse("12.5"), "EUR", 2), true},
        {"bad", "", "", "", "link-bad.json", true},
        {"list", "", "", "", "link-list.json", true},
    };
    EXPECT_EQ(links.unfinished("123", ZohoRegion::us), expected);
    EXPECT_EQ(readText(folder / "link-abc.json"), awaiting);
    EXPECT_EQ(namesIn(folder).size(), 8u);
}

TEST_F(LegacyPaymentLinksTest, FolderThatCannotBeListedIsOneRow)
{
    // A plain file in the folder's place makes the listing fail with not_a_directory, whose
    // message the row repeats.
    writeText(folder, "a file where the folder should be");
    const auto listed = links.unfinished("123", ZohoRegion::us);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, "folder");
    EXPECT_TRUE(listed[0].waitingForPayment);
    EXPECT_EQ(listed[0].amount, "The payment links folder " + folder.string() + " couldn’t be read (" +
                                    std::make_error_code(std::errc::not_a_directory).message() +
                                    "), so any link in it is not listed here.");
}

}  // namespace
}  // namespace tarnel
