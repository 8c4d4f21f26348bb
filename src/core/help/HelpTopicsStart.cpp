// Topics of "Start here" and "Find things". Apart from "getting-started", whose text was given to us
// and is only worded for this platform, the summaries, bodies and keywords are the project's own.
#include "core/help/HelpTopicTable.h"

namespace tarnel::HelpTopicTable {

namespace {

// Rows for the getting-started topic, the one place that calls this. The row that opens search
// comes finished from openSearchRow(), while the others are written here as pairs of keys and
// label, so the list is put together in two steps. A key added here does not reach another topic.
std::vector<HelpShortcut> startRows()
{
    // Keys are written with the design's signs, such as ⌘L, whereas the paragraphs of the same
    // topic spell out Ctrl+L by hand. Nothing in this code ties the two together, so a changed key
    // has to be changed in both places. The last card of the tour has its own rows for ⌘H and ⌘,
    // as well.
    std::vector<HelpShortcut> rows =
        designRows({{"Esc", "Close search"}, {"⌘L", "Pin or unpin search"}, {"⌘H", "Open Help"}, {"⌘,", "Open Settings"}});
    // Inserting at begin() moves the other rows back and keeps their order, so the key that opens
    // search comes first and Esc, which closes it, right after. Appending would put the opening
    // key below the one for Settings.
    rows.insert(rows.begin(), openSearchRow());
    return rows;
}

}  // namespace

// Gives five topics in reading order: getting started, signing in, the demo, the modes and
// syncing. The list is built anew on each call and returned by value, so a caller may change its
// copy without touching a later call. The key text and the mode rows are prepared before the
// table, because one is joined into a sentence and the other gets an extra row. The rest of the
// prose is fixed, so counts and key names in it follow a change of the program only when edited by
// hand.
std::vector<HelpTopic> startTopics()
{
    // This is the default key text, not the user's present choice, which is why the step that uses
    // it goes on with "unless you changed it in Settings". Without that clause the step would be
    // wrong for anyone who picked other keys. The tour differs: its caller passes in the keys to
    // name. A std::string also lets + join the literals on both sides.
    const std::string openKeys = defaultOpenSearchKeys();
    // Held by value, so the row added next belongs to this topic alone and cannot end up in what
    // modeRows() gives another caller. The topic's text counts ten modes: items, customers and
    // eight kinds of documents. Nine of them have Ctrl+1 to Ctrl+9 and the tenth has Ctrl+Alt+0;
    // the tour teaches ⌘0 for showing the quote. A new mode changes these numbers here and in the
    // tour's third card.
    std::vector<HelpShortcut> modes = modeRows();
    // designRows() gives a list even for a single pair, so front() takes out its one row; front()
    // must not be called on an empty list. The temporary list lives until the end of the
    // statement, long enough for push_back to copy the row. The label names one condition, an
    // empty search field, and the topic's text adds the other, that the quote is closed.
    modes.push_back(designRows({{"← →", "Previous or next mode (empty search)"}}).front());
    // Fields are named in the order HelpTopic declares them, as C++ requires, and a field left
    // out, such as the shortcuts of "connect" and "demo", keeps its default. In the paragraphs a
    // comma ends an entry: neighbouring literals without one are joined, which lets a long
    // sentence span two lines, but a forgotten comma would silently merge two paragraphs. The
    // openings "## ", "1. ", "- " and "Tip: " mark headings, steps, points and tips. Keywords add
    // words the text does not use, such as "hotkey" or "login".
    return {
        // Given word for word; only the tray, the taskbar and the keys are this platform's.
        {.id = "getting-started",
         .title = "Get started",
         .symbol = "sparkles",
         .summary = "Open search from any app, and close it when you're done.",
         .paragraphs = {"Tarnel lives in the system tray as a small box icon. It has no taskbar button.",
                        "## Open and close search",
                        "1. In any app, press the open-search shortcut: " + openKeys +
                            " unless you changed it in Settings.",
                        "2. Type what you're looking for. Results appear as you type.",
                        "3. To close search, press the shortcut again, press Escape, or click another window.",
                        "- Search reopens in the mode you used last. A fresh launch starts in Items.",
                        "## Move, resize or pin the window",
                        "- Drag the top to move it, or drag an edge or corner to resize it. Search reopens where "
                        "you left it.",
                        "- Double-click the top to fill the screen. Double-click it again to put it back.",
                        "- Click the pin at the top, or press Ctrl+L, to keep search on screen while you work in "
                        "another app. Escape and the shortcut still close it. Press Ctrl+L again to unpin.",
                        "Tip: The tray icon opens any mode, Settings and this Help window. Press Ctrl+H for Help "
                        "anytime."},
         .shortcuts = startRows(),
         .keywords = {"start", "begin", "launch", "menu bar", "hotkey", "open", "close", "escape", "intro", "basics",
                      "pin", "lock", "keep open", "stay on top", "move", "resize", "full screen", "help"}},
        {.id = "connect",
         .title = "Sign in to Brimmoral",
         .symbol = "link",
         .summary = "Sign in once in your browser to reach your Zoho, Square and Shopify records.",
         .paragraphs = {"Tarnel never holds your Zoho, Square or Shopify passwords. It signs in to your Brimmoral "
                        "account, and Brimmoral's server carries every request for it.",
                        "1. Open Settings from the tray menu, or press Ctrl+, in search.",
                        "2. Click Sign in to Brimmoral. Your browser opens the Brimmoral sign-in page.",
                        "3. Sign in and allow Tarnel. The browser hands you back to Tarnel, and Settings shows your "
                        "account and Zoho organization.",
                        "- The sign-in is kept in the keyring of this computer and renewed by itself.",
                        "- Sign out in Settings to end it on this computer."},
         .keywords = {"sign in", "login", "account", "brimmoral", "planwright", "zoho", "browser", "sign out",
                      "connect"}},
        {.id = "demo",
         .title = "Try the demo",
         .symbol = "theatermasks",
         .summary = "Look around with made-up items, customers and documents before you sign in.",
         .paragraphs = {"The demo fills Tarnel with fictional items, customers and documents, so you can learn the "
                        "keys without touching real records.",
                        "1. On the welcome screen, click Try the demo. Settings has the same button.",
                        "2. Search, build a quote and open documents as you would for real.",
                        "- Nothing is sent to Zoho, Square or Shopify. Edits and checkouts stay on this computer.",
                        "- To leave the demo, sign in to Brimmoral in Settings, or go back to the connected "
                        "catalog there."},
         .keywords = {"demo", "try", "sample", "fake data", "practice", "training", "offline"}},
        {.id = "modes",
         .title = "Choose what to search",
         .symbol = "square.grid.2x2",
         .summary = "Switch between items, customers and the eight kinds of documents.",
         .paragraphs = {"Search has ten modes. The tabs at the top show them, and each has its own key.",
                        "- Press Ctrl+1 to Ctrl+9, or Ctrl+Alt+0 for Sales returns, to switch straight to a mode.",
                        "- With the search field empty and the quote closed, the left and right arrow keys step "
                        "through the modes.",
                        "- Each mode keeps its own search text and selection while you switch.",
                        "Tip: Type a document number in the wrong mode and Tarnel offers to search it where it "
                        "belongs."},
         .shortcuts = modes,
         .keywords = {"modes", "tabs", "switch", "items", "customers", "quotes", "invoices", "sales orders",
                      "payments", "returns"}},
        {.id = "sync",
         .title = "Sync and refresh data",
         .symbol = "arrow.triangle.2.circlepath",
         .summary = "Bring one record or a whole list up to date with Zoho.",
         .paragraphs = {"Tarnel keeps a copy of the catalog, customers and documents on this computer so search "
                        "is instant. It brings them up to date from Zoho as you work.",
                        "- Press Ctrl+R to read the selected record again from Zoho.",
                        "- Press Ctrl+Shift+R to rebuild the whole list of this mode. Sync this mode in the tray menu "
                        "does the same.",
                        "- Settings shows when the catalog was last synced.",
                        "Tip: Syncing needs a sign-in. On the demo data there is nothing to sync."},
         .shortcuts = designRows({{"⌘R", "Refresh the selected record"}, {"⌘⇧R", "Rebuild this mode's list"}}),
         .keywords = {"sync", "refresh", "update", "reload", "rebuild", "out of date", "stale", "catalog"}},
    };
}

// Gives six topics on finding and editing records. Unlike startTopics() it prepares nothing first,
// since no text here names the keys that open search. One key can do different things in different
// modes, so each topic lists it with its own label: Enter copies an item's description, a
// customer's summary, or a document's summary and lines. The tour covers all of these with the
// single label "Copy details".
std::vector<HelpTopic> findTopics()
{
    // The entries are returned in the order written. No id is used twice across this list and the
    // one in startTopics(), and a new topic should keep to that. Some keys are explained in both
    // lists: ⌘⇧R is "Rebuild this mode's list" in the sync topic and "Sync catalog (in Items)" in
    // the stock topic, the same action told for one mode. When such a key changes, look for it in
    // both functions.
    return {
        {.id = "items",
         .title = "Find an item",
         .symbol = "shippingbox",
         .summary = "Search the catalog by SKU, name or description.",
         .paragraphs = {"In Items, type part of a SKU or a few words of the name. Results appear as you type, best "
                        "match first.",
                        "- Every word must match, in any order: \"base 24 shaker\" finds shaker base cabinets 24 "
                        "inches wide.",
                        "- Ctrl+[ and Ctrl+] step through the categories; Ctrl+Shift+[ and Ctrl+Shift+] through "
                        "assembled and unassembled.",
                        "- The detail beside the list shows the price, stock and components of the selected item.",
                        "Tip: Press Alt+Enter to add the selected item to the quote."},
         .shortcuts = designRows({{"↑ ↓", "Select a result"},
                                  {"↩", "Copy description"},
                                  {"⌘⇧C", "Copy SKU"},
                                  {"⌘↩", "Open in Zoho"},
                                  {"⌥↩", "Add to quote"},
                                  {"⌥⇧↩", "Remove one from the quote"}}),
         .keywords = {"item", "sku", "product", "cabinet", "catalog", "search", "find", "part number"}},
        {.id = "item-stock",
         .title = "Check stock, price and photos",
         .symbol = "shippingbox.circle",
         .summary = "See what is for sale at each location, the price and the item's photos.",
         .paragraphs = {"Select an item to see its detail beside the list.",
                        "- Stock shows what is for sale in total and at each location, read live from Zoho when "
                        "you select the item.",
                        "- A kit lists its components with their own stock.",
                        "- Photos come from the storefront when the item has any.",
                        "Tip: Press Ctrl+R to read the item's stock again."},
         .shortcuts = designRows({{"⌘R", "Refresh selected item"}, {"⌘⇧R", "Sync catalog (in Items)"}}),
         .keywords = {"stock", "inventory", "on hand", "available", "price", "rate", "location", "warehouse",
                      "photo", "components"}},
        {.id = "assembled",
         .title = "Assembled and unassembled cabinets",
         .symbol = "wrench.and.screwdriver",
         .summary = "Filter by assembly, and switch a quote's cabinets between the two.",
         .paragraphs = {"Many cabinets come ready to assemble or assembled, each with its own SKU.",
                        "- In Items, Ctrl+Shift+[ and Ctrl+Shift+] show all items, only assembled or only "
                        "unassembled ones.",
                        "- With the quote open, Ctrl+Alt+A converts its cabinets to the assembled SKUs and Ctrl+Alt+U "
                        "to the unassembled ones.",
                        "- It is every line or none: when one line's other SKU is not in the catalog, no line "
                        "changes and the quote says which."},
         .shortcuts = designRows({{"⌘⌥A", "Convert to assembled"}, {"⌘⌥U", "Convert to unassembled"}}),
         .keywords = {"assembled", "unassembled", "rta", "ready to assemble", "convert", "filter", "sku"}},
        {.id = "item-edit",
         .title = "Edit an item",
         .symbol = "pencil",
         .summary = "Change an item's name, price or details in Zoho without leaving search.",
         .paragraphs = {"Select the item in Items and press Ctrl+E.",
                        "1. Change the fields you need. Zoho's own checks apply when you save.",
                        "2. Press Ctrl+Enter to save, or Escape to cancel.",
                        "- Editing needs a sign-in with the right to edit items.",
                        "- On the demo data the change stays on this computer."},
         .shortcuts = designRows({{"⌘E", "Edit item"}}),
         .keywords = {"edit", "item", "change", "price", "rate", "name", "description", "catalog"}},
        {.id = "customers",
         .title = "Find or edit a customer",
         .symbol = "person.2",
         .summary = "Search customers by name, company, phone or e-mail.",
         .paragraphs = {"In Customers, type any part of a name, company, phone number or e-mail address.",
                        "- The detail shows the contact, addresses and Books details of the selected customer.",
                        "- Press Alt+Enter to make the customer the quote's customer.",
                        "- Press Ctrl+E to edit the customer. Street addresses are suggested as you type.",
                        "Tip: Enter copies a short summary of the customer to paste anywhere."},
         .shortcuts = designRows({{"↩", "Copy customer summary"},
                                  {"⌘⇧C", "Copy email"},
                                  {"⌥↩", "Use for quote"},
                                  {"⌘↩", "Open in Zoho Inventory"},
                                  {"⌘E", "Edit customer"}}),
         .keywords = {"customer", "contact", "client", "phone", "email", "address", "company", "edit"}},
        {.id = "documents",
         .title = "Find quotes, orders and invoices",
         .symbol = "doc.text",
         .summary = "Search Zoho documents by number, customer or reference.",
         .paragraphs = {"Quotes, retainer invoices, sales orders, invoices, packages, credit notes, payments "
                        "received and sales returns each have their own mode.",
                        "- Type a number, a customer's name or a reference. The detail shows the figures, fields "
                        "and lines.",
                        "- Ctrl+[ and Ctrl+] step through the statuses, such as open, paid or overdue.",
                        "- Enter copies the summary and lines; Ctrl+Shift+C the number.",
                        "- Press Ctrl+E to edit the selected record, and Ctrl+Shift+P for its PDF."},
         .shortcuts = designRows({{"↩", "Copy summary and lines"},
                                  {"⌘⇧C", "Copy document number"},
                                  {"⌘↩", "Open in Zoho"},
                                  {"⌘⌥C", "Copy quote link (Quotes)"},
                                  {"⌘[ ⌘]", "Previous or next status"},
                                  {"⌘E", "Edit the selected document, payment, sales return or package"}}),
         .keywords = {"document", "quote", "estimate", "invoice", "sales order", "credit note", "number", "status",
                      "find"}},
    };
}

}  // namespace tarnel::HelpTopicTable
