// Document directories, details, quotes for editing and PDFs through the relay.
#include "core/common/TarnelError.h"
#include "core/documents/DocumentAccess.h"
#include "zoho/ZohoBooksFixture.h"

namespace tarnel::testing {
namespace {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// These tests queue relay answers, call one document operation and then check the result together
// with the queries that were sent. When more requests than answers are expected, they count on the
// last answer being served again.
class ZohoDocumentsTest : public ZohoBooksTest {
protected:
    static std::vector<std::string> recordIDs(const std::vector<DocumentRecord>& records)
    {
        std::vector<std::string> ids;
        for (const auto& record : records) ids.push_back(record.id);
        return ids;
    }
};

// An empty page is a valid result for a directory, so it must neither fail nor lead to a second
// page.
TEST_F(ZohoDocumentsTest, AnEmptyFirstPageIsAnEmptyDirectoryAfterOneRequest)
{
    readsAnswer({listPage("estimates", Json::array())});
    EXPECT_TRUE(zoho->documents(DocumentKind::quotes, organization).empty());
    ASSERT_EQ(relayed().size(), 1u);
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "books"},
                                      {"path", "estimates"},
                                      {"organizationId", organization},
                                      {"page", "1"},
                                      {"per_page", "200"},
                                      {"filter_by", "Status.All"}}));
}

// Every kind: its list pages of 200 with its own filter, its detail under its body key, and a
// refusal naming its access scope.
TEST_F(ZohoDocumentsTest, EachKindReadsItsOwnListDetailAndRefusal)
{
    // The service and the scope are spelled out here, while the endpoint and the keys come from
    // the kind's own info, so a wrong service or scope there cannot confirm itself.
    struct Case {
        DocumentKind kind;
        const char* service;
        const char* scope;
    };
    // Quotes and received payments are read from Books, the other kinds from Inventory. Retainer
    // invoices and invoices share one scope, so the refusal has to tell those two apart by kind,
    // not by scope.
    const Case cases[] = {
        {DocumentKind::quotes, "books", "ZohoBooks.estimates.READ"},
        {DocumentKind::retainerInvoices, "inventory", "ZohoInventory.invoices.READ"},
        {DocumentKind::salesOrders, "inventory", "ZohoInventory.salesorders.READ"},
        {DocumentKind::invoices, "inventory", "ZohoInventory.invoices.READ"},
        {DocumentKind::packages, "inventory", "ZohoInventory.packages.READ"},
        {DocumentKind::creditNotes, "inventory", "ZohoInventory.creditnotes.READ"},
        {DocumentKind::paymentsReceived, "books", "ZohoBooks.customerpayments.READ"},
        {DocumentKind::salesReturns, "inventory", "ZohoInventory.salesreturns.READ"},
    };
    for (const Case& row : cases) {
        const DocumentKindInfo& kindInfo = info(row.kind);
        SCOPED_TRACE(std::string(rawValue(row.kind)));
        const std::string endpoint(kindInfo.endpoint);
        const std::string idKey(kindInfo.idKey);
        // The log grows across the kinds, so queries are found relative to this count: sent is
        // page 1, sent + 1 is page 2 and sent + 2 is the detail.
        const std::size_t sent = relayed().size();
        // The first page is full with 200 rows, so a second is asked for; its 3 rows end the read,
        // which makes 203 records. The number is set on the first page only.
        readsAnswer({listPage(endpoint, idRows(idKey, 1, 200, Json{{std::string(kindInfo.numberKey), "N-1"}})),
                     listPage(endpoint, idRows(idKey, 201, 3))});
        const std::vector<DocumentRecord> records = zoho->documents(row.kind, organization);
        // Stops the test on a wrong count, because front() and back() must not be called on an
        // empty vector.
        ASSERT_EQ(records.size(), 203u);
        EXPECT_EQ(records.front().kind, row.kind);
        EXPECT_EQ(records.front().number, "N-1");
        EXPECT_FALSE(records.back().isDetail);
        // This is the query for page 2, which must repeat the filter of page 1 for the kinds that
        // have one.
        QueryItems expected{{"service", row.service},
                            {"path", endpoint},
                            {"organizationId", organization},
                            {"page", "2"},
                            {"per_page", "200"}};
        if (kindInfo.listFilter) expected.emplace_back("filter_by", std::string(*kindInfo.listFilter));
        EXPECT_EQ(queryOf(sent + 1), expected);

        // The detail sits under the kind's body key, which is looked up separately from the
        // endpoint used as the list key.
        readsAnswer({okAnswer(Json{{std::string(kindInfo.bodyKey), Json{{idKey, "77"}}}})});
        const DocumentRecord detail = zoho->documentDetail(row.kind, "77", organization);
        EXPECT_TRUE(detail.isDetail);
        EXPECT_EQ(detail.kind, row.kind);
        EXPECT_EQ(queryOf(sent + 2).at(1), (std::pair<std::string, std::string>{"path", endpoint + "/77"}));

        // A refusal by Zoho becomes an error that carries the document kind, so a caller can read
        // the kind back instead of searching the sentence for it.
        readsAnswer({zohoAnswer(403, R"({"code":57,"message":"You are not authorized to perform this operation"})")});
        const std::exception_ptr refused = failureOf([&] { zoho->documents(row.kind, organization); });
        EXPECT_TRUE(failsWith<TarnelError>(refused, documentAccessRequired(row.kind).errorDescription()));
        const auto error = caught<TarnelError>(refused);
        // The error is dereferenced below, so a failure of another type has to end the test here.
        ASSERT_TRUE(error);
        EXPECT_EQ(deniedDocumentKind(*error), row.kind);
        EXPECT_NE(error->errorDescription().find(row.scope), std::string::npos);
        // Code 57 with status 401 means the same refusal as with 403, and a detail read reports it
        // in the same words as a list read.
        readsAnswer({zohoAnswer(401, R"({"code":57})")});
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documentDetail(row.kind, "77", organization); }),
                                           documentAccessRequired(row.kind).errorDescription()));
    }
}

