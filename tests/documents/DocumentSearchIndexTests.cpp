/*
 * Exercises a search index built from a list of document records and queried with typed text, an
 * exact status and a result limit. The tests begin with the text folding that queries and fields
 * share, then cover ranking: exact number, number prefix, other matches, and within each group the
 * newest date, the greatest number and the identifier. Small helpers build records and reduce
 * results to identifiers, so a failed comparison shows the order at once. The last tests feed the
 * same records in different orders and require equal results.
 */
#include "core/documents/DocumentSearchIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tarnel {
namespace {

// Fills the fields that most cases rank or filter by. A test that needs a reference, applications
// or receipts sets them on the returned record before it builds the index.
DocumentRecord indexedInvoice(std::string id, std::string number, std::string date, std::string customer = {},
                              std::string status = "sent")
{
    DocumentRecord made;
    made.id = std::move(id);
    made.kind = DocumentKind::invoices;
    made.number = std::move(number);
    made.date = std::move(date);
    made.customer = std::move(customer);
    made.status = std::move(status);
    return made;
}

// Keeps the order and any duplicates of the input, because most expectations here are about order
// and not just membership.
std::vector<std::string> ids(const std::vector<DocumentRecord>& records)
{
    std::vector<std::string> found;
    for (const DocumentRecord& record : records) found.push_back(record.id);
    return found;
}

TEST(DocumentSearchIndex, NormalizeFoldsAndSplitsIntoWords)
{
    EXPECT_EQ(DocumentSearchIndex::normalize("O'Brien & Sons, Inc."), "o brien sons inc");
    EXPECT_EQ(DocumentSearchIndex::normalize("INV-00012"), "inv 00012");
    // The sharp s becomes two letters, the en dash separates words just as a hyphen does, and
    // outer spaces vanish.
    EXPECT_EQ(DocumentSearchIndex::normalize("  Müller–Straße  "), "muller strasse");
    EXPECT_EQ(DocumentSearchIndex::normalize("-- !"), "");
}

TEST(DocumentSearchIndex, AnEmptyQueryListsNewestFirstThenGreatestNumberThenSmallestID)
{
    // Record 4 leads by date alone, although its number is the smallest. Records 1, 2 and 3 share
    // a date, and INV-10 beats INV-9 because the digits compare as a number; plain text would put
    // INV-9 first. Records 1 and 2 then tie on the number, so the smaller identifier wins. Record
    // 5 has the greatest number but the oldest date, so it comes last.
    const DocumentSearchIndex index(
        {indexedInvoice("3", "INV-9", "2026-12-01"), indexedInvoice("1", "INV-10", "2026-12-01"),
         indexedInvoice("2", "INV-10", "2026-12-01"), indexedInvoice("4", "INV-1", "2026-12-02"),
         indexedInvoice("5", "INV-99", "2026-11-30")});
    EXPECT_EQ(ids(index.search("")), (std::vector<std::string>{"4", "1", "2", "3", "5"}));
    // Punctuation alone normalizes to nothing, so this acts as the empty query, cut after two
    // results.
    EXPECT_EQ(ids(index.search(" - ", "", 2)), (std::vector<std::string>{"4", "1"}));
    EXPECT_TRUE(index.search("", "", 0).empty());
    EXPECT_TRUE(index.search("", "void").empty()) << "a status no record has";
    EXPECT_TRUE(DocumentSearchIndex().search("").empty());
}

TEST(DocumentSearchIndex, AnExactNumberComesFirstThenNumberPrefixesThenOtherMatches)
{
    // Record 1 has the oldest date, so it can lead only through its exact number. Record 2 carries
    // the searched number in its customer name, which ranks below a number prefix even though its
    // date is the newest of the matches.
    const DocumentSearchIndex index({indexedInvoice("1", "INV-00012", "2026-01-01"),
                                     indexedInvoice("2", "INV-00013", "2026-12-01", "inv 00012 Holdings"),
                                     indexedInvoice("3", "INV-000120", "2026-06-01"),
                                     indexedInvoice("4", "INV-0001", "2026-07-01"),
                                     indexedInvoice("5", "SO-7", "2026-12-05", "Nobody")});
    for (const char* typed : {"inv-00012", "INV 00012", "inv00012"}) {
        EXPECT_EQ(ids(index.search(typed)), (std::vector<std::string>{"1", "3", "2"})) << typed;
    }
    // Record 4 is the exact match. The other three numbers merely start with the typed text, so
    // they follow by date: December, June, January.
    EXPECT_EQ(ids(index.search("inv-0001")), (std::vector<std::string>{"4", "2", "3", "1"}));
    // Each typed word must be found, in whatever order; the next search fails because one of its
    // two words matches nothing.
    EXPECT_EQ(ids(index.search("holdings 00012")), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(index.search("holdings nowhere").empty());
}

TEST(DocumentSearchIndex, WordsAreFoundInAnyFieldAccentsAndCaseIgnored)
{
    DocumentRecord payment = indexedInvoice("1", "PAY-1", "2026-12-01", "Zoë Müller");
    payment.kind = DocumentKind::paymentsReceived;
    payment.reference = "Kitchen";
    payment.applications = std::vector<DocumentApplication>{{"0:9", "INV-77", "", {}, {}, {}}};
    DocumentRecord returned = indexedInvoice("2", "RMA-1", "2026-12-01");
    returned.receipts = std::vector<DocumentReceipt>{{"0:5", "RC-55", "", "", {}}};
    const DocumentSearchIndex index({payment, returned, indexedInvoice("3", "X", "2026-12-01", "Someone", "paid")});
    // The two words come from different fields, the customer and the reference, so a match may be
    // spread over the record.
    EXPECT_EQ(ids(index.search("zoe kitchen")), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids(index.search("MULLER")), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids(index.search("inv77")), (std::vector<std::string>{"1"})) << "a number's groups run together";
    EXPECT_EQ(ids(index.search("rc-55")), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ids(index.search("", "paid")), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(index.search("someone", "Paid").empty()) << "the status is compared exactly";
}

// Numbers that natural order holds equal (they differ only in case) are ordered by their text and
// then their identifier, so the result does not depend on the directory's order.
TEST(DocumentSearchIndex, NumbersEqualInNaturalOrderStillHaveOneOrder)
{
    const std::vector<DocumentRecord> records{indexedInvoice("1", "inv-5", "2026-12-01"),
                                              indexedInvoice("2", "INV-5", "2026-12-01"),
                                              indexedInvoice("3", "Inv-5", "2026-12-01")};
    std::vector<DocumentRecord> reversed(records.rbegin(), records.rend());
    // Ties go to the greater text first. Lower case letters have higher byte values than capitals,
    // so inv-5 precedes Inv-5, which precedes INV-5.
    const std::vector<std::string> expected{"1", "3", "2"};
    EXPECT_EQ(ids(DocumentSearchIndex(records).search("")), expected);
    EXPECT_EQ(ids(DocumentSearchIndex(reversed).search("")), expected);
    EXPECT_EQ(ids(DocumentSearchIndex(reversed).search("inv-5")), expected);
}

// Any directory, in any order, sorts the same: the order is total over date, number and id.
TEST(DocumentSearchIndex, SortingRandomDirectoriesIsDeterministic)
{
    // A fixed seed makes the generator's sequence repeat from run to run, so a failing round can
    // be reproduced.
    std::mt19937 random(20261217);
    // The mix includes numbers that differ only in case, leading zeros or a trailing space, an
    // empty one, and two that fold to the same words (ß-1 and SS-1).
    const std::vector<std::string> numbers{"INV-1", "inv-1",   "INV-01", "INV-10", "INV-2",  "",  "Inv-1",
                                           "SO-1",  "INV-001", "ß-1",    "SS-1",   "inv-1 ", "١٢"};
    const std::vector<std::string> dates{"", "2026-12-01", "2026-12-02", "2026-1-3", "x"};
    for (int round = 0; round < 200; ++round) {
        std::vector<DocumentRecord> records;
        // The count may be 0, which also covers an empty directory searched with a limit of 0.
        const std::size_t count = random() % 40;
        for (std::size_t index = 0; index < count; ++index) {
            records.push_back(indexedInvoice(std::to_string(random() % 8), numbers[random() % numbers.size()],
                                             dates[random() % dates.size()], "", random() % 2 ? "sent" : "paid"));
        }
        // Identifiers are drawn from just eight values, so records can agree in date, number and
        // identifier yet differ in status. The key leaves the status out, so such a pair may come
        // back either way round without failing the test.
        const auto key = [](const std::vector<DocumentRecord>& found) {
            std::vector<std::string> keys;
            for (const DocumentRecord& record : found)
                keys.push_back(record.date + "|" + record.number + "|" + record.id);
            return keys;
        };
        const DocumentSearchIndex index(records);
        const auto expected = key(index.search("", "", count));
        // With the limit equal to the record count nothing may be cut off, and records with
        // repeated identifiers must not be merged.
        ASSERT_EQ(expected.size(), count);
        std::shuffle(records.begin(), records.end(), random);
        const DocumentSearchIndex shuffled(records);
        EXPECT_EQ(key(shuffled.search("", "", count)), expected);
        EXPECT_EQ(key(shuffled.search("inv 1", "sent", count)), key(index.search("inv 1", "sent", count)));
    }
}

}  // namespace
}  // namespace tarnel
