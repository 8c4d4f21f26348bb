// Reading Zoho document rows and details into records.
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The text must be valid JSON, since the parsed result is dereferenced straight away. The fetch
// time is fixed because these tests don't look at it.
DocumentRecord read(const char* text, DocumentKind kind)
{
    return DocumentRecord::fromZoho(*parseJson(text), kind, Date::fromReferenceSeconds(10), false);
}

TEST(DocumentRecordZohoTest, AnIDThatIsNotNumericRefusesTheRow)
{
    // Other numerals ("½", Arabic-Indic digits) would reach request paths and web addresses.
    for (const char* row :
         {R"({"invoice_id":" 7"})", R"({"invoice_id":"7a"})", R"({"invoice_id":""})", "{}",
          R"({"invoice_id":"\u00bd"})", R"({"invoice_id":"\u0664\u0661"})", R"({"invoice_id":true})"}) {
        // A row that is read without an error reaches ADD_FAILURE, which names the row. The loop
        // then goes on, so one run reports each bad row.
        try {
            read(row, DocumentKind::invoices);
            ADD_FAILURE() << row;
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(),
                         "Zoho returned a invoice without a valid ID. The previous search directory was kept.");
        }
    }
    // A JSON number is accepted as well as a text, and is stored as its digits.
    EXPECT_EQ(read(R"({"invoice_id":70})", DocumentKind::invoices).id, "70");
}

TEST(DocumentRecordZohoTest, EachKindTakesItsOwnAmountsAndStatus)
{
    // A payment's total comes from "amount", so the 99 under "total" is ignored, and its balance
    // comes from "unused_amount". The invoice numbers are split at commas and trimmed, and the
    // empty pieces are dropped.
    const DocumentRecord payment = read(R"({"payment_id":"1","amount":"25.50","unused_amount":5,"total":99,
                 "invoice_numbers":" INV-1 ,, INV-2 ,","customer_id":" 42 "})",
                                        DocumentKind::paymentsReceived);
    EXPECT_EQ(payment.total, Decimal::parse("25.5"));
    EXPECT_EQ(payment.balance, Decimal(5));
    // Without a payment mode in the row, a payment still holds an empty text rather than no value,
    // and likewise an empty list of applications.
    EXPECT_EQ(payment.paymentMode, "");
    EXPECT_EQ(payment.invoiceNumbers, (std::vector<std::string>{"INV-1", "INV-2"}));
    EXPECT_EQ(payment.applications, std::vector<DocumentApplication>{});
    EXPECT_EQ(payment.customerID, "42");

    // An empty "salesreturn_status" counts as missing, so "status" is used. The total is not taken
    // over for a sales return.
    const DocumentRecord ret = read(R"({"salesreturn_id":"2","salesreturn_status":"","status":"delivered","total":9})",
                                    DocumentKind::salesReturns);
    EXPECT_EQ(ret.status, "delivered");
    EXPECT_EQ(ret.total, std::nullopt);

    // The package's own status is empty, so the shipment's stands in for it. Its own tracking
    // number is filled in and wins over the shipment's.
    const DocumentRecord package = read(R"({"package_id":"3","status":"","total_quantity":4,"tracking_number":"OWN",
                 "shipment_order":{"status":"delivered","shipping_date":"2026-12-01","tracking_number":"OTHER"}})",
                                        DocumentKind::packages);
    EXPECT_EQ(package.status, "delivered");
    EXPECT_EQ(package.shipmentStatus, "delivered");
    EXPECT_EQ(package.shipmentDate, "2026-12-01");
    EXPECT_EQ(package.trackingNumber, "OWN");
    EXPECT_EQ(package.quantity, Decimal(4));

    // Fields that belong to payments stay absent on an invoice even when the row has them. A
    // customer ID that isn't all digits is dropped without refusing the row, unlike the record's
    // own ID.
    const DocumentRecord invoice =
        read(R"({"invoice_id":"4","payment_mode":"cash","customer_id":"4-2"})", DocumentKind::invoices);
    EXPECT_EQ(invoice.paymentMode, std::nullopt);
    EXPECT_EQ(invoice.invoiceNumbers, std::nullopt);
    EXPECT_EQ(invoice.customerID, std::nullopt);
}

