#pragma once

#include <string>
#include <string_view>

// The fixed explanations of the Brimmoral sign-in that the account settings and help show, and
// the Planwright's own web page where the account and its Zoho connections are managed.
namespace tarnel::PlanwrightSignInText {

inline constexpr std::string_view zoho =
    "Tarnel signs in once, to Brimmoral. The Planwright reaches Zoho Books, Zoho Inventory and Zoho CRM for it "
    "with your own Planwright Zoho connections, in your Planwright Zoho Books organization, so Tarnel keeps no "
    "Zoho password or token. Through it Tarnel reads your catalog, customers and documents, creates draft quotes "
    "and new customers, and emails quotes from Zoho Books. Texts to customers come from the company's Zoho Voice "
    "number.";

inline constexpr std::string_view appearance =
    "Signing in also syncs your appearance with your Brimmoral account, unless you turned sync off here: if your "
    "account has one, this computer uses it. You can turn sync off in Settings \u2192 Appearance.";

inline constexpr std::string_view edits =
    "The Planwright sign-in also lets Tarnel edit Zoho Books customers (and the Zoho CRM records linked to them), "
    "quotes, sales orders, invoices, retainer invoices, credit notes and payments received, and Zoho Inventory "
    "items, composite items, packages and sales returns; correcting a return receipt deletes it and records it "
    "again. Tarnel makes these edits only when you save a record in its editor or choose Save to customer in a "
    "paid quote's sales order checks; the Planwright makes them with your own Planwright Zoho Books and Inventory "
    "connection. A checkout paid in full (Take payment in person) also has the Planwright accept its quote and "
    "record the sale, and a refund or exchange (Refund or exchange a sale) has it record the refund, taking units "
    "never collected off the pickup sales order and invoice.";

// A sign-in whose page no browser opened: the settings show its address with this.
inline constexpr std::string_view browserNotOpened =
    "Tarnel couldn't open a web browser for the sign-in. To sign in, open this address in a browser on this "
    "computer; the sign-in waits for it until you cancel it.";

// The Planwright application in the browser: the production server's host, made once.
const std::string& planwrightAccount();

// What the settings say when no browser opened the Planwright.
std::string planwrightNotOpened();

// What the composer says when no browser opened its quote in the Planwright.
inline constexpr std::string_view quoteNotOpened =
    "Tarnel couldn't open a web browser for the Planwright, so the quote's SKUs weren't sent. Set a default "
    "web browser on this computer, then open it again.";

}  // namespace tarnel::PlanwrightSignInText
