// Topics of "Keys and assistants" and "Settings and safety". The "command-palette" and "shortcuts"
// topics were given to us and are only worded for this platform; the summaries, bodies and keywords
// of the others are the project's own.
#include "core/help/HelpTopicTable.h"

namespace tarnel::HelpTopicTable {

namespace {

// The whole key map, grouped by where the keys work.
std::vector<HelpShortcut> allShortcuts()
{
    // Keys are written here with the design's symbols, and `designRows` words them for this
    // platform, so a name such as "Ctrl+K" doesn't belong in the first column. A plain space in
    // that column parts two alternatives, as in "⌘[ ⌘]", and an empty first column makes a section
    // heading out of the second. The action texts do double duty: the search reads them as part of
    // the topic's body, so rewording one also changes which queries find this topic.
    std::vector<HelpShortcut> rows = designRows({
        {"", "Open and move around"},
        {"⌘K", "Open the command palette"},
        {"Esc", "Close the quote, then search"},
        {"⌘L", "Pin search so clicking away leaves it up"},
    });
    // Position 1 is right below the "Open and move around" heading: the heading stays at 0 and the
    // command palette row moves from 1 to 2. Inserting at 0 would leave the row above its own
    // heading. This row is fetched instead of written in the table because its keys come from the
    // default preference, and because `withOpenSearchKeys` compares whole rows with
    // `openSearchRow()`. A copy typed by hand with any other wording would keep showing the
    // default keys after the user had chosen others.
    rows.insert(rows.begin() + 1, openSearchRow());
    // The ten mode rows contain no section, so they carry on the first one. They have to be added
    // before the next block, whose later sections would otherwise take them in: placed at the very
    // end, they would read as keys that work in a PDF.
    const std::vector<HelpShortcut> modes = modeRows();
    rows.insert(rows.end(), modes.begin(), modes.end());
    // A row belongs to the nearest section above it, so the first three rows here, up to the
    // assembly filter, still fall under "Open and move around". Place matters because the same
    // keys return with other meanings: "⌘0" shows or hides the quote in one section and sets the
    // actual size in the PDF section, and "⌘↩" opens a record in Zoho but saves in an edit sheet.
    // Within a section, the words in brackets tell when a key applies.
    const std::vector<HelpShortcut> rest = designRows({
        {"← →", "Previous or next mode (empty search, quote closed)"},
        {"⌘[ ⌘]", "Previous or next category or status"},
        {"⌘⇧[ ⌘⇧]", "Previous or next assembly filter"},
        {"", "The selected result"},
        {"↑ ↓", "Select a result"},
        {"↩", "Copy details (quote closed)"},
        {"⌘⇧C", "Copy SKU, email, or number; with the quote open, its text"},
        {"⌘↩", "Open in Zoho; with the quote open, create the Books draft"},
        {"⌥↩", "Add item, use customer, or load quote"},
        {"⌥⇧↩", "Remove one of the selected item"},
        {"⌘E", "Edit the selected customer, item, document, payment, sales return or package (quote closed)"},
        {"⌘R", "Refresh selected record"},
        {"⌘⇧P", "View the selected document's PDF (quote closed)"},
        {"⌘⇧R", "Rebuild this mode's directory"},
        {"", "The quote"},
        {"⌘0", "Show or hide the quote"},
        {"⌘⇧N", "Quote for a new customer"},
        {"⌘⌥C", "Copy quote link (the open quote's, or the quote selected in Quotes)"},
        {"⌘⇧⌫", "Clear the quote (quote open)"},
        {"⌘Z", "Undo a quote edit, after a field's own typing (quote open)"},
        {"⌘⇧Z", "Redo it (quote open)"},
        {"⌘Y", "Redo it too (quote open)"},
        {"⌘I", "Quick Look at the line item under the pointer"},
        {"⌘⌥I", "Open it in Items"},
        {"⌘⌥A", "Convert to assembled (quote open)"},
        {"⌘⌥U", "Convert to unassembled (quote open)"},
        {"⌘⌥P", "Create a quote picture (quote open)"},
        {"⌘⌥V", "Paste a cabinet list"},
        {"⌘⌥T", "Toe kick and molding"},
        {"⌘⇧D", "Describe a quote"},
        {"", "In an edit sheet"},
        {"⌘↩", "Save"},
        {"Esc", "Cancel"},
        {"", "Other windows"},
        {"⌘,", "Open Settings"},
        {"⌘H", "Open Help"},
        {"⌘?", "Open Help"},
        {"⌘W", "Close Settings, Help, Appearance or the phone window"},
        {"", "In Help"},
        {"⌘F", "Search the topics"},
        {"↑ ↓", "Previous or next topic"},
        {"Esc", "Clear the search, then close Help"},
        {"", "In a PDF"},
        {"⌘P", "Print"},
        {"⌘= ⌘−", "Zoom in or out"},
        {"⌘0", "Actual size"},
        {"⌘9", "Fit to width"},
    });
    // The blocks are joined exactly as they come, with no sorting and no check for repeats, so a
    // key added both here and in `modeRows` would be listed twice.
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

}  // namespace

// The four ids and their order match the "Keys and assistants" entry of `HelpLibrary::groups`.
// That match is kept by hand: a topic added here without its id there would have no heading, and
// an id added only there would name no topic. `HelpLibrary::topics` places these after the payment
// topics, so the heading appears above "command-palette" and the other three follow under it.
std::vector<HelpTopic> keyTopics()
{
    // Each element of `.paragraphs` is one line of help markup, and its opening characters decide
    // how `HelpBlock::blocks` reads it. Neighbouring string literals without a comma between them
    // are one line, so a lost comma would merge two steps and a stray one would turn the rest of a
    // sentence into a paragraph. Keys inside sentences are typed in this platform's wording and
    // don't pass through `designRows`; a changed key has to be changed both there and in
    // `.shortcuts`. The open-search sentence is the exception, built from `defaultOpenSearchKeys`
    // in the exact words `withOpenSearchKeys` looks for.
    return {
        // Given word for word; only the keys and the tray are this platform's.
        {.id = "command-palette",
         .title = "Command palette (Ctrl+K)",
         .symbol = "command",
         .summary = "Press Ctrl+K and type to find any action, theme or help topic.",
         .paragraphs = {"The command palette finds anything Tarnel can do right now. You don't need to remember "
                        "where a button is.",
                        "1. Press Ctrl+K in search, or choose Command palette… in the tray menu.",
                        "2. Type a few letters of what you want, such as Show quote, Copy SKU, Sync this mode or "
                        "Switch to dark mode.",
                        "3. Use the arrow keys to pick a command, and Return to run it.",
                        "- It lists only what applies right now. Selected acts on the result you've selected; Quote "
                        "acts on the quote you're building.",
                        "- What you use most, and most lately, comes first under Recent.",
                        "- Theme… and Help topic… open a list of their own; you can also type a theme's or topic's "
                        "name straight away. Backspace in the empty field, or Escape, goes back.",
                        "- Themes aren't offered while a theme you're customizing has unsaved changes.",
                        "- Ctrl+K in Settings, Help, Appearance or Talk to Tarnel from your phone brings search up "
                        "with the palette open. It doesn't open over the tour, a sheet or an alert.",
                        "Tip: Each command shows its own shortcut, so the palette is an easy way to learn the keys."},
         .shortcuts = designRows({{"⌘K", "Open or close the command palette"},
                                  {"↑ ↓", "Move the highlight"},
                                  {"Page Up Page Down", "Move the highlight a page at a time"},
                                  {"↩", "Run the highlighted command"},
                                  {"⌫", "Go back (empty field)"},
                                  {"Esc", "Go back, or close"}}),
         .keywords = {"palette", "commands", "cmd k", "ctrl k", "command palette", "find action", "run"}},
        // Given word for word; only the keys are this platform's.
        {.id = "shortcuts",
         .title = "All keyboard shortcuts",
         .symbol = "keyboard",
         .summary = "Every key in one list, grouped by where it works.",
         .paragraphs = {"These keys work while the search window is open. Some work only with the quote open, or "
                        "closed, as marked.",
                        "The open-search shortcut (" + defaultOpenSearchKeys() +
                            " unless you changed it in Settings) works from any app.",
                        "Tip: Press Ctrl+K and type what you want: every command shows its key."},
         .shortcuts = allShortcuts(),
         .keywords = {"keys", "hotkeys", "keyboard", "cheat sheet", "list"}},
        {.id = "chatgpt",
         .title = "Talk to Tarnel from your phone",
         .symbol = "iphone",
         .summary = "Let a ChatGPT conversation on your phone search and change the quote.",
         .paragraphs = {"With the phone link on, ChatGPT can show results in search and act on the quote.",
                        "1. Choose Talk to Tarnel from Your Phone… in the tray menu.",
                        "2. Switch it on, and scan the code with your phone.",
                        "3. Ask ChatGPT to find items or change the quote. Search shows what it does.",
                        "- The link is off at every start, and needs a sign-in with the ChatGPT grant."},
         .keywords = {"chatgpt", "phone", "mobile", "qr code", "voice", "remote", "link"}},
        {.id = "leadloom-capture",
         .title = "Send a new lead to Leadloom",
         .symbol = "person.crop.rectangle.badge.plus",
         .summary = "Send screenshots, photos and a note about a new lead to Leadloom.",
         .paragraphs = {"Leadloom collects new leads for follow-up.",
                        "1. Press Alt+Meta+L to grab part of the screen, or choose New Lead for Leadloom… in the tray "
                        "menu.",
                        "2. Add pictures by dropping, pasting or choosing them, up to ten, and write a note.",
                        "3. Press Ctrl+Enter to send.",
                        "- On the demo data nothing is sent."},
         .shortcuts = designRows({{"⌃⌥L", "Grab part of the screen for Leadloom"},
                                  {"⌘↩", "Send to Leadloom"},
                                  {"⇧⌘V", "Paste pictures"}}),
         .keywords = {"leadloom", "lead", "screenshot", "capture", "photo", "note", "prospect"}},
    };
}

// These eight topics close the list, in the order of the "Settings and safety" group. Order also
// settles ties in a search: "shortcut" is a whole keyword of both "settings" and "troubleshooting"
// and in neither title, so each scores 3.5 and "settings" comes first because it stands earlier.
std::vector<HelpTopic> settingsTopics()
{
    // Keywords add words a reader may type that the text lacks or holds only in a weaker field.
    // "colors" finds "appearance-custom" through its keywords at 3.5, while the spelling "colours"
    // finds it through the summary at 2.5. Short words also match inside longer ones: "ai" scores
    // 4.5 on the title of "privacy-ai", yet "troubleshooting" is found too, at 0.25, through
    // "again" in its body. Fields left out, such as `.shortcuts` in most of these topics, stay
    // empty, and those that are given must keep the order in which `HelpTopic` declares them.
    return {
        {.id = "settings",
         .title = "Change settings and defaults",
         .symbol = "gearshape",
         .summary = "Your account, the open-search shortcut, defaults and updates.",
         .paragraphs = {"Settings holds everything that stays the same from one quote to the next.",
                        "- Open it with Ctrl+, in search, or from the tray menu.",
                        "- Account: sign in or out, and choose the Zoho organization.",
                        "- Shortcut: choose the keys that open search.",
                        "- Defaults: the location, the assembly filter and what counts as stock.",
                        "- Assistants: copy the set-up for Claude, ChatGPT or Cursor."},
         .shortcuts = designRows({{"⌘,", "Open Settings"}}),
         .keywords = {"settings", "preferences", "options", "defaults", "shortcut", "account", "organization"}},
        {.id = "appearance",
         .title = "Theme, dark mode and text size",
         .symbol = "paintpalette",
         .summary = "Choose a theme, light or dark, and a larger text size.",
         .paragraphs = {"Every Tarnel window follows the theme you choose.",
                        "- Pick a theme in the gallery. Each card shows a preview.",
                        "- Choose light, dark, or follow the desktop, or set a schedule.",
                        "- Make the text larger, or turn on bold text and more contrast."},
         .keywords = {"theme", "dark mode", "light", "text size", "font", "contrast", "colors", "accessibility"}},
        {.id = "appearance-custom",
         .title = "Make your own theme",
         .symbol = "swatchpalette",
         .summary = "Customize a theme's colours, look and wallpaper, and share it.",
         .paragraphs = {"Start from any theme and change it to your liking.",
                        "1. Choose Customize on a theme card.",
                        "2. Change the colours, the look and the wallpaper. Every window shows the draft at once.",
                        "3. Press Ctrl+S to save it as your own theme.",
                        "- Export a theme to a file or a share code, and import one from a colleague.",
                        "- A contrast check warns when text would be hard to read."},
         .shortcuts = designRows({{"⌘S", "Save the theme being customized"}}),
         .keywords = {"custom theme", "customize", "colors", "wallpaper", "export", "import", "share code"}},
        {.id = "appearance-sync",
         .title = "Same look on every device",
         .symbol = "person.crop.circle",
         .summary = "Keep your theme and settings in step through your Brimmoral account.",
         .paragraphs = {"With sync on, your appearance follows your Brimmoral account to every computer.",
                        "- Turn it on in the appearance settings. It needs a sign-in.",
                        "- When this computer and the account differ, Tarnel asks which to keep.",
                        "- Remove the appearance from the account to stop sharing it."},
         .keywords = {"sync", "appearance", "account", "devices", "theme", "same look"}},
        {.id = "updates",
         .title = "Update Tarnel",
         .symbol = "arrow.down.circle",
         .summary = "Check for a new version and install it.",
         .paragraphs = {"Tarnel checks for updates by itself and tells you when one is ready.",
                        "- Choose Check for Updates… in the tray menu to check now.",
                        "- Settings shows the version you have.",
                        "- An update waits until nothing is being saved."},
         .keywords = {"update", "version", "upgrade", "new version", "install", "release"}},
        {.id = "troubleshooting",
         .title = "Fix common problems",
         .symbol = "wrench",
         .summary = "What to try when search won't open or records look wrong.",
         .paragraphs = {"Most problems have a quick fix.",
                        "- The shortcut does nothing: another program may own it. Settings says so; choose other "
                        "keys there, or open search from the tray icon.",
                        "- A record looks out of date: press Ctrl+R, or Ctrl+Shift+R for the whole mode.",
                        "- Zoho says you have no access: sign out and in again in Settings.",
                        "- Tarnel seems stuck: quit it from the tray menu and start it again."},
         .keywords = {"problem", "trouble", "not working", "error", "stuck", "shortcut", "fix", "help"}},
        {.id = "privacy",
         .title = "Privacy and safety",
         .symbol = "lock.shield",
         .summary = "What Tarnel keeps on this computer and what it sends.",
         .paragraphs = {"Tarnel keeps copies of the catalog, customers and documents in a private folder that only "
                        "your account can open.",
                        "- Your sign-in is kept in the keyring, never in a plain file.",
                        "- Every request goes to Brimmoral's server, which holds the connections to Zoho, Square "
                        "and Shopify.",
                        "- Signing out removes the sign-in from this computer."},
         .keywords = {"privacy", "security", "data", "keyring", "password", "safe", "stored"}},
        {.id = "privacy-ai",
         .title = "What the AI and pictures share",
         .symbol = "sparkles",
         .summary = "What leaves this computer when you use the AI features or quote pictures.",
         .paragraphs = {"The AI features send only what they need to Brimmoral's AI.",
                        "- Describing a quote sends your words and the quote's lines, not the customer's details.",
                        "- Reading a list from a picture or PDF sends that picture or page.",
                        "- Quote pictures are made on this computer; they leave it only when you send them.",
                        "- Dictation runs on this computer."},
         .keywords = {"ai", "privacy", "pictures", "share", "data", "dictation", "send"}},
    };
}

}  // namespace tarnel::HelpTopicTable
