// What a document record shows of itself: its number, status and amounts, its search fields and
// the summary put on the clipboard.
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/documents/DocumentRecord.h"
#include "core/documents/DocumentSearchFields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {
namespace {

// Amounts and dates are formatted for the locale in LC_ALL, so each test runs under US English and
// the variable is set to C.UTF-8 afterwards. The helpers build a record with a fixed fetch time
// and the closing line its summary should have.
class DocumentRecordTextsTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "en_US.UTF-8", 1); }
    void TearDown() override { setenv("LC_ALL", "C.UTF-8", 1); }

    // Fields that belong to one kind are optional and absent on the others. Payments get theirs
    // present but empty here, and sales returns their receipts, so a test can add to the lists
    // through the pointer syntax; doing that on another kind would touch an empty optional.
    static DocumentRecord record(DocumentKind kind, bool isDetail = false)
    {
        DocumentRecord made;
        made.id = "460001";
        made.kind = kind;
        made.fetchedAt = Date::fromReferenceSeconds(819'000'000);
        made.isDetail = isDetail;
        if (kind == DocumentKind::paymentsReceived) {
            made.paymentMode = "";
            made.applications.emplace();
            made.invoiceNumbers.emplace();
        }
        if (kind == DocumentKind::salesReturns) made.receipts.emplace();
        return made;
    }

    // Formats the time with the same call the expected text relies on, so a test doesn't spell out
    // a date that shifts with the machine's time zone.
    static std::string freshness(const DocumentRecord& made)
    {
        return std::string(made.isDetail ? "Details checked" : "Directory snapshot") + ": " +
               Format::dateTime(made.fetchedAt, Format::currentLocale());
    }
};

TEST_F(DocumentRecordTextsTest, NumberStatusAndCurrencyLabels)
{
    DocumentRecord invoice = record(DocumentKind::invoices);
    EXPECT_EQ(invoice.displayNumber(), "ID 460001");
    EXPECT_EQ(invoice.statusLabel(), "Not provided");
    EXPECT_EQ(invoice.currencyLabel(), "Currency not provided");
    invoice.number = "INV-7";
    invoice.currency = "USD";
    EXPECT_EQ(invoice.displayNumber(), "INV-7");
    EXPECT_EQ(invoice.currencyLabel(), "USD");
    // Underscores become spaces and each word gets one capital with the rest lowered. The last
    // case shows that this reaches beyond ASCII: "ÉTÉ_x" gives "Été X".
    for (const auto& [status, label] :
         std::vector<std::pair<std::string, std::string>>{{"partially_paid", "Partially Paid"},
                                                          {"delivered", "Delivered"},
                                                          {"OVERDUE", "Overdue"},
                                                          {"ÉTÉ_x", "Été X"}}) {
        invoice.status = status;
        EXPECT_EQ(invoice.statusLabel(), label);
    }
    // 12.345 lies exactly between two cents and comes out as 12.34, not 12.35.
    EXPECT_EQ(invoice.formattedAmount(Decimal::parse("12.345")), "$12.34");
    EXPECT_EQ(invoice.formattedAmount(std::nullopt), "Not provided");
}

