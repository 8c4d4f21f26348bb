/*
 * Builds the account settings' sentences and rows from values the caller passes in. The functions
 * are independent, hold no state and can be called in any order. Missing values are handled here,
 * so a caller passes empty strings or optionals as they are.
 */
#include "core/shell/AccountSettingsText.h"

#include <array>

namespace tarnel::AccountSettingsText {

std::string signedInHeader(const std::optional<std::string>& email)
{
    return email ? "Signed in as " + *email : std::string("Signed in to Brimmoral");
}

std::string organizationRow(const std::string& id, const std::optional<std::string>& name)
{
    // Without a name the identifier fills both places, so "42" gives "42 · 42".
    return name.value_or(id) + " \u00B7 " + id;
}

std::string leftoverRow(const LegacyPaymentLinks::Link& link)
{
    const std::array<std::string, 4> parts = {
        link.quoteNumber.empty() ? std::string() : "Quote " + link.quoteNumber,
        link.retainerNumber.empty() ? std::string() : "retainer " + link.retainerNumber,
        link.invoiceNumber.empty() ? std::string() : "Square invoice " + link.invoiceNumber,
        link.amount,
    };
    // A separator goes in only once the row has text, so skipped parts leave no stray dots: quote
    // "7" and amount "$50" alone give "Quote 7 · $50", and four empty parts give an empty row.
    std::string row;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!row.empty()) row += " \u00B7 ";
        row += part;
    }
    return row;
}

std::optional<std::string> shownConnectionMessage(const std::optional<std::string>& settingsMessage,
                                                  const std::optional<std::string>& connectionMessage)
{
    // Without a settings message the two optionals compare unequal, so a present connection
    // message is still shown.
    if (!connectionMessage || connectionMessage == settingsMessage) return std::nullopt;
    return connectionMessage;
}

std::string countLine(long long count, std::string_view counted, std::string_view sync, Date syncedAt,
                      std::string_view locale)
{
    return std::to_string(count) + " indexed " + std::string(counted) + " \u00B7 Last " + std::string(sync) + " " +
           dateAndTimeText(syncedAt, locale);
}

}  // namespace tarnel::AccountSettingsText
