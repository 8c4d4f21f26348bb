#pragma once

#include "core/messages/DocumentMessageSource.h"
#include "core/messages/MessageChannel.h"
#include "core/messages/PaymentLinkMessageFacts.h"
#include "core/messages/QuoteMessageFacts.h"
#include "core/planwright/SalesRep.h"
#include "core/storage/QuotePictureRecords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// An e-mail as the Zoho client sends it through Books.
struct EmailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;  // plain text with line breaks

    friend bool operator==(const EmailMessage&, const EmailMessage&) = default;
};

// The mobile number in international form ("+" and digits), or nothing when it is not usable.
std::optional<std::string> phoneNumber(std::string_view text);
// A "+1" number with ten digits as "(617) 555-0134"; any other text unchanged.
std::string displayPhone(std::string_view number);
// The addresses of a recipient field, lower case, without repeats, in the order typed; nothing
// when the field is not a usable list.
std::optional<std::vector<std::string>> emailAddresses(std::string_view text);
// The recipient as the sent-message log files it: the normalised mobile number, or the sorted
// addresses joined by ","; nothing when the recipient is not usable.
std::optional<std::string> recipientKey(MessageChannel channel, std::string_view to);

namespace ZohoVoice {

// The longest text Zoho Voice sends, in UTF-16 units.
inline constexpr std::size_t maxLength = 1000;

}  // namespace ZohoVoice

namespace CustomerMessages {

inline constexpr std::string_view booksEmailUncertain =
    "Zoho Books did not confirm the email. It may have been sent: check the document's history in Zoho Books "
    "before sending again.";
inline constexpr std::string_view voiceUncertain =
    "Zoho Voice did not confirm the text. It may have been sent: check the SMS log in Zoho Voice before sending "
    "again.";

// The subject and plain body of a written e-mail.
struct EmailTexts {
    std::string subject;
    std::string body;

    friend bool operator==(const EmailTexts&, const EmailTexts&) = default;
};

// The fixed wordings a message starts from. `link` is the absolute address of the PDF copy a text
// points to.
std::string quoteText(const QuoteMessageFacts& facts, const QuoteCompany& company, const std::optional<SalesRep>& rep,
                      const std::optional<std::string>& link);
EmailTexts quoteEmail(const QuoteMessageFacts& facts, const QuoteCompany& company, const std::optional<SalesRep>& rep);
std::string documentText(const DocumentMessageSource& source, const QuoteCompany& company,
                         const std::optional<SalesRep>& rep, const std::optional<std::string>& link);
EmailTexts documentEmail(const DocumentMessageSource& source, const QuoteCompany& company,
                         const std::optional<SalesRep>& rep);
std::string paymentLinkText(const PaymentLinkMessageFacts& facts, const QuoteCompany& company,
                            const std::optional<SalesRep>& rep);
EmailTexts paymentLinkEmail(const PaymentLinkMessageFacts& facts, const QuoteCompany& company,
                            const std::optional<SalesRep>& rep);

// The body with the PDF link a text was written with taken out, with its lead-in where it stands.
std::string withoutPDFLink(const std::string& body, std::string_view link);

// The HTML that Books sends for a plain body: escaped, https links made anchors, line breaks as <br>.
std::string emailHTML(std::string_view text);
// The first thing that keeps the message from being sent, as a sentence, or nothing.
std::optional<std::string> problem(MessageChannel channel, std::string_view to, std::string_view subject,
                                   std::string_view body);
// A sentence when the salesperson the message was filled with is no longer the signed-in one.
std::optional<std::string> repChanged(const std::optional<SalesRep>& filled, const std::optional<SalesRep>& now);

}  // namespace CustomerMessages

}  // namespace tarnel
