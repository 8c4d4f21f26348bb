#pragma once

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

enum class MessageChannel { email, text };

// The mobile number in international form ("+" and digits), or nothing when it is not usable.
std::optional<std::string> phoneNumber(std::string_view text);
// The addresses of a recipient field, lower case, without repeats, in the order typed; nothing
// when the field is not a usable list.
std::optional<std::vector<std::string>> emailAddresses(std::string_view text);

namespace CustomerMessages {

inline constexpr std::string_view booksEmailUncertain =
    "Zoho Books did not confirm the email. It may have been sent: check the document's history in Zoho Books "
    "before sending again.";
inline constexpr std::string_view voiceUncertain =
    "Zoho Voice did not confirm the text. It may have been sent: check the SMS log in Zoho Voice before sending "
    "again.";
// The longest text Zoho Voice sends, in UTF-16 units.
inline constexpr std::size_t voiceMaxLength = 1000;

// The HTML that Books sends for a plain body: escaped, https links made anchors, line breaks as <br>.
std::string emailHTML(std::string_view text);
// The first thing that keeps the message from being sent, as a sentence, or nothing.
std::optional<std::string> problem(MessageChannel channel, std::string_view to, std::string_view subject,
                                   std::string_view body);

}  // namespace CustomerMessages

}  // namespace tarnel