// A kind without a list filter leaves filter_by out of the query altogether instead of sending an
// empty value.
TEST_F(ZohoDocumentsTest, KindsWithoutAFilterSendNone)
{
    readsAnswer({listPage("salesorders", idRows("salesorder_id", 1, 2))});
    EXPECT_EQ(zoho->documents(DocumentKind::salesOrders, organization).size(), 2u);
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "inventory"},
                                      {"path", "salesorders"},
                                      {"organizationId", organization},
                                      {"page", "1"},
                                      {"per_page", "200"}}));
}

// The list is normally found under the endpoint's name, as in the test of all kinds. These two
// kinds accept one more key each, and any other key must fail rather than pass for an empty
// directory.
TEST_F(ZohoDocumentsTest, PaymentsAndPackagesAreAlsoReadUnderTheirSecondKey)
{
    readsAnswer({listPage("customer_payments", idRows("payment_id", 1, 3, Json{{"amount", "10.50"}}))});
    const auto payments = zoho->documents(DocumentKind::paymentsReceived, organization);
    ASSERT_EQ(payments.size(), 3u);
    // The amount came as the text "10.50"; it is compared as a decimal, so the trailing zero makes
    // no difference.
    EXPECT_EQ(payments[0].total, Decimal::parse("10.5"));
    EXPECT_EQ(payments[0].kind, DocumentKind::paymentsReceived);

    readsAnswer({listPage("package", idRows("package_id", 1, 2))});
    EXPECT_EQ(zoho->documents(DocumentKind::packages, organization).size(), 2u);

    // Close to the accepted key, but not accepted: the rows are not picked up from an unknown key.
    readsAnswer({listPage("payments", idRows("payment_id", 1, 2))});
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documents(DocumentKind::paymentsReceived, organization); }),
        "Zoho returned an incomplete payments received directory. The previous directory was kept."));
}

// Page 1 holds IDs 1 to 50 and page 2 holds 40 to 59. The 11 repeats, 40 to 50, are dropped and 9
// new ones added, so 50 + 9 = 59 records remain.
TEST_F(ZohoDocumentsTest, PagesFollowThePageContextAndKeepTheFirstOfEachID)
{
    // The context, given as a list, sets the page size to 50, so 50 rows are a full page and the
    // read goes on. Measured against the requested 200 they would have ended it.
    readsAnswer({listPage("invoices", idRows("invoice_id", 1, 50, Json{{"invoice_number", "first"}}),
                          Json::array({Json{{"per_page", 50}}})),
                 listPage("invoices", idRows("invoice_id", 40, 20, Json{{"invoice_number", "again"}}), Json::array()),
                 listPage("invoices", Json::array())});
    const auto invoices = zoho->documents(DocumentKind::invoices, organization);
    ASSERT_EQ(invoices.size(), 59u);
    // Index 45 is ID 46, which both pages contain, so its number shows which of the two rows was
    // kept.
    EXPECT_EQ(invoices[45].number, "first");
    EXPECT_EQ(invoices.back().id, "59");
    // Page 2 has an empty context, so its rows are measured against 200 again and the third queued
    // answer is not asked for.
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2"})) << "20 rows of 200 end the read";
}