TEST(DocumentRecordZohoTest, LinesApplicationsAndReceiptsKeepTheirPlaces)
{
    // A line's ID is its position, a colon and Zoho's line ID, here "0:77". The second line has no
    // Zoho ID and becomes "1:", so lines without one still differ from each other.
    const DocumentRecord invoice = read(R"({"invoice_id":"1","line_items":[
        {"line_item_id":"77","item_id":" 42 ","name":" Base ","quantity":"2.50","rate":10,"item_total":"25"},
        {"item_id":"4-2","quantity":"2,5"}]})",
                                        DocumentKind::invoices);
    ASSERT_EQ(invoice.lines.size(), 2u);
    EXPECT_EQ(invoice.lines[0],
              (DocumentLine{"0:77", "Base", "", "", "", Decimal::parse("2.5"), Decimal(10), Decimal(25), "42"}));
    EXPECT_EQ(invoice.lines[1].id, "1:");
    EXPECT_EQ(invoice.lines[1].itemID, std::nullopt);
    // "2,5" is not read as a number, so the quantity is absent, but the line itself stays.
    EXPECT_EQ(invoice.lines[1].quantity, std::nullopt);

    // Rate and total are dropped from package lines although the row holds them, in step with
    // packages having no amounts.
    const DocumentRecord package =
        read(R"({"package_id":"2","line_items":[{"rate":10,"item_total":20,"quantity":2}]})", DocumentKind::packages);
    EXPECT_EQ(package.lines.at(0).rate, std::nullopt);
    EXPECT_EQ(package.lines.at(0).total, std::nullopt);

    // The first invoice has only "total" and "balance", so those are used. The second also has
    // "invoice_amount" and "balance_amount", which win: 60 over 50 and 1 over 7.
    const DocumentRecord payment = read(R"({"payment_id":"3","invoices":[
        {"invoice_id":"9","amount_applied":5,"total":50,"balance":7},
        {"invoice_id":"8","invoice_amount":60,"total":50,"balance_amount":1,"balance":7}]})",
                                        DocumentKind::paymentsReceived);
    ASSERT_EQ(payment.applications->size(), 2u);
    EXPECT_EQ((*payment.applications)[0], (DocumentApplication{"0:9", "", "", Decimal(5), Decimal(50), Decimal(7)}));
    EXPECT_EQ((*payment.applications)[1].total, Decimal(60));
    EXPECT_EQ((*payment.applications)[1].balance, Decimal(1));

    // An entry in "line_items" that isn't an object is skipped, while the receipt around it is
    // kept with no lines.
    const DocumentRecord returned = read(R"({"salesreturn_id":"4","receives":[
        {"receive_id":"5","receive_number":"RC-1","line_items":[{"line_item_id":"6","name":"Base","quantity":1}]},
        {"receive_id":"7","line_items":[1]}]})",
                                         DocumentKind::salesReturns);
    ASSERT_EQ(returned.receipts->size(), 2u);
    EXPECT_EQ((*returned.receipts)[0].lines, (std::vector<DocumentReceipt::Line>{{"0:6", "Base", "", Decimal(1)}}));
    EXPECT_TRUE((*returned.receipts)[1].lines.empty());
    // What counts is that the key exists: a null under it gives an empty list, and "receives" is
    // not tried after it.
    EXPECT_TRUE(read(R"({"salesreturn_id":"4","salesreturnreceives":null,"receives":[{"receive_id":"5"}]})",
                     DocumentKind::salesReturns)
                    .receipts->empty())
        << "the receipts key, when present, is the one read";
}

}  // namespace
}  // namespace tarnel
