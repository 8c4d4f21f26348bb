#pragma once

// Rows copied as they were given, with the design's key symbols; the gap in "⌥ Space" is a no-break
// space. HelpLibraryTests reads them.
namespace tarnel::testing {

// "| 1 | "getting-started" | "Get started" | "sparkles" | Start here |"
inline const char* const givenTopicRows = R"rows(
| 1 | "getting-started" | "Get started" | "sparkles" | Start here |
| 2 | "connect" | "Sign in to Brimmoral" | "link" | Start here |
| 3 | "demo" | "Try the demo" | "theatermasks" | Start here |
| 4 | "modes" | "Choose what to search" | "square.grid.2x2" | Start here |
| 5 | "sync" | "Sync and refresh data" | "arrow.triangle.2.circlepath" | Start here |
| 6 | "items" | "Find an item" | "shippingbox" | Find things |
| 7 | "item-stock" | "Check stock, price and photos" | "shippingbox.circle" | Find things |
| 8 | "assembled" | "Assembled and unassembled cabinets" | "wrench.and.screwdriver" | Find things |
| 9 | "item-edit" | "Edit an item" | "pencil" | Find things |
| 10 | "customers" | "Find or edit a customer" | "person.2" | Find things |
| 11 | "documents" | "Find quotes, orders and invoices" | "doc.text" | Find things |
| 12 | "quote" | "Build a quote" | "cart" | Make a quote |
| 13 | "quote-totals" | "Tax, discount and shipping" | "tag" | Make a quote |
| 14 | "quote-undo" | "Undo a quote change" | "arrow.uturn.backward.circle" | Make a quote |
| 15 | "quote-books" | "Create the Books draft" | "arrow.up.right.square" | Make a quote |
| 16 | "new-customer" | "Quote for a new customer" | "person.badge.plus" | Make a quote |
| 17 | "load-quote" | "Load or import a quote" | "square.and.arrow.down" | Make a quote |
| 18 | "picture" | "Send a quote picture" | "photo" | Make a quote |
| 19 | "paste-list" | "Paste a cabinet list" | "list.bullet.clipboard" | Make a quote |
| 20 | "trim" | "Toe kick and molding" | "ruler" | Make a quote |
| 21 | "ai-assistants" | "Quote with Claude, ChatGPT or Cursor" | "sparkles" | Make a quote |
| 22 | "describe-quote" | "Describe a quote" | "text.bubble" | Make a quote |
| 23 | "quote-packages" | "Combine quotes into a package" | "square.stack" | Make a quote |
| 24 | "edit-quote" | "Edit a quote or sales order" | "pencil" | Records in Zoho |
| 25 | "edit-invoice" | "Edit an invoice, retainer or credit note" | "doc.richtext" | Records in Zoho |
| 26 | "payments-received" | "Payments received" | "creditcard" | Records in Zoho |
| 27 | "packages-returns" | "Packages and sales returns" | "shippingbox" | Records in Zoho |
| 28 | "send-to-customers" | "Email or text a document or payment link" | "paperplane" | Records in Zoho |
| 29 | "pdf" | "View, print and send a document's PDF" | "printer" | Records in Zoho |
| 30 | "square-payments" | "Request a Square payment link" | "creditcard" | Payments and sales |
| 31 | "checkout" | "Take payment in person" | "creditcard.and.123" | Payments and sales |
| 32 | "form-8300" | "Report cash over $10,000 (Form 8300)" | "doc.text" | Payments and sales |
| 33 | "sales-orders" | "Check and submit a sales order" | "checklist" | Payments and sales |
| 34 | "pickups" | "Manage today's pickups" | "shippingbox" | Payments and sales |
| 35 | "refunds" | "Refund or exchange a sale" | "arrow.uturn.backward.circle" | Payments and sales |
| 36 | "refund-review" | "Cash refunds and refunds in review" | "banknote" | Payments and sales |
| 37 | "sales-history" | "Find a past sale in Sales history" | "clock" | Payments and sales |
| 38 | "square-sales" | "Square sales and the review queue" | "creditcard.and.123" | Payments and sales |
| 39 | "checkout-review" | "Close a checkout in review" | "checkmark.circle" | Payments and sales |
| 40 | "shopify-orders" | "Check Shopify orders" | "bag" | Payments and sales |
| 41 | "after-go-live" | "Square and Shopify after go-live" | "dollarsign.circle" | Payments and sales |
| 42 | "go-live-exceptions" | "Exceptions for the override group" | "exclamationmark.triangle" | Payments and sales |
| 43 | "shopify-refund-outside" | "Refund a Shopify sale outside Tarnel" | "bag.badge.minus" | Payments and sales |
| 44 | "command-palette" | "Command palette (⌘K)" | "command" | Keys and assistants |
| 45 | "shortcuts" | "All keyboard shortcuts" | "keyboard" | Keys and assistants |
| 46 | "chatgpt" | "Talk to Tarnel from your phone" | "iphone" | Keys and assistants |
| 47 | "leadloom-capture" | "Send a new lead to Leadloom" | "person.crop.rectangle.badge.plus" | Keys and assistants |
| 48 | "settings" | "Change settings and defaults" | "gearshape" | Settings and safety |
| 49 | "appearance" | "Theme, dark mode and text size" | "paintpalette" | Settings and safety |
| 50 | "appearance-custom" | "Make your own theme" | "swatchpalette" | Settings and safety |
| 51 | "appearance-sync" | "Same look on every device" | "person.crop.circle" | Settings and safety |
| 52 | "updates" | "Update Tarnel" | "arrow.down.circle" | Settings and safety |
| 53 | "troubleshooting" | "Fix common problems" | "wrench" | Settings and safety |
| 54 | "privacy" | "Privacy and safety" | "lock.shield" | Settings and safety |
| 55 | "privacy-ai" | "What the AI and pictures share" | "sparkles" | Settings and safety |
)rows";

