// What a customer message is about, and the key its log entries are filed under.
#include "core/messages/MessageTarget.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(MessageTargetTest, EachCaseHasItsKeyKindAndTitle)
{
    struct Case {
        MessageTarget target;
        const char* key;
        const char* number;
        bool isPaymentLink;
        DocumentKind kind;
        const char* title;
    };
    // A quote has the key "quote:" and its id whether it is built by quote or by document, so a
    // message sent by either way is found under the same key. Other documents start with their
    // kind, as in "invoices:88". A payment link is filed under its own id, "link:req-9", yet takes
    // its number and title from the quote and counts as a retainer invoice.
    const std::vector<Case> cases{
        {MessageTarget::quote("460000000012345", "QT-7", "Ada Lovelace", Decimal(10), "USD", "2027-01-31"),
         "quote:460000000012345", "QT-7", false, DocumentKind::quotes, "quote QT-7"},
        {MessageTarget::paymentLink("req-9", "460000000012345", "QT-7"), "link:req-9", "QT-7", true,
         DocumentKind::retainerInvoices, "payment link for quote QT-7"},
        {MessageTarget::document(DocumentKind::quotes, "460000000012345", "QT-7"), "quote:460000000012345", "QT-7",
         false, DocumentKind::quotes, "quote QT-7"},
        {MessageTarget::document(DocumentKind::invoices, "88", "INV-2"), "invoices:88", "INV-2", false,
         DocumentKind::invoices, "invoice INV-2"},
        {MessageTarget::document(DocumentKind::retainerInvoices, "89", "RET-1"), "retainerInvoices:89", "RET-1", false,
         DocumentKind::retainerInvoices, "retainer invoice RET-1"},
        {MessageTarget::document(DocumentKind::creditNotes, "90", "CN-3"), "creditNotes:90", "CN-3", false,
         DocumentKind::creditNotes, "credit note CN-3"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.target.key(), row.key) << row.title;
        // The static key and the member must agree, since log entries are looked up by this text.
        EXPECT_EQ(MessageTarget::key(row.target), row.key) << row.title;
        EXPECT_EQ(row.target.number(), row.number) << row.title;
        EXPECT_EQ(row.target.isPaymentLink(), row.isPaymentLink) << row.title;
        EXPECT_EQ(row.target.kind(), row.kind) << row.title;
        EXPECT_EQ(row.target.title(), row.title) << row.key;
    }
}

TEST(MessageTargetTest, TargetsAreEqualOnlyInTheSameCaseWithEqualValues)
{
    const auto quote = MessageTarget::quote("1", "QT-1", "Ada", Decimal(10), "USD", "");
    EXPECT_EQ(quote, MessageTarget::quote("1", "QT-1", "Ada", Decimal(10), "USD", ""));
    // A missing amount is a different value from an amount of 10, so the targets differ although
    // their keys would be equal.
    EXPECT_NE(quote, MessageTarget::quote("1", "QT-1", "Ada", std::nullopt, "USD", ""));
    // Unequal targets may share a key: the quote and the plain document for it differ as values,
    // but their log entries belong together. Code that looks for earlier messages has to compare
    // keys, not targets.
    EXPECT_NE(quote, MessageTarget::document(DocumentKind::quotes, "1", "QT-1"));
    EXPECT_EQ(quote.key(), MessageTarget::document(DocumentKind::quotes, "1", "QT-1").key());
    // Builds a key from kind and id alone, without a target at hand.
    EXPECT_EQ(MessageTarget::documentKey(DocumentKind::salesOrders, "5"), "salesOrders:5");
}

}  // namespace
}  // namespace tarnel
