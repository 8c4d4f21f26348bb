#pragma once

#include "core/common/Date.h"
#include "core/storage/LegacyPaymentLinks.h"

#include <optional>
#include <string>
#include <string_view>

// What the Brimmoral account settings write beyond the session's own sentences: the header, the
// organization row, the payment links older versions left, the counts of the syncs, and which
// messages are shown so that the same sentence never shows twice.
namespace tarnel::AccountSettingsText {

inline constexpr std::string_view leftoversIntro =
    "Tarnel no longer checks the payment links it made itself before it used the Planwright. Finish these by hand: "
    "record any payment on the retainer invoice in Zoho Books, or cancel the invoice in Square and void the "
    "retainer invoice.";
inline constexpr std::string_view needsAccount =
    "You need a Planwright account with Zoho Books connected in its Account page, and Zoho CRM too if you make "
    "quotes for new customers.";
inline constexpr std::string_view organizationNote =
    "Books and Inventory use the organization of your Planwright Zoho Books connection. To use another, choose it "
    "in the Planwright.";
inline constexpr std::string_view connectBooks =
    "Connect Zoho Books in the Planwright and choose your company's organization, then choose Refresh.";
inline constexpr std::string_view assistant =
    "It also gives Tarnel Brimmoral's AI for reading lists and pictures and describing quotes.";
inline constexpr std::string_view designs =
    "Quotes shows the designs behind each Books quote, read-only. Tarnel can't change a design.";
inline constexpr std::string_view noDesigns = "Sign in again to see the designs behind each Books quote in Quotes.";
inline constexpr std::string_view salesOrders =
    "Quotes can check a paid quote and make its Zoho Books sales order through the Planwright.";
inline constexpr std::string_view noSalesOrders =
    "Choose Sign in again above, allowing sales orders, to make sales orders from paid quotes.";
inline constexpr std::string_view signOut =
    "Sign out ends the sign-in on this computer and at the Planwright, and removes every saved directory and "
    "quote reference. Payment links already made stay with the Planwright.";

// "Signed in as " and the e-mail, or "Signed in to Brimmoral" without one.
std::string signedInHeader(const std::optional<std::string>& email);
// The organization's name (its identifier again when it has none), " · " and its identifier.
std::string organizationRow(const std::string& id, const std::optional<std::string>& name);
// The link's quote, retainer, Square invoice and amount, each only when not empty, joined by " · ".
std::string leftoverRow(const LegacyPaymentLinks::Link& link);
// The connection message unless it says what the settings message already says.
std::optional<std::string> shownConnectionMessage(const std::optional<std::string>& settingsMessage,
                                                  const std::optional<std::string>& connectionMessage);
// The count as a plain integer, " indexed ", what was counted, " · Last ", the sync's name, " ",
// and the sync's date and time as `locale` writes them in the computer's zone.
std::string countLine(long long count, std::string_view counted, std::string_view sync, Date syncedAt,
                      std::string_view locale);

}  // namespace tarnel::AccountSettingsText
