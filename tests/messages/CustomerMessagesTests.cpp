// Mobile numbers, e-mail recipients, message checks, the HTML of Books e-mails and the message basis.
#include "core/messages/CustomerMessages.h"
#include "core/messages/DocumentMessageSource.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(PhoneNumberTest, ReadsTypedNumbersIntoInternationalForm)
{
    struct Case {
        const char* typed;
        // Empty when the typed text is not accepted as a number.
        std::optional<std::string> number;
    };
    // Ten digits get +1 in front, and eleven that start with 1 get just the plus; a number from
    // another country must be typed with its plus. After the plus, 15 digits pass, 16 fail and a
    // leading 0 fails. Ten digits that start with 0 or 1 are refused, as are letters such as
    // "ext". The last row holds ten good digits and fails on its length alone.
    const std::vector<Case> cases{
        {" (617) 555-0100\n", "+16175550100"},
        {"617.555.0100", "+16175550100"},
        {"1 617 555 0100", "+16175550100"},
        {"+1 (617) 555-0100", "+16175550100"},
        {"+44 20 7946 0958", "+442079460958"},
        {"+123456789012345", "+123456789012345"},
        {"+1234567890123456", std::nullopt},
        {"0175550100", std::nullopt},
        {"1175550100", std::nullopt},
        {"+0123456789", std::nullopt},
        {"555-0100", std::nullopt},
        {"44 20 7946 0958", std::nullopt},
        {"617 555 0100 ext 4", std::nullopt},
        {"", std::nullopt},
        {"617 555 0100                     ", "+16175550100"},
        {"6 1 7 5 5 5 0 1 0 0 . . . . . . . .", std::nullopt},  // 35 characters
    };
    for (const Case& row : cases) EXPECT_EQ(phoneNumber(row.typed), row.number) << row.typed;
}

TEST(EmailAddressesTest, KeepsUsableAddressesOnceInTheOrderTyped)
{
    // Commas, semicolons and spaces all separate addresses. Case is folded before duplicates are
    // compared, so the third address equals the first and is dropped.
    EXPECT_EQ(emailAddresses("Ada@Example.com, bo@example.com; ada@example.COM"),
              (std::vector<std::string>{"ada@example.com", "bo@example.com"}));
    // A domain without a dot is refused, and the result is then no list at all, not an empty one.
    // Blank input gives the same answer.
    EXPECT_EQ(emailAddresses("ada@localhost"), std::nullopt);
    EXPECT_EQ(emailAddresses("  "), std::nullopt);
    EXPECT_EQ(emailAddresses("a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co a@b.co"),
              std::nullopt)
        << "eleven pieces are too many even when they repeat";
}

TEST(PhoneNumberTest, ShowsNorthAmericanNumbersInTheirOwnForm)
{
    struct Case {
        const char* number;
        const char* shown;
    };
    // Only +1 followed by exactly ten digits is reformatted. One digit short, a trailing letter or
    // a missing plus comes back unchanged, so a caller gets something to show for any of these
    // inputs.
    const std::vector<Case> cases{
        {"+16175550134", "(617) 555-0134"}, {"+442079460958", "+442079460958"}, {"+1617555013", "+1617555013"},
        {"+1617555013x", "+1617555013x"},   {"16175550134", "16175550134"},     {"", ""},
    };
    for (const Case& row : cases) EXPECT_EQ(displayPhone(row.number), row.shown) << row.number;
    EXPECT_EQ(displayPhone(*phoneNumber("617 555 0134")), "(617) 555-0134");
    // The spaces sit between the digits, so trimming the ends can't shorten the input: 3 + 22 + 7
    // = 32 characters pass, and one more space makes 33 and fails.
    EXPECT_EQ(phoneNumber("617" + std::string(22, ' ') + "5550134"), "+16175550134") << "32 characters";
    EXPECT_EQ(phoneNumber("617" + std::string(23, ' ') + "5550134"), std::nullopt) << "33 characters";
}