// "| "sync" | "⌘R": "Refresh the selected record"; "⌘⇧R": "Rebuild this mode's list" |"
inline const char* const givenKeyTables = R"rows(
| "getting-started" | "⌥ Space": "Open or close search (unless you changed it in Settings)"; "Esc": "Close search"; "⌘L": "Pin or unpin search"; "⌘H": "Open Help"; "⌘,": "Open Settings" |
| "modes" | "⌘1": "Items"; "⌘2": "Customers"; "⌘3": "Quotes"; "⌘4": "Retainer invoices"; "⌘5": "Sales orders"; "⌘6": "Invoices"; "⌘7": "Packages"; "⌘8": "Credit notes"; "⌘9": "Payments received"; "⌘⌥0": "Sales returns"; "← →": "Previous or next mode (empty search)" |
| "sync" | "⌘R": "Refresh the selected record"; "⌘⇧R": "Rebuild this mode's list" |
| "items" | "↑ ↓": "Select a result"; "↩": "Copy description"; "⌘⇧C": "Copy SKU"; "⌘↩": "Open in Zoho"; "⌥↩": "Add to quote"; "⌥⇧↩": "Remove one from the quote" |
| "item-stock" | "⌘R": "Refresh selected item"; "⌘⇧R": "Sync catalog (in Items)" |
| "assembled" | "⌘⌥A": "Convert to assembled"; "⌘⌥U": "Convert to unassembled" |
| "item-edit" | "⌘E": "Edit item" |
| "customers" | "↩": "Copy customer summary"; "⌘⇧C": "Copy email"; "⌥↩": "Use for quote"; "⌘↩": "Open in Zoho Inventory"; "⌘E": "Edit customer" |
| "documents" | "↩": "Copy summary and lines"; "⌘⇧C": "Copy document number"; "⌘↩": "Open in Zoho"; "⌘⌥C": "Copy quote link (Quotes)"; "⌘[ ⌘]": "Previous or next status"; "⌘E": "Edit the selected document, payment, sales return or package" |
| "quote" | "↑ ↓": "Select a result"; "⌥↩": "Add item or choose customer"; "⌥⇧↩": "Remove one of the selected item"; "⌘0": "Show or hide the quote"; "⌘⇧⌫": "Clear the quote"; "⌘I": "Quick Look at the line item under the pointer"; "⌘⌥I": "Open it in Items"; "Esc": "Close the quote" |
| "quote-undo" | "⌘Z": "Undo a quote edit, after a field's own typing"; "⌘⇧Z": "Redo it" |
| "quote-books" | "⌘↩": "Create the Books draft and open it in Quotes"; "⌘⇧C": "Copy quote text"; "⌘⌥C": "Copy the created quote's link" |
| "new-customer" | "⌘⇧N": "Start a quote for a new customer"; "⌘↩": "Create customer & quote"; "⌘⌥C": "Copy the created quote's link" |
| "load-quote" | "⌥↩": "Load selected quote (Quotes)"; "⌘⌥C": "Copy quote link" |
| "picture" | "⌘⌥P": "Create the quote picture"; "⌘C": "Copy the picture"; "⌘S": "Save the picture"; "⇧⌘S": "Save the picture as a PDF" |
| "paste-list" | "⌘⌥V": "Paste a list (from any mode)" |
| "trim" | "⌘⌥T": "Toe kick & molding"; "↑ ↓": "Previous or next kind"; "⌘T": "Tick or untick the kind"; "⌘[ ⌘]": "Previous or next profile"; "⌘G": "Get the design's exact counts"; "↩": "Set on quote" |
| "describe-quote" | "⌘⇧D": "Describe a quote"; "⌘↩": "Draft, or change the draft"; "Esc": "Stop dictating or drafting, then close" |
| "edit-quote" | "⌘E": "Edit the selected quote or sales order"; "⌘↩": "Save (in the editor)"; "Esc": "Cancel (in the editor)" |
| "edit-invoice" | "⌘E": "Edit the selected invoice, retainer invoice or credit note"; "⌘↩": "Save, or confirm the amounts (in the editor)"; "Esc": "Back to editing, then cancel (in the editor)" |
| "payments-received" | "⌘E": "Edit the selected payment"; "⌘↩": "Save, or confirm the amounts (in the editor)" |
| "packages-returns" | "⌘E": "Edit the selected package or sales return"; "⌘↩": "Save (in the editor)" |
| "pdf" | "⌘⇧P": "View the selected document's PDF"; "⌘P": "Print the PDF"; "⌘= ⌘−": "Zoom in or out"; "⌘0": "Actual size"; "⌘9": "Fit to width"; "Esc": "Close the viewer" |
| "command-palette" | "⌘K": "Open or close the command palette"; "↑ ↓": "Move the highlight"; "Page Up Page Down": "Move the highlight a page at a time"; "↩": "Run the highlighted command"; "⌫": "Go back (empty field)"; "Esc": "Go back, or close" |
| "leadloom-capture" | "⌃⌥L": "Grab part of the screen for Leadloom"; "⌘↩": "Send to Leadloom"; "⇧⌘V": "Paste pictures" |
| "settings" | "⌘,": "Open Settings" |
| "appearance-custom" | "⌘S": "Save the theme being customized" |
)rows";

