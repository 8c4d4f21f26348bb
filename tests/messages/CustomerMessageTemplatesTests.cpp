// The fixed wordings of customer messages: every piece, in order, with and without its facts.
#include "core/messages/CustomerMessages.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using namespace CustomerMessages;

// The outer spaces in the name and phone matter: the wordings below expect both without them, so
// tidying these literals would drop the check on trimming.
const QuoteCompany company{" Brimmoral Kitchens ", "1 Main St", " 617-555-0100 ", "", "", ""};
const SalesRep dana{"Dana Reyes", "617-555-0199", "dana@example.com"};
const std::string pdfLink = "https://pw.example/watch/document/abc";

// The total goes in as 1234.5 and is expected as $1,234.50, which covers both the thousands comma
// and the padding to two decimals. The padded name must come out as "Hi Ada," with no stray
// spaces.
QuoteMessageFacts fullQuote() { return {"QT-000123", Decimal::parse("1234.5"), "USD", " Ada ", "Jan 31, 2027"}; }

// Returns a new source on each call, so a test can overwrite fields without touching another
// test's data. Total and balance differ (500 and 200) so that a wording that mixes them up fails.
DocumentMessageSource invoice()
{
    DocumentMessageSource source;
    source.kind = DocumentKind::invoices;
    source.number = " INV-7 ";
    source.firstName = "Bo";
    source.total = Decimal(500);
    source.balance = Decimal(200);
    source.currency = "USD";
    source.dueDate = " Feb 1, 2027 ";
    return source;
}

// An empty package stands for a link that covers one quote. The vector is taken by value and moved
// into the facts, so callers can pass a braced list.
PaymentLinkMessageFacts link(std::vector<std::string> package = {})
{
    return {"QT-9", "RET-4", Decimal(250), "USD", "Cy", "https://square.link/u/abc", std::move(package)};
}

TEST(QuoteMessageTemplateTest, ReadsEveryPartInOrder)
{
    // The salesperson's phone wins over the company's, which is also set here. The call line uses
    // the first name, the signature the full one. Only the text takes the PDF link; the email
    // speaks of an attachment instead.
    EXPECT_EQ(quoteText(fullQuote(), company, dana, pdfLink),
              "Hi Ada, here is quote QT-000123 from Brimmoral Kitchens for $1,234.50. It is valid until Jan 31, 2027. "
              "View the PDF: https://pw.example/watch/document/abc Reply here or call Dana at 617-555-0199 with any "
              "questions. \u2013 Dana Reyes, Brimmoral Kitchens");
    // The extra parentheses around the braced value are needed: without them the preprocessor
    // would split it at its commas and hand EXPECT_EQ too many arguments.
    EXPECT_EQ(quoteEmail(fullQuote(), company, dana),
              (EmailTexts{"Quote QT-000123 from Brimmoral Kitchens",
                          "Hi Ada,\n\nThank you for the opportunity to quote your project. Quote QT-000123 for "
                          "$1,234.50 is attached. It is valid until Jan 31, 2027.\n\nReply here or call Dana at "
                          "617-555-0199 with any questions.\n\nDana Reyes\nSales rep, Brimmoral Kitchens\n"
                          "617-555-0199 \u00B7 dana@example.com"}));
}