TEST(RecipientKeyTest, NamesTheSameRecipientsOneWay)
{
    // The addresses are sorted and joined by a bare comma, where emailAddresses keeps the order
    // typed. The same people entered in another order, case or separator therefore give the same
    // key.
    EXPECT_EQ(recipientKey(MessageChannel::email, "Bo@Example.com; ada@example.com"), "ada@example.com,bo@example.com");
    EXPECT_EQ(recipientKey(MessageChannel::email, "ada@example.com bo@EXAMPLE.com,ada@example.com"),
              "ada@example.com,bo@example.com");
    // Input that yields no usable recipient yields no key either, so two bad entries can't be
    // taken for the same recipient by a shared empty string.
    EXPECT_EQ(recipientKey(MessageChannel::email, "ada@example"), std::nullopt);
    EXPECT_EQ(recipientKey(MessageChannel::text, "(617) 555-0134"), "+16175550134");
    EXPECT_EQ(recipientKey(MessageChannel::text, "+1 617.555.0134"), "+16175550134");
    EXPECT_EQ(recipientKey(MessageChannel::text, "ada@example.com"), std::nullopt);
}

TEST(RepChangedTest, NamesAChangeOfTheSalespersonOnly)
{
    const std::string changed = "Your contact changed in your Brimmoral account since this message was filled in. "
                                "Check the call line and signature, then send again.";
    const SalesRep signedIn{"Dana Reyes", "617-555-0199", "dana@example.com"};
    // Differs from the signed-in salesperson in the phone alone, which shows that one changed
    // field is enough.
    SalesRep newPhone = signedIn;
    newPhone.phone = "617-555-0100";
    struct Case {
        const char* name;
        std::optional<SalesRep> filled;
        std::optional<SalesRep> now;
        std::optional<std::string> sentence;
    };
    // An empty sentence means nothing changed, including when there was no salesperson at either
    // time. Gaining a salesperson and editing one share a wording; only a removal has its own.
    const std::vector<Case> cases{
        {"none before or now", std::nullopt, std::nullopt, std::nullopt},
        {"signed in since", std::nullopt, signedIn, changed},
        {"removed since", signedIn, std::nullopt,
         "Your contact was removed from your Brimmoral account since this message was filled in. Check the call line "
         "and signature, then send again."},
        {"the same", signedIn, signedIn, std::nullopt},
        {"a new phone", signedIn, newPhone, changed},
    };
    for (const Case& row : cases)
        EXPECT_EQ(CustomerMessages::repChanged(row.filled, row.now), row.sentence) << row.name;
}

TEST(MessageProblemTest, TheFirstBrokenRuleIsTheSentence)
{
    using CustomerMessages::problem;
    // Both the recipient and the subject are bad here, and the recipient is the one reported. The
    // checks run in the order recipient, subject, body.
    EXPECT_EQ(problem(MessageChannel::email, "nobody", " ", "body"),
              "Enter the customer's email address. Separate several with commas.");
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", " ", "body"), "Enter a subject.");
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", "Quote", "\n"), "Write the email message.");
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", "Quote", "Hi"), std::nullopt);
    // Both limits are inclusive: 250 characters of subject and 20000 of body pass together, and
    // the next two checks go over each by one.
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", std::string(250, 's'), std::string(20000, 'b')), std::nullopt);
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", std::string(251, 's'), "Hi"), "Shorten the subject.");
    EXPECT_EQ(problem(MessageChannel::email, "a@b.co", "Quote", std::string(20001, 'b')), "Shorten the email message.");
    // The subject is empty in the text cases, and none of them complains about it: a subject is
    // required for email only.
    EXPECT_EQ(problem(MessageChannel::text, "6175550100", "", " \n"), "Write the text message.");
    EXPECT_EQ(problem(MessageChannel::text, "6175550100", "", std::string(1001, 'x')),
              "The text is 1001 characters; Zoho Voice sends up to 1000. Shorten it.");
    EXPECT_EQ(problem(MessageChannel::text, "555", "", "Hi"), "Enter the customer's mobile number with its area code.");
    EXPECT_EQ(problem(MessageChannel::text, "6175550100", "", std::string(1000, 'x')), std::nullopt);
    EXPECT_EQ(problem(MessageChannel::text, "6175550100", "", std::string(1043, 'x')),
              "The text is 1043 characters; Zoho Voice sends up to 1000. Shorten it.");
    // Each emoji lies outside the basic plane and counts as two, as in UTF-16: 600 × 2 = 1200.
    // Counting code points would give 600 and let the text through; counting UTF-8 bytes would
    // give 2400.
    std::string astral;
    for (int index = 0; index < 600; ++index) astral += "\U0001F600";
    EXPECT_EQ(problem(MessageChannel::text, "6175550100", "", astral),
              "The text is 1200 characters; Zoho Voice sends up to 1000. Shorten it.");
}

