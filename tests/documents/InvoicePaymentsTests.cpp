/*
 * Checks how payments are matched with an invoice: which ones are already applied to it, whether
 * it can receive more, and which unused payments could be offered. Two builders make an open
 * invoice and a payment that agree in customer and currency, and each test changes the one or two
 * fields that should alter the answer. Both lists of payments come back newest first.
 */
#include "core/documents/InvoicePayments.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The identifier and the number are separate keys: applications refer to 900, lists of invoice
// numbers to INV-9. The status, balance, customer and currency together make it able to receive
// payments.
DocumentRecord invoice()
{
    DocumentRecord made;
    made.id = "900";
    made.kind = DocumentKind::invoices;
    made.number = "INV-9";
    made.customerID = "42";
    made.status = "overdue";
    made.currency = "USD";
    made.balance = Decimal(100);
    return made;
}

// The balance is the unused part of the payment. Both lists are present but empty here, which
// differs from a list that is absent; a test gets the latter by calling reset.
DocumentRecord payment(std::string id, std::string number, std::string date,
                       std::optional<Decimal> unused = Decimal(10))
{
    DocumentRecord made;
    made.id = std::move(id);
    made.kind = DocumentKind::paymentsReceived;
    made.number = std::move(number);
    made.date = std::move(date);
    made.customerID = "42";
    made.currency = "USD";
    made.balance = unused;
    made.applications.emplace();
    made.invoiceNumbers.emplace();
    return made;
}

std::vector<std::string> paymentIDs(const std::vector<DocumentRecord>& records)
{
    std::vector<std::string> found;
    for (const DocumentRecord& record : records) found.push_back(record.id);
    return found;
}

TEST(InvoicePayments, AppliedByApplicationsElseByInvoiceNumber)
{
    // An application of zero to this invoice does not count as applied. Since the payment has
    // applications, its invoice numbers are not consulted, although they name INV-9.
    DocumentRecord zeroHere = payment("1", "PAY-1", "2026-12-01");
    zeroHere.applications->push_back({"0:900", "INV-9", "", Decimal(0), {}, {}});
    zeroHere.invoiceNumbers->push_back("INV-9");
    // Same rule from the other side: the application points to invoice 901, and that outweighs the
    // mention of INV-9.
    DocumentRecord elsewhere = payment("2", "PAY-2", "2026-12-01");
    elsewhere.applications->push_back({"0:901", "INV-10", "", Decimal(5), {}, {}});
    elsewhere.invoiceNumbers->push_back("INV-9");
    DocumentRecord byNumber = payment("3", "PAY-9", "2026-12-01");
    byNumber.invoiceNumbers->push_back("INV-9");
    // Matches through the 900 after the colon, with a different prefix and without any invoice
    // number.
    DocumentRecord byApplication = payment("4", "PAY-10", "2026-12-01");
    byApplication.applications->push_back({"3:900", "", "", Decimal(5), {}, {}});
    // With the applications absent and not merely empty, the invoice number still decides.
    DocumentRecord newer = payment("5", "PAY-0", "2026-12-02");
    newer.applications.reset();
    newer.invoiceNumbers = std::vector<std::string>{"INV-9"};
    // Copies a payment that matches by number and changes its kind, so the kind alone keeps it out
    // of the result.
    DocumentRecord credit = byNumber;
    credit.id = "6";
    credit.kind = DocumentKind::creditNotes;

    const std::vector<DocumentRecord> all{zeroHere, elsewhere, byNumber, byApplication, newer, credit};
    EXPECT_EQ(paymentIDs(InvoicePayments::applied(invoice(), all)), (std::vector<std::string>{"5", "3", "4"}))
        << "newest first, then the greater number as plain text (PAY-9 before PAY-10)";
    // An empty number cannot match by number, which leaves the one payment whose application names
    // the identifier.
    DocumentRecord unnumbered = invoice();
    unnumbered.number = "";
    EXPECT_EQ(paymentIDs(InvoicePayments::applied(unnumbered, all)), (std::vector<std::string>{"4"}));
}

TEST(InvoicePayments, OnlyOpenInvoicesWithABalanceCanReceive)
{
    EXPECT_TRUE(InvoicePayments::canReceive(invoice()));
    // The mixed case shows that the status is compared without regard to case.
    for (const char* closed : {"Draft", "PAID", "void"}) {
        DocumentRecord made = invoice();
        made.status = closed;
        EXPECT_FALSE(InvoicePayments::canReceive(made)) << closed;
    }
    // A balance that is not known is treated like a balance of zero: neither can receive a
    // payment.
    for (const std::optional<Decimal>& balance : {std::optional<Decimal>(Decimal(0)), std::optional<Decimal>()}) {
        DocumentRecord made = invoice();
        made.balance = balance;
        EXPECT_FALSE(InvoicePayments::canReceive(made));
    }
    DocumentRecord retainer = invoice();
    retainer.kind = DocumentKind::retainerInvoices;
    EXPECT_FALSE(InvoicePayments::canReceive(retainer));
}

TEST(InvoicePayments, AvailablePaymentsAreTheCustomersUnusedOnesInItsCurrency)
{
    // Still has 10 unused, but it is already applied to this invoice and so is not offered again.
    DocumentRecord applied = payment("1", "PAY-1", "2026-12-01");
    applied.applications->push_back({"0:900", "INV-9", "", Decimal(5), {}, {}});
    DocumentRecord lowerCase = payment("2", "PAY-2", "2026-12-01");
    lowerCase.currency = "usd";
    // A payment without a currency is accepted for the invoice's USD, while one that states EUR is
    // not.
    DocumentRecord noCurrency = payment("3", "PAY-3", "2026-12-03");
    noCurrency.currency = "";
    DocumentRecord euro = payment("4", "PAY-4", "2026-12-01");
    euro.currency = "EUR";
    DocumentRecord otherCustomer = payment("5", "PAY-5", "2026-12-01");
    otherCustomer.customerID = "43";
    DocumentRecord noCustomer = payment("6", "PAY-6", "2026-12-01");
    noCustomer.customerID.reset();
    const DocumentRecord used = payment("7", "PAY-7", "2026-12-01", Decimal(0));
    const DocumentRecord excluded = payment("8", "PAY-8", "2026-12-01");
    const std::vector<DocumentRecord> all{applied,       lowerCase,  noCurrency, euro,
                                          otherCustomer, noCustomer, used,       excluded};

    // Payment 8 would qualify but is excluded by its identifier. Of the two that remain, 3 is
    // newer than 2.
    EXPECT_EQ(paymentIDs(InvoicePayments::available(invoice(), all, {"8"})), (std::vector<std::string>{"3", "2"}));
    // Payment 6 has no customer either, yet two missing customers do not count as the same one.
    DocumentRecord anonymous = invoice();
    anonymous.customerID.reset();
    EXPECT_TRUE(InvoicePayments::available(anonymous, all).empty());
    // The balance is still 100 here, so the closed status alone empties the list.
    DocumentRecord paid = invoice();
    paid.status = "paid";
    EXPECT_TRUE(InvoicePayments::available(paid, all).empty());
}

}  // namespace
}  // namespace tarnel