// "| 2 | "⌥ Space" | "Open or close search (unless you changed it in Settings)" |"
inline const char* const givenKeyMap = R"rows(
| 1 | (section) | "Open and move around" |
| 2 | "⌥ Space" | "Open or close search (unless you changed it in Settings)" |
| 3 | "⌘K" | "Open the command palette" |
| 4 | "Esc" | "Close the quote, then search" |
| 5 | "⌘L" | "Pin search so clicking away leaves it up" |
| 6 | "⌘1" | "Items" |
| 7 | "⌘2" | "Customers" |
| 8 | "⌘3" | "Quotes" |
| 9 | "⌘4" | "Retainer invoices" |
| 10 | "⌘5" | "Sales orders" |
| 11 | "⌘6" | "Invoices" |
| 12 | "⌘7" | "Packages" |
| 13 | "⌘8" | "Credit notes" |
| 14 | "⌘9" | "Payments received" |
| 15 | "⌘⌥0" | "Sales returns" |
| 16 | "← →" | "Previous or next mode (empty search, quote closed)" |
| 17 | "⌘[ ⌘]" | "Previous or next category or status" |
| 18 | "⌘⇧[ ⌘⇧]" | "Previous or next assembly filter" |
| 19 | (section) | "The selected result" |
| 20 | "↑ ↓" | "Select a result" |
| 21 | "↩" | "Copy details (quote closed)" |
| 22 | "⌘⇧C" | "Copy SKU, email, or number; with the quote open, its text" |
| 23 | "⌘↩" | "Open in Zoho; with the quote open, create the Books draft" |
| 24 | "⌥↩" | "Add item, use customer, or load quote" |
| 25 | "⌥⇧↩" | "Remove one of the selected item" |
| 26 | "⌘E" | "Edit the selected customer, item, document, payment, sales return or package (quote closed)" |
| 27 | "⌘R" | "Refresh selected record" |
| 28 | "⌘⇧P" | "View the selected document's PDF (quote closed)" |
| 29 | "⌘⇧R" | "Rebuild this mode's directory" |
| 30 | (section) | "The quote" |
| 31 | "⌘0" | "Show or hide the quote" |
| 32 | "⌘⇧N" | "Quote for a new customer" |
| 33 | "⌘⌥C" | "Copy quote link (the open quote's, or the quote selected in Quotes)" |
| 34 | "⌘⇧⌫" | "Clear the quote (quote open)" |
| 35 | "⌘Z" | "Undo a quote edit, after a field's own typing (quote open)" |
| 36 | "⌘⇧Z" | "Redo it (quote open)" |
| 37 | "⌘Y" | "Redo it too (quote open)" |
| 38 | "⌘I" | "Quick Look at the line item under the pointer" |
| 39 | "⌘⌥I" | "Open it in Items" |
| 40 | "⌘⌥A" | "Convert to assembled (quote open)" |
| 41 | "⌘⌥U" | "Convert to unassembled (quote open)" |
| 42 | "⌘⌥P" | "Create a quote picture (quote open)" |
| 43 | "⌘⌥V" | "Paste a cabinet list" |
| 44 | "⌘⌥T" | "Toe kick and molding" |
| 45 | "⌘⇧D" | "Describe a quote" |
| 46 | (section) | "In an edit sheet" |
| 47 | "⌘↩" | "Save" |
| 48 | "Esc" | "Cancel" |
| 49 | (section) | "Other windows" |
| 50 | "⌘," | "Open Settings" |
| 51 | "⌘H" | "Open Help" |
| 52 | "⌘?" | "Open Help" |
| 53 | "⌘W" | "Close Settings, Help, Appearance or the phone window" |
| 54 | (section) | "In Help" |
| 55 | "⌘F" | "Search the topics" |
| 56 | "↑ ↓" | "Previous or next topic" |
| 57 | "Esc" | "Clear the search, then close Help" |
| 58 | (section) | "In a PDF" |
| 59 | "⌘P" | "Print" |
| 60 | "⌘= ⌘−" | "Zoom in or out" |
| 61 | "⌘0" | "Actual size" |
| 62 | "⌘9" | "Fit to width" |
)rows";

}  // namespace tarnel::testing