TEST(QuoteMessageTemplateTest, LeavesOutWhatIsMissing)
{
    // Each gap takes its own words with it. A name of only whitespace turns the greeting into
    // "Hi,", an absent total removes "for $...", and an empty date removes the whole validity
    // sentence.
    const QuoteMessageFacts bare{"QT-1", std::nullopt, "USD", " \n", ""};
    const QuoteCompany nameless{};
    struct Case {
        const char* name;
        QuoteCompany company;
        std::optional<SalesRep> rep;
        const char* text;
        const char* emailBody;
    };
    // The rows walk the fallbacks for the call line: the salesperson's phone, then the company's,
    // then no call at all. A phone without a name gives "call" and the number alone. In the email,
    // the "Sales rep" line appears only with a salesperson's name, and it ends there when the
    // company has no name. With nothing to sign, the body still ends in the blank line before the
    // signature.
    const std::vector<Case> cases{
        {"nothing known", nameless, std::nullopt, "Hi, here is quote QT-1 from us. Reply here with any questions.",
         "Hi,\n\nThank you for the opportunity to quote your project. Quote QT-1 is attached.\n\n"
         "Reply here with any questions.\n\n"},
        {"the company's phone without a salesperson", company, std::nullopt,
         "Hi, here is quote QT-1 from Brimmoral Kitchens. Reply here or call 617-555-0100 with any questions.",
         "Hi,\n\nThank you for the opportunity to quote your project. Quote QT-1 is attached.\n\n"
         "Reply here or call 617-555-0100 with any questions.\n\nBrimmoral Kitchens"},
        {"a salesperson without a name", company, SalesRep{"", "617-555-0199", ""},
         "Hi, here is quote QT-1 from Brimmoral Kitchens. Reply here or call 617-555-0199 with any questions.",
         "Hi,\n\nThank you for the opportunity to quote your project. Quote QT-1 is attached.\n\n"
         "Reply here or call 617-555-0199 with any questions.\n\nBrimmoral Kitchens\n617-555-0199"},
        {"a salesperson without a phone, a company without a name", nameless, SalesRep{"Dana Reyes", "", "d@x.co"},
         "Hi, here is quote QT-1 from us. Reply here with any questions. \u2013 Dana Reyes",
         "Hi,\n\nThank you for the opportunity to quote your project. Quote QT-1 is attached.\n\n"
         "Reply here with any questions.\n\nDana Reyes\nSales rep\nd@x.co"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(quoteText(bare, row.company, row.rep, std::nullopt), row.text) << row.name;
        EXPECT_EQ(quoteEmail(bare, row.company, row.rep).body, row.emailBody) << row.name;
    }
    // The subject uses the same "us" as the body when the company has no name, so it never ends in
    // a bare "from".
    EXPECT_EQ(quoteEmail(bare, nameless, std::nullopt).subject, "Quote QT-1 from us");
}

TEST(DocumentMessageTemplateTest, NamesTheDocumentAndWhatIsDue)
{
    EXPECT_EQ(documentText(invoice(), company, dana, pdfLink),
              "Hi Bo, here is invoice INV-7 from Brimmoral Kitchens for $500.00. $200.00 is due by Feb 1, 2027. View "
              "the PDF: https://pw.example/watch/document/abc Reply here or call Dana at 617-555-0199 with any "
              "questions. \u2013 Dana Reyes, Brimmoral Kitchens");
    // With no salesperson the call line falls back to the company's phone and the signature
    // shrinks to the company's name.
    EXPECT_EQ(documentEmail(invoice(), company, std::nullopt),
              (EmailTexts{"Invoice INV-7 from Brimmoral Kitchens",
                          "Hi Bo,\n\nInvoice INV-7 for $500.00 is attached. $200.00 is due by Feb 1, 2027.\n\n"
                          "Reply here or call 617-555-0100 with any questions.\n\nBrimmoral Kitchens"}));

    struct Case {
        const char* name;
        DocumentKind kind;
        // An absent balance and a balance of zero are separate inputs, but both must leave out the
        // sentence about what is due.
        std::optional<Decimal> balance;
        const char* dueDate;
        const char* number;
        const char* subject;
        // Starts with its own space when it isn't empty, so it can be joined straight onto "is
        // attached." whether or not anything is due.
        const char* owed;
    };
    // The due sentence needs both an invoice kind and an amount above zero: the sales order and
    // the credit note carry 200 and a date, yet stay silent. Without a date the sentence stops at
    // "is due." A blank number leaves just the kind, with no gap before "from".
    const std::vector<Case> cases{
        {"retainer invoice", DocumentKind::retainerInvoices, Decimal(200), "", "RET-2", "Retainer invoice RET-2",
         " $200.00 is due."},
        {"nothing owed", DocumentKind::invoices, Decimal(0), "Feb 1", "INV-7", "Invoice INV-7", ""},
        {"no balance", DocumentKind::invoices, std::nullopt, "Feb 1", "INV-7", "Invoice INV-7", ""},
        {"a sales order owes nothing here", DocumentKind::salesOrders, Decimal(200), "Feb 1", "SO-3",
         "Sales order SO-3", ""},
        {"a credit note without a number", DocumentKind::creditNotes, Decimal(200), "Feb 1", " ", "Credit note", ""},
    };
    for (const Case& row : cases) {
        // Starts over from the full invoice for each row, so one row's changes can't leak into the
        // next.
        DocumentMessageSource source = invoice();
        source.kind = row.kind;
        source.balance = row.balance;
        source.dueDate = row.dueDate;
        source.number = row.number;
        // Clearing the total removes "for $500.00", which lets the subject column serve as the
        // opening of the body as well.
        source.total.reset();
        const EmailTexts email = documentEmail(source, company, dana);
        EXPECT_EQ(email.subject, std::string(row.subject) + " from Brimmoral Kitchens") << row.name;
        // Compares only the part before the call line, which other tests cover. If that line were
        // missing, find would return npos, substr would keep the whole body and the comparison
        // would fail.
        EXPECT_EQ(email.body.substr(0, email.body.find("\n\nReply")),
                  "Hi Bo,\n\n" + std::string(row.subject) + " is attached." + row.owed)
            << row.name;
    }
}

TEST(PaymentLinkMessageTemplateTest, NamesItsQuotesAndCallsOnlyTheSalesperson)
{
    EXPECT_EQ(link().quotesLabel(), "quote QT-9");
    // A package of one doesn't replace the quote's own number: the label stays QT-9, not QT-1.
    // From two quotes on, the package's numbers are used and QT-9 is not added to them.
    EXPECT_EQ(link({"QT-1"}).quotesLabel(), "quote QT-9");
    EXPECT_EQ(link({"QT-1", "QT-2"}).quotesLabel(), "quotes QT-1 and QT-2");
    EXPECT_EQ(link({"QT-1", "QT-2", "QT-3"}).quotesLabel(), "quotes QT-1, QT-2 and QT-3");

    EXPECT_EQ(paymentLinkText(link(), company, dana),
              "Hi Cy, here is the payment link for quote QT-9 from Brimmoral Kitchens: $250.00 due. Pay securely with "
              "Square: https://square.link/u/abc Reply here or call Dana at 617-555-0199 with any questions. \u2013 "
              "Dana Reyes, Brimmoral Kitchens");
    // Without a salesperson's phone there is no call line, even with the company's phone.
    EXPECT_EQ(paymentLinkText(link({"QT-1", "QT-2"}), company, std::nullopt),
              "Hi Cy, here is the payment link for quotes QT-1 and QT-2 from Brimmoral Kitchens: $250.00 due. Pay "
              "securely with Square: https://square.link/u/abc");
    // The signature doesn't depend on the phone: a name alone still signs the text, while the call
    // line disappears.
    EXPECT_EQ(paymentLinkText(link(), company, SalesRep{"Dana Reyes", "", "dana@example.com"}),
              "Hi Cy, here is the payment link for quote QT-9 from Brimmoral Kitchens: $250.00 due. Pay securely with "
              "Square: https://square.link/u/abc \u2013 Dana Reyes, Brimmoral Kitchens");

    // Unlike the text, the email does fall back to the company's phone when there is no
    // salesperson. It also names the attached invoice, RET-4, which the text leaves out.
    EXPECT_EQ(paymentLinkEmail(link(), company, std::nullopt),
              (EmailTexts{"Payment for quote QT-9 from Brimmoral Kitchens",
                          "Hi Cy,\n\nYou can pay $250.00 for quote QT-9 securely with Square, by card or bank "
                          "transfer:\n\nhttps://square.link/u/abc\n\nInvoice RET-4 is attached for your records. Reply "
                          "here or call 617-555-0100 with any questions.\n\nBrimmoral Kitchens"}));
}

TEST(SalesRepTest, FirstNameIsTheFirstWord)
{
    EXPECT_EQ((SalesRep{"Dana Maria Reyes", "", ""}).firstName(), "Dana");
    // Leading spaces are skipped before the first word is taken; cutting at the first space would
    // give an empty name here.
    EXPECT_EQ((SalesRep{"  Dana", "", ""}).firstName(), "Dana");
    EXPECT_EQ((SalesRep{"", "", ""}).firstName(), "");
}

}  // namespace
}  // namespace tarnel
