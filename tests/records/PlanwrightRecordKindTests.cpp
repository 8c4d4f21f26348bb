/*
 * Pins down, kind by kind, the fixed facts about the editable records: their raw names, API paths,
 * wording and document kinds, and what the editor shows or allows for each. Both tests walk a
 * table with one row per kind and compare each column with the function that answers it. The raw
 * names and paths are matched exactly, so changing one in the code must be a deliberate change
 * here as well.
 */
#include "core/records/PlanwrightRecordKind.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace PlanwrightRecordKindTest {

using K = PlanwrightRecordKind;

TEST(PlanwrightRecordKind, NamesPathsAndDocumentKinds)
{
    struct Row {
        K kind;
        const char* raw;
        const char* apiPath;
        const char* title;
        const char* plural;
        DocumentKind documentKind;
    };
    // The rows stand in the order of allPlanwrightRecordKinds, because the loop compares the two
    // by position. A new kind needs its row at the same place.
    const Row rows[] = {
        {K::quote, "quote", "/api/tarnel/quotes", "Quote", "quotes", DocumentKind::quotes},
        {K::salesOrder, "salesOrder", "/api/tarnel/sales-orders", "Sales order", "sales orders",
         DocumentKind::salesOrders},
        {K::invoice, "invoice", "/api/tarnel/invoices", "Invoice", "invoices", DocumentKind::invoices},
        {K::retainerInvoice, "retainerInvoice", "/api/tarnel/retainer-invoices", "Retainer invoice",
         "retainer invoices", DocumentKind::retainerInvoices},
        {K::creditNote, "creditNote", "/api/tarnel/credit-notes", "Credit note", "credit notes",
         DocumentKind::creditNotes},
        {K::payment, "payment", "/api/tarnel/customer-payments", "Payment", "payments", DocumentKind::paymentsReceived},
        {K::salesReturn, "salesReturn", "/api/tarnel/sales-returns", "Sales return", "sales returns",
         DocumentKind::salesReturns},
    };
    // Stops the test when the lengths differ, so the loop can't index past the end of the shorter
    // list.
    ASSERT_EQ(std::size(rows), allPlanwrightRecordKinds.size());
    for (std::size_t at = 0; at < std::size(rows); ++at) {
        const Row& row = rows[at];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allPlanwrightRecordKinds[at], row.kind);
        EXPECT_EQ(RecordKind::rawValue(row.kind), row.raw);
        EXPECT_EQ(RecordKind::fromRaw(row.raw), row.kind);
        EXPECT_EQ(RecordKind::apiPath(row.kind), row.apiPath);
        EXPECT_EQ(RecordKind::title(row.kind), row.title);
        EXPECT_EQ(RecordKind::plural(row.kind), row.plural);
        // The plural is the noun with an s, for instance "sales order" and "sales orders", so a
        // noun with an irregular plural would break this.
        EXPECT_EQ(RecordKind::noun(row.kind) + "s", row.plural);
        EXPECT_EQ(RecordKind::documentKind(row.kind), row.documentKind);
        EXPECT_EQ(RecordKind::fromDocumentKind(row.documentKind), row.kind);
    }
    // Not every document kind has a record kind: packages give none. Raw names are case-sensitive,
    // and the spelling used in a path isn't accepted as one.
    EXPECT_FALSE(RecordKind::fromDocumentKind(DocumentKind::packages));
    EXPECT_FALSE(RecordKind::fromRaw("Quote"));
    EXPECT_FALSE(RecordKind::fromRaw("sales-orders"));
}

TEST(PlanwrightRecordKind, CapabilityTable)
{
    struct Row {
        K kind;
        const char* dueDateLabel;
        bool isMoney, hasShipping, linesHaveItems, editsDate, editsSalesperson, hasCharges, checksNumber, stock;
    };
    // The flags are matched to the fields by position alone, in the order declared above. Two
    // swapped flags still compile, so count the columns when adding one.
    const Row rows[] = {
        {K::quote, "Expiry date", false, true, true, true, true, true, false, true},
        {K::salesOrder, "Expected shipment date", false, true, true, true, true, true, true, true},
        {K::invoice, "Due date", true, true, true, true, true, true, true, true},
        {K::retainerInvoice, "", true, false, false, true, false, false, true, false},
        {K::creditNote, "", true, true, true, true, false, false, true, false},
        {K::payment, "", false, true, true, false, false, false, false, false},
        {K::salesReturn, "", false, true, true, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(RecordKind::rawValue(row.kind));
        EXPECT_EQ(RecordKind::dueDateLabel(row.kind), row.dueDateLabel);
        // There is no column for this: a kind has a due date exactly when its label isn't empty,
        // so the two answers must agree.
        EXPECT_EQ(RecordKind::hasDueDate(row.kind), !std::string_view(row.dueDateLabel).empty());
        EXPECT_EQ(RecordKind::isMoney(row.kind), row.isMoney);
        EXPECT_EQ(RecordKind::hasShipping(row.kind), row.hasShipping);
        EXPECT_EQ(RecordKind::linesHaveItems(row.kind), row.linesHaveItems);
        EXPECT_EQ(RecordKind::editsDate(row.kind), row.editsDate);
        EXPECT_EQ(RecordKind::editsSalesperson(row.kind), row.editsSalesperson);
        EXPECT_EQ(RecordKind::hasCharges(row.kind), row.hasCharges);
        EXPECT_EQ(RecordKind::checksNumber(row.kind), row.checksNumber);
        EXPECT_EQ(RecordKind::showsLineStock(row.kind), row.stock);
    }
}

}  // namespace PlanwrightRecordKindTest
}  // namespace tarnel