TEST(EmailHTMLTest, EscapesLinksAndBreaksLines)
{
    using CustomerMessages::emailHTML;
    EXPECT_EQ(emailHTML("Tom & \"Jo\" <o'k>"), "Tom &amp; &quot;Jo&quot; &lt;o&#39;k&gt;");
    // The closing period is left outside the link, while the ampersand in the address is escaped
    // in both the href and the visible text.
    EXPECT_EQ(emailHTML("Pay at https://x.example/p?a=1&b=2."),
              "Pay at <a href=\"https://x.example/p?a=1&amp;b=2\">https://x.example/p?a=1&amp;b=2</a>.");
    EXPECT_EQ(emailHTML("(see https://x.example/a)!"),
              "(see <a href=\"https://x.example/a\">https://x.example/a</a>)!");
    EXPECT_EQ(emailHTML("http://x.example stays"), "http://x.example stays");
    // A carriage return followed by a line feed is one break, not two, so the three line endings
    // here give three tags.
    EXPECT_EQ(emailHTML("a\r\nb\rc\nd"), "a<br>b<br>c<br>d");
    // Once the final period is set aside nothing follows the scheme, so no link is made.
    EXPECT_EQ(emailHTML("https://."), "https://.");
}

TEST(EmailHTMLTest, AnAddressInQuotesOrAngleBracketsLinksWithoutThem)
{
    using CustomerMessages::emailHTML;
    EXPECT_EQ(emailHTML("\"https://x.example/a\"."),
              "&quot;<a href=\"https://x.example/a\">https://x.example/a</a>&quot;.");
    // The address has to end at the raw ">". If the whole text were escaped before links were
    // found, that sign would already read "&gt;" and its letters could be taken into the address.
    EXPECT_EQ(emailHTML("<https://x.example/a?b=1&c=2>"),
              "&lt;<a href=\"https://x.example/a?b=1&amp;c=2\">https://x.example/a?b=1&amp;c=2</a>&gt;");
    // An apostrophe, unlike a double quote, does not end an address; it stays in the link and is
    // escaped.
    EXPECT_EQ(emailHTML("https://x.example/it's"),
              "<a href=\"https://x.example/it&#39;s\">https://x.example/it&#39;s</a>");
}

TEST(DocumentBasisTest, InvoicesAlsoCarryWhatIsOwed)
{
    // The total and currency are normalized, 12.50 to 12.5 and usd to USD, so the same facts
    // written differently give the same basis. For a quote the balance of 3 and the date are
    // ignored.
    EXPECT_EQ(DocumentMessageSource::basis(DocumentKind::quotes, "9", "QT-1", Decimal::parse("12.50"), "usd",
                                           Decimal(3), "2027-01-01"),
              "9|QT-1|12.5|USD");
    // Missing values keep their places as empty pieces between the bars. An invoice therefore has
    // six pieces even here, where the total, the balance and the blank date are all empty.
    EXPECT_EQ(
        DocumentMessageSource::basis(DocumentKind::invoices, "9", "INV-1", std::nullopt, "USD", std::nullopt, " "),
        "9|INV-1||USD||");
}

}  // namespace
}  // namespace tarnel
