// The fixed wordings of customer messages, filled with the record's facts, the company and the
// salesperson.
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/messages/CustomerMessages.h"

namespace tarnel::CustomerMessages {

namespace {

// Both texts and emails take their amounts from here, so the same sum reads alike in each.
std::string money(const Decimal& amount, std::string_view currency) { return Format::price(amount, currency, 2); }

// Ends at the comma without a space, since texts go on in the same line and emails start a new
// paragraph. A name of spaces gives "Hi,"; " Ana " gives "Hi Ana,".
std::string greeting(std::string_view firstName)
{
    const std::string name = text::trimmed(firstName);
    return name.empty() ? "Hi," : "Hi " + name + ",";
}

// "us" completes the "from ..." of the openings and subjects. The signatures trim the company's
// name themselves and leave it out when empty, because "us" would make no sense there.
std::string companyName(const QuoteCompany& company)
{
    std::string name = text::trimmed(company.name);
    return name.empty() ? "us" : name;
}

bool hasPhone(const std::optional<SalesRep>& rep) { return rep && !rep->phone.empty(); }

// Tries the salesperson's phone, then the company's, then asks for a reply alone. The sentence has
// no space at either end, so callers set the gap before it.
std::string contact(const QuoteCompany& company, const std::optional<SalesRep>& rep)
{
    if (hasPhone(rep)) {
        std::string line = "Reply here or call";
        // " at" comes with the first name: "call Ana at" and the number, or "call" and the number
        // when there is no name.
        if (const std::string first = rep->firstName(); !first.empty()) line += " " + first + " at";
        return line + " " + rep->phone + " with any questions.";
    }
    if (const std::string phone = text::trimmed(company.phone); !phone.empty()) {
        return "Reply here or call " + phone + " with any questions.";
    }
    return "Reply here with any questions.";
}

// Starts with its own space and dash so it can follow the contact sentence directly. Without a
// salesperson's name there is no signature at all, even when the company is known.
std::string textSignature(const QuoteCompany& company, const std::optional<SalesRep>& rep)
{
    if (!rep || rep->name.empty()) return {};
    std::string signature = " \u2013 " + rep->name;
    if (const std::string name = text::trimmed(company.name); !name.empty()) signature += ", " + name;
    return signature;
}

// Up to three lines: the name, "Sales rep" with the company, then phone and email. Without a
// salesperson the company's name stands alone; a salesperson without a name leaves the company as
// the first line.
std::string emailSignature(const QuoteCompany& company, const std::optional<SalesRep>& rep)
{
    const std::string name = text::trimmed(company.name);
    if (!rep) return name;
    std::vector<std::string> blocks;
    if (!rep->name.empty()) {
        blocks.push_back(rep->name + "\n" + (name.empty() ? std::string("Sales rep") : "Sales rep, " + name));
    } else if (!name.empty()) {
        blocks.push_back(name);
    }
    // Phone and email share one line; the dot between them appears when both are present.
    std::vector<std::string> reach;
    if (!rep->phone.empty()) reach.push_back(rep->phone);
    if (!rep->email.empty()) reach.push_back(rep->email);
    if (!reach.empty()) blocks.push_back(text::joined(reach, " \u00B7 "));
    return text::joined(blocks, "\n");
}

// Shared by pdf() and withoutPDFLink(), which must agree on it. A body written with another
// lead-in would lose its link but keep the words before it.
constexpr std::string_view pdfLeadIn = " View the PDF: ";

std::string pdf(const std::optional<std::string>& link)
{
    return link ? std::string(pdfLeadIn) + *link : std::string();
}

// Kind and number, such as "invoice 1042", or the kind alone when the number is blank. It starts
// in lower case to fit mid-sentence; documentEmail capitalizes it.
std::string name(const DocumentMessageSource& source)
{
    std::string named = lowerSingular(source.kind);
    if (const std::string number = text::trimmed(source.number); !number.empty()) named += " " + number;
    return named;
}

// A sentence for the two invoice kinds while something is owed. A missing, zero or negative
// balance gives an empty string, so a paid invoice asks for nothing. The leading space lets it
// follow the previous full stop.
std::string due(const DocumentMessageSource& source)
{
    const bool owes = source.kind == DocumentKind::invoices || source.kind == DocumentKind::retainerInvoices;
    if (!owes || !source.balance || !(Decimal() < *source.balance)) return {};
    std::string line = " " + money(*source.balance, source.currency) + " is due";
    if (const std::string by = text::trimmed(source.dueDate); !by.empty()) line += " by " + by;
    return line + ".";
}

// Stands before the full stop of the caller's sentence. A missing total drops the phrase, while a
// total of zero is still written.
std::string amountPart(const std::optional<Decimal>& total, std::string_view currency)
{
    return total ? " for " + money(*total, currency) : std::string();
}

std::string validUntil(const std::string& expiryDate)
{
    return expiryDate.empty() ? std::string() : " It is valid until " + expiryDate + ".";
}

// The paragraphs that end quote and document emails. paymentLinkEmail doesn't use it, because
// there the contact sentence continues the paragraph about the attached invoice.
std::string closing(const QuoteCompany& company, const std::optional<SalesRep>& rep)
{
    return "\n\n" + contact(company, rep) + "\n\n" + emailSignature(company, rep);
}

}  // namespace

// Optional parts bring their own leading space, so an empty one leaves no double space. The space
// after pdf(link) is written here in each case and keeps the address apart from the contact
// sentence.
std::string quoteText(const QuoteMessageFacts& facts, const QuoteCompany& company, const std::optional<SalesRep>& rep,
                      const std::optional<std::string>& link)
{
    return greeting(facts.firstName) + " here is quote " + facts.number + " from " + companyName(company) +
           amountPart(facts.total, facts.currency) + "." + validUntil(facts.expiryDate) + pdf(link) + " " +
           contact(company, rep) + textSignature(company, rep);
}

// Takes no link, as the wording says the PDF is attached. The braces fill EmailTexts in field
// order: subject, then body.
EmailTexts quoteEmail(const QuoteMessageFacts& facts, const QuoteCompany& company, const std::optional<SalesRep>& rep)
{
    return {"Quote " + facts.number + " from " + companyName(company),
            greeting(facts.firstName) + "\n\nThank you for the opportunity to quote your project. Quote " +
                facts.number + amountPart(facts.total, facts.currency) + " is attached." +
                validUntil(facts.expiryDate) + closing(company, rep)};
}

// Built like quoteText, with the sentence on the balance where a quote has its expiry.
std::string documentText(const DocumentMessageSource& source, const QuoteCompany& company,
                         const std::optional<SalesRep>& rep, const std::optional<std::string>& link)
{
    return greeting(source.firstName) + " here is " + name(source) + " from " + companyName(company) +
           amountPart(source.total, source.currency) + "." + due(source) + pdf(link) + " " + contact(company, rep) +
           textSignature(company, rep);
}

EmailTexts documentEmail(const DocumentMessageSource& source, const QuoteCompany& company,
                         const std::optional<SalesRep>& rep)
{
    // The name opens both the subject and the body's sentence, hence the capital.
    const std::string named = text::capitalized(name(source));
    return {named + " from " + companyName(company), greeting(source.firstName) + "\n\n" + named +
                                                         amountPart(source.total, source.currency) + " is attached." +
                                                         due(source) + closing(company, rep)};
}

std::string paymentLinkText(const PaymentLinkMessageFacts& facts, const QuoteCompany& company,
                            const std::optional<SalesRep>& rep)
{
    // Without a salesperson's phone the text carries no call line: the link itself is the action.
    const std::string call = hasPhone(rep) ? " " + contact(company, rep) : std::string();
    // What follows the address is empty or starts with a space, so no character gets stuck to the
    // link.
    return greeting(facts.firstName) + " here is the payment link for " + facts.quotesLabel() + " from " +
           companyName(company) + ": " + money(facts.amount, facts.currency) +
           " due. Pay securely with Square: " + facts.url + call + textSignature(company, rep);
}

// The address has a paragraph of its own, so the line breaks around it mark where it starts and
// ends when emailHTML makes it an anchor.
EmailTexts paymentLinkEmail(const PaymentLinkMessageFacts& facts, const QuoteCompany& company,
                            const std::optional<SalesRep>& rep)
{
    const std::string label = facts.quotesLabel();
    return {"Payment for " + label + " from " + companyName(company),
            greeting(facts.firstName) + "\n\nYou can pay " + money(facts.amount, facts.currency) + " for " + label +
                " securely with Square, by card or bank transfer:\n\n" + facts.url + "\n\nInvoice " +
                facts.retainerNumber + " is attached for your records. " + contact(company, rep) + "\n\n" +
                emailSignature(company, rep)};
}

// The order matters: lead-in and link go together first, then the bare link, for a body whose
// lead-in was edited. Taking the bare link out first would leave " View the PDF: " behind.
std::string withoutPDFLink(const std::string& body, std::string_view link)
{
    return text::replacedAll(text::replacedAll(body, std::string(pdfLeadIn) + std::string(link), ""), link, "");
}

}  // namespace tarnel::CustomerMessages