// The text "true" counts as an announcement. The same three rows come back for page 2 without a
// single new ID, and the read fails instead of asking for page after page.
TEST_F(ZohoDocumentsTest, APageThatAnnouncesMoreButOnlyRepeatsFails)
{
    readsAnswer({listPage("creditnotes", idRows("creditnote_id", 1, 3), Json{{"has_more_page", "true"}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documents(DocumentKind::creditNotes, organization); }),
                               "Zoho credit notes pagination did not finish. The previous directory was kept."));
    EXPECT_EQ(relayed().size(), 2u);
}

// Each page brings two new IDs and announces more, so neither a repeat nor a short page can end
// the read; just the page limit can. Reaching it is a failure, and the 2000 rows read so far are
// not returned as if complete.
TEST_F(ZohoDocumentsTest, PageOneThousandIsTheLast)
{
    std::vector<Answer> pages;
    for (int page = 0; page < 1000; ++page) {
        // Page 0 holds IDs 1 and 2, page 1 holds 3 and 4, and page 999 holds 1999 and 2000, so no
        // ID occurs twice.
        pages.push_back(
            listPage("salesreturns", idRows("salesreturn_id", page * 2 + 1, 2), Json{{"has_more_page", true}}));
    }
    readsAnswer(std::move(pages));
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documents(DocumentKind::salesReturns, organization); }),
                               "Zoho sales returns pagination did not finish. The previous directory was kept."));
    EXPECT_EQ(relayed().size(), 1000u);
}

// One bad row fails the whole read, although invoice 1 beside it is valid. Skipping the row would
// replace the directory with one that silently lacks a document.
TEST_F(ZohoDocumentsTest, ARowWithoutAValidIDFailsTheDirectory)
{
    readsAnswer({listPage("invoices", Json::array({Json{{"invoice_id", "1"}}, Json{{"invoice_id", "2x"}}}))});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documents(DocumentKind::invoices, organization); }),
                               "Zoho returned a invoice without a valid ID. The previous search directory was kept."));
}

// The record ID and the organization are both checked, and the sentence depends on the operation:
// the directory names the organization alone, the others name the record or quote as well.
TEST_F(ZohoDocumentsTest, InvalidIDsFailBeforeAnyRequest)
{
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documents(DocumentKind::quotes, ""); }),
                                       "Choose a valid organization in Settings."));
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documentDetail(DocumentKind::quotes, "12a", organization); }),
                               "Invalid Zoho record or organization ID."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documentPDF(DocumentKind::invoices, "7", ""); }),
                                       "Invalid Zoho record or organization ID."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->quoteForEditing("", organization); }),
                                       "Invalid Zoho quote or organization ID."));
    // Both IDs are valid here, so the kind itself is refused: sales returns have no PDF to show.
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documentPDF(DocumentKind::salesReturns, "7", organization); }),
        "Tarnel shows the PDF of quotes, invoices, retainer invoices, sales orders and credit notes only."));
    EXPECT_TRUE(relayed().empty());
}

// Other numerals pass a Unicode digit test but must never reach a path or a web address.
TEST_F(ZohoDocumentsTest, IDsOfOtherNumeralsFailBeforeAnyRequest)
{
    // The digits spell 4100 in Arabic-Indic numerals, so nothing but the numeral system differs
    // from an ID the other tests accept.
    const std::string arabicIndic = "\u0664\u0661\u0660\u0660";
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documents(DocumentKind::quotes, arabicIndic); }),
                                       "Choose a valid organization in Settings."));
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documentDetail(DocumentKind::quotes, arabicIndic, organization); }),
        "Invalid Zoho record or organization ID."));
    // Here the record ID is plain and the organization is the one in other numerals, so both
    // arguments are covered.
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documentPDF(DocumentKind::quotes, "4100", arabicIndic); }),
                                       "Invalid Zoho record or organization ID."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->quoteForEditing(arabicIndic, organization); }),
                                       "Invalid Zoho quote or organization ID."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->customerDetail(arabicIndic, organization); }),
                                       "Invalid Zoho customer ID."));
    EXPECT_TRUE(relayed().empty());
}

