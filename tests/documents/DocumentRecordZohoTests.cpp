// Reading Zoho document rows and details into records.
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

DocumentRecord read(const char* text, DocumentKind kind)
{
    return DocumentRecord::fromZoho(*parseJson(text), kind, Date::fromReferenceSeconds(10), false);
}

TEST(DocumentRecordZohoTest, AnIDThatIsNotNumericRefusesTheRow)
{
    for (const char* row : {R"({"invoice_id":" 7"})", R"({"invoice_id":"7a"})", R"({"invoice_id":""})", "{}"}) {
        try {
            read(row, DocumentKind::invoices);
            ADD_FAILURE() << row;
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(),
                         "Zoho returned a invoice without a valid ID. The previous search directory was kept.");
        }
    }
    EXPECT_EQ(read(R"({"invoice_id":70})", DocumentKind::invoices).id, "70");
}

TEST(DocumentRecordZohoTest, EachKindTakesItsOwnAmountsAndStatus)
{
    const DocumentRecord payment = read(R"({"payment_id":"1","amount":"25.50","unused_amount":5,"total":99,
                 "invoice_numbers":" INV-1 ,, INV-2 ,","customer_id":" 42 "})",
                                        DocumentKind::paymentsReceived);
    EXPECT_EQ(payment.total, Decimal::parse("25.5"));
    EXPECT_EQ(payment.balance, Decimal(5));
    EXPECT_EQ(payment.paymentMode, "");
    EXPECT_EQ(payment.invoiceNumbers, (std::vector<std::string>{"INV-1", "INV-2"}));
    EXPECT_EQ(payment.applications, std::vector<DocumentApplication>{});
    EXPECT_EQ(payment.customerID, "42");

    const DocumentRecord ret = read(R"({"salesreturn_id":"2","salesreturn_status":"","status":"delivered","total":9})",
                                    DocumentKind::salesReturns);
    EXPECT_EQ(ret.status, "delivered");
    EXPECT_EQ(ret.total, std::nullopt);

    const DocumentRecord package = read(R"({"package_id":"3","status":"","total_quantity":4,"tracking_number":"OWN",
                 "shipment_order":{"status":"delivered","shipping_date":"2026-12-01","tracking_number":"OTHER"}})",
                                        DocumentKind::packages);
    EXPECT_EQ(package.status, "delivered");
    EXPECT_EQ(package.shipmentStatus, "delivered");
    EXPECT_EQ(package.shipmentDate, "2026-12-01");
    EXPECT_EQ(package.trackingNumber, "OWN");
    EXPECT_EQ(package.quantity, Decimal(4));

    const DocumentRecord invoice =
        read(R"({"invoice_id":"4","payment_mode":"cash","customer_id":"4-2"})", DocumentKind::invoices);
    EXPECT_EQ(invoice.paymentMode, std::nullopt);
    EXPECT_EQ(invoice.invoiceNumbers, std::nullopt);
    EXPECT_EQ(invoice.customerID, std::nullopt);
}

}  // namespace
}  // namespace tarnel