std::vector<std::string> searchFieldsOf(const DocumentRecord& record)
{
    std::vector<std::string> fields;
    // The fields arrive as views, so they are copied into strings that outlive the callback.
    forEachSearchField(record, [&fields](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

TEST_F(DocumentRecordTextsTest, SearchFieldsAreTenThenTheNumbersOfSubRecords)
{
    // A nearly empty record still yields ten fields: a missing text keeps its place, so the
    // positions checked below stay fixed.
    EXPECT_EQ(searchFieldsOf(record(DocumentKind::quotes)).size(), 10u);
    DocumentRecord payment = record(DocumentKind::paymentsReceived);
    payment.number = "PAY-1";
    payment.paymentMode = "Cash";
    payment.salesperson = "Ada";
    // Applied invoices add their numbers from position 10 on, and the payment's plain invoice
    // numbers follow them.
    payment.applications->push_back({"0:9", "INV-9", "", {}, {}, {}});
    payment.invoiceNumbers->push_back("INV-10");
    const std::vector<std::string> fields = searchFieldsOf(payment);
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[0], "PAY-1");
    EXPECT_EQ(fields[8], "Cash");
    EXPECT_EQ(fields[9], "Ada");
    EXPECT_EQ(fields[10], "INV-9");
    EXPECT_EQ(fields[11], "INV-10");
    DocumentRecord returned = record(DocumentKind::salesReturns);
    returned.receipts->push_back({"0:5", "RC-5", "", "", {}});
    EXPECT_EQ(searchFieldsOf(returned).back(), "RC-5");
}

TEST_F(DocumentRecordTextsTest, InvoiceSummaryLeavesOutEmptyFacts)
{
    DocumentRecord invoice = record(DocumentKind::invoices);
    invoice.number = "INV-00012";
    invoice.customer = "Ada Lane";
    invoice.status = "partially_paid";
    invoice.date = "2026-12-01";
    invoice.currency = "USD";
    invoice.total = Decimal::parse("1250.5");
    invoice.balance = Decimal(250);
    // The reference was never set and gets no line. Only the total names the currency, and a blank
    // line parts the facts from the time they were fetched.
    EXPECT_EQ(invoice.copySummary(), "Invoice: INV-00012\nCustomer: Ada Lane\nStatus: Partially Paid\nDate: "
                                     "2026-12-01\nTotal (USD): $1,250.50\nBalance due: $250.00\n\n" +
                                         freshness(invoice));
}

TEST_F(DocumentRecordTextsTest, EachKindAddsItsOwnFacts)
{
    DocumentRecord quote = record(DocumentKind::quotes, true);
    // A quote has no balance label, so this balance must not show up in the summary. With no
    // currency set, the total is a bare 10.00 with no symbol.
    quote.balance = Decimal(5);
    quote.total = Decimal(10);
    EXPECT_EQ(quote.copySummary(),
              "Quote: ID 460001\nStatus: Not provided\nTotal (Currency not provided): 10.00\n\n" + freshness(quote));

    DocumentRecord payment = record(DocumentKind::paymentsReceived);
    payment.number = "PAY-1";
    payment.currency = "USD";
    payment.total = Decimal(40);
    // An application without a number is called "Invoice", and its missing amount is written out
    // as "Not provided". The second one has no date, and that part is simply left out.
    payment.applications->push_back({"0:9", "", "2026-11-02", {}, {}, {}});
    payment.applications->push_back({"1:8", "INV-8", "", Decimal(15), {}, {}});
    // A payment with no status says so, on its row and in its summary, as every record does.
    EXPECT_EQ(payment.statusLabel(), "Not provided");
    EXPECT_EQ(payment.copySummary(), "Payment: PAY-1\nStatus: Not provided\nAmount (USD): $40.00\nUnused amount: Not "
                                     "provided\n\nApplied to invoices:\nInvoice \u00B7 2026-11-02 \u00B7 Applied Not "
                                     "provided\nINV-8 \u00B7 Applied $15.00\n\n" +
                                         freshness(payment));

    DocumentRecord package = record(DocumentKind::packages);
    package.total = Decimal(3);
    package.trackingNumber = "1Z9";
    // The total set above stays out because packages carry no amounts; their quantity is shown
    // instead, even when it is missing.
    EXPECT_EQ(package.copySummary(),
              "Package: ID 460001\nStatus: Not provided\nQuantity: Not provided\nTracking: 1Z9\n\n" +
                  freshness(package));

    DocumentRecord returned = record(DocumentKind::salesReturns);
    returned.receipts->push_back({"0:1", "", "", "not shown", {}});
    // A receipt line goes by its name, or by its SKU when the name is empty. "Door" therefore
    // hides "D1", the second line shows "D2", and the third has neither and adds nothing.
    returned.receipts->push_back({"1:2",
                                  "RC-2",
                                  "2026-12-02",
                                  "",
                                  {{"0:1", "Door", "D1", Decimal(2)}, {"1:2", "", "D2", {}}, {"2:", "", "", {}}}});
    EXPECT_EQ(returned.copySummary(),
              "Sales return: ID 460001\nStatus: Not provided\n\nReturn receipts:\nReceipt\nRC-2 \u00B7 2026-12-02 "
              "\u00B7 Door Qty 2 \u00B7 D2\n\n" +
                  freshness(returned));
}

TEST_F(DocumentRecordTextsTest, LineItemsShowTheirPartsAndKeepAnEmptyLine)
{
    DocumentRecord order = record(DocumentKind::salesOrders);
    order.number = "SO-1";
    order.currency = "USD";
    // The first line has every part shown in a summary, the second only a quantity and the third
    // nothing at all.
    order.lines = {{"0:1", "Base", "B24", "Maple", "ea", Decimal(2), Decimal(10), Decimal(20), {}},
                   {"1:2", "", "", "", "", Decimal(2), {}, {}, {}},
                   {"2:3", "", "", "", "", {}, {}, {}, {}}};
    // "Qty 2 " keeps the space that would come before a unit. The third item leaves an empty line
    // of its own, so three newlines stand before the closing line instead of two.
    EXPECT_EQ(order.copySummary(),
              "Sales order: SO-1\nStatus: Not provided\nTotal (USD): Not provided\n\nLine items:\nBase \u00B7 B24 "
              "\u00B7 Maple \u00B7 Qty 2 ea \u00B7 Rate $10.00 \u00B7 Total $20.00\nQty 2 \n\n\n" +
                  freshness(order));
}

}  // namespace
}  // namespace tarnel