// A detail is taken only if its ID equals the one asked for. A different ID and a missing body are
// told apart by their sentences.
TEST_F(ZohoDocumentsTest, ADetailIsTheRecordAskedFor)
{
    readsAnswer({okAnswer(Json{{"invoice", Json{{"invoice_id", "7"}, {"invoice_number", "INV-7"}, {"balance", 5}}}})});
    const DocumentRecord invoice = zoho->documentDetail(DocumentKind::invoices, "7", organization);
    EXPECT_TRUE(invoice.isDetail);
    EXPECT_EQ(invoice.number, "INV-7");
    EXPECT_EQ(invoice.balance, Decimal(5));
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"invoices/7"}));

    readsAnswer({okAnswer(Json{{"invoice", Json{{"invoice_id", "8"}}}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documentDetail(DocumentKind::invoices, "7", organization); }),
                               "Zoho returned a different record. The selected document was not replaced."));
    // The plural key belongs to a list answer; an invoice detail is not looked for under it.
    readsAnswer({okAnswer(Json{{"invoices", Json::array()}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documentDetail(DocumentKind::invoices, "7", organization); }),
                               "Zoho did not return this invoice's details."));
}

// The entry is chosen by its ID and not by its position: package 6 comes first and is passed over,
// and the numeric 7 matches the text "7".
TEST_F(ZohoDocumentsTest, APackageDetailMayComeAsTheOneMatchingEntryOfAList)
{
    readsAnswer({okAnswer(Json{{"package", Json::array({Json{{"package_id", "6"}}, Json{{"package_id", 7}}})}})});
    EXPECT_EQ(zoho->documentDetail(DocumentKind::packages, "7", organization).id, "7");

    // Two entries with the wanted ID leave no single match, so neither is taken.
    readsAnswer({okAnswer(Json{{"package", Json::array({Json{{"package_id", "7"}}, Json{{"package_id", "7"}}})}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documentDetail(DocumentKind::packages, "7", organization); }),
                               "Zoho did not return this package's details."));
}

TEST_F(ZohoDocumentsTest, AQuoteForEditingMustBeTheOneAskedFor)
{
    // The numbers agree with each other, 2 x 10 = 20 for the line and 20.00 for the total, so the
    // import has no pricing reason to refuse the quote. The numeric ID must match the text "4100".
    Json estimate{
        {"estimate_id", 4100},
        {"estimate_number", "QT-9"},
        {"currency_code", "USD"},
        {"total", "20.00"},
        {"customer_id", "99"},
        {"customer_name", "Ada Lane"},
        {"line_items", Json::array({Json{{"name", "Base"}, {"quantity", 2}, {"rate", 10}, {"item_total", 20}}})}};
    readsAnswer({okAnswer(Json{{"estimate", estimate}})});
    const BooksEstimateImport imported = zoho->quoteForEditing("4100", organization);
    EXPECT_EQ(imported.id(), "4100");
    EXPECT_EQ(imported.currencyCode(), "USD");
    ASSERT_EQ(imported.draft().lines.size(), 1u);
    EXPECT_EQ(imported.draft().customer()->name, "Ada Lane");
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"estimates/4100"}));
    // The answer for 4100 is served again to a request for 4101, and a quote that was not asked
    // for must not reach the editor.
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->quoteForEditing("4101", organization); }),
                                       "Zoho did not return the requested quote. The current quote was kept."));

    // The import's own refusal is passed on.
    estimate["adjustment"] = 5;
    // The earlier answer was built from a copy of the estimate, so the changed one has to be
    // queued again. The ID matches now, which leaves the adjustment as the reason for the refusal.
    readsAnswer({okAnswer(Json{{"estimate", estimate}})});
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->quoteForEditing("4100", organization); }),
        "This quote uses pricing or tax rules the editor cannot represent. The current quote was kept."));
}

// Two checks with their own sentences: the answer has to be sent as a PDF, and its content has to
// be one. An accepted PDF is returned unchanged.
TEST_F(ZohoDocumentsTest, APDFIsTakenOnlyWhenItIsOne)
{
    readsAnswer({pdfAnswer("%PDF-1.7 quote")});
    EXPECT_EQ(zoho->documentPDF(DocumentKind::quotes, "4100", organization), "%PDF-1.7 quote");
    // The accept item asks the relay for a PDF and comes last in the query.
    EXPECT_EQ(queryOf(0).back(), (std::pair<std::string, std::string>{"accept", "pdf"}));

    // Sent as a PDF but holding a web page, so the way it was sent is not enough to accept it.
    readsAnswer({pdfAnswer("<html>sign in</html>")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documentPDF(DocumentKind::invoices, "7", organization); }),
                                       "Zoho didn't send a readable PDF. Try again in a moment."));
    // An ordinary JSON answer, even a successful one, is not a PDF, and the sentence names the
    // kind that was asked for.
    readsAnswer({okAnswer(Json{{"invoice", Json::object()}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->documentPDF(DocumentKind::creditNotes, "7", organization); }),
                               "Zoho didn't send a PDF for this credit note."));
}

}  // namespace
}  // namespace tarnel::testing
