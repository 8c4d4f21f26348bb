/*
 * Turns a context into the palette's rows. A static table holds the fixed rows, each with
 * functions that read the context to word its title and decide whether it is offered; commands()
 * puts the mode rows before them and the family openers and members after. command() searches that
 * same result, so an id is found only while its row is offered, whereas commandIDs() lists ids
 * without regard to context. Shortcuts are kept in a portable "Mod+…" form and become readable
 * keys only in shortcutLabel().
 */
#include "core/common/Text.h"
#include "core/documents/SearchModeTexts.h"
#include "core/palette/CommandPalette.h"

#include <array>

namespace tarnel::CommandPalette {

namespace {

using Context = PaletteContext;

// This and recordShown() can't both hold, as one needs the composer open and the other closed.
// That lets rows share a key: Mod+Enter belongs to quote.create or sel.openZoho, and Mod+Shift+C
// to quote.copyText or sel.copyId, never to both at once.
bool quoteShown(const Context& c) { return c.canSearch && c.composerOpen; }
// Doesn't look at the composer, so rows that use it directly, such as sel.add and sel.refresh,
// stay offered while a quote is open.
bool selectionUsable(const Context& c) { return c.canSearch && c.hasSelection && !c.needsAccess; }
// For rows that act on the selected record itself and give way to the quote's rows once the
// composer opens.
bool recordShown(const Context& c) { return selectionUsable(c) && !c.composerOpen; }

// One of the fixed rows: its constant texts, its title (which may follow the context) and when
// it is offered.
struct FixedRow {
    // The views point at string literals, which live as long as the program; text built at run
    // time must not be stored here.
    std::string_view id;
    PaletteGroup group;
    std::string_view symbol;
    // Empty when the row has no key. A key written here must be in the portable form
    // shortcutLabel() reads, with modifiers first, as in "Mod+Shift+N".
    std::optional<std::string_view> shortcut;
    std::vector<std::string> terms;
    // Plain function pointers, so the lambdas in the table can't capture anything: all that a
    // title or an offer depends on has to be in the context.
    std::string (*title)(const Context&);
    bool (*offered)(const Context&);
};

// Makes a title function that ignores the context, for rows whose wording is constant. It is
// undefined again right after the table.
#define TITLE(text) [](const Context&) { return std::string(text); }

// Built on the first call and shared from then on, so the reference stays valid. The order here is
// the order in which commands() and commandIDs() give the rows, and ids must be unique because
// command() stops at the first match.
const std::vector<FixedRow>& fixedRows()
{
    using G = PaletteGroup;
    static const std::vector<FixedRow> rows{
        // Go to.
        {"salesOrders.all", G::goTo, "cart", std::nullopt, {"pipeline"}, TITLE("All sales orders\u2026"),
         [](const Context& c) { return c.canSearch; }},
        {"pickups.all", G::goTo, "shippingbox", std::nullopt, {"pickup", "will call", "hold", "picked up", "collect"},
         TITLE("Pickups\u2026"), [](const Context& c) { return c.canSearch; }},
        {"shopify.orders", G::goTo, "bag", std::nullopt, {"online", "web store", "website"},
         TITLE("Shopify orders\u2026"), [](const Context& c) { return c.canSearch; }},
        {"sales.history", G::goTo, "clock", std::nullopt,
         {"checkouts", "refunds", "exchanges", "past sales", "transactions"}, TITLE("Sales history\u2026"),
         [](const Context& c) { return c.canSearch; }},
        {"square.sales", G::goTo, "creditcard", std::nullopt,
         {"review queue", "register", "claim", "unclaimed", "square"}, TITLE("Square sales\u2026"),
         [](const Context& c) { return c.canSearch; }},
        {"checkouts.all", G::goTo, "dollarsign.circle", std::nullopt,
         {"checkout", "checkouts", "in person", "in-person", "register", "square register", "transactions", "till"},
         TITLE("All checkouts\u2026"), [](const Context& c) { return c.canSearch && c.canShowCheckouts; }},
        // Quote.
        {"quote.toggle", G::quote, "cart", "Mod+0", {"composer", "total", "cart"},
         [](const Context& c) { return std::string(c.composerOpen ? "Hide quote" : "Show quote"); },
         [](const Context& c) { return c.canSearch; }},
        {"quote.newCustomer", G::quote, "person.badge.plus", "Mod+Shift+N",
         {"new customer", "walk-in", "lead", "create customer"}, TITLE("Quote for a new customer"),
         [](const Context& c) { return c.canSearch; }},
        {"quote.describe", G::quote, "text.bubble", "Mod+Shift+D", {"draft", "dictate", "voice", "ai", "claude"},
         TITLE("Describe a quote\u2026"), [](const Context& c) { return c.canSearch; }},
        {"quote.pasteList", G::quote, "list.bullet.clipboard", "Mod+Alt+V",
         {"cabinet list", "import", "match", "spreadsheet"}, TITLE("Paste a list\u2026"),
         [](const Context& c) { return c.canSearch && c.canEditDraft; }},
        {"quote.trim", G::quote, "ruler", "Mod+Alt+T",
         {"toe kick", "molding", "moulding", "trim", "crown", "light rail"}, TITLE("Toe kick & molding\u2026"),
         [](const Context& c) { return c.canSearch && c.canEditDraft; }},
        {"quote.import", G::quote, "doc.on.clipboard", std::nullopt,
         {"paste", "quote text", "quote picture", "reuse", "replace"}, TITLE("Import a quote\u2026"),
         [](const Context& c) { return c.canSearch && c.canImportQuote; }},
        {"quote.assembled", G::quote, "wrench.and.screwdriver", "Mod+Alt+A", {"assembly", "ws", "convert"},
         TITLE("Convert to assembled"), [](const Context& c) { return quoteShown(c) && c.canEditDraft && c.hasLines; }},
        {"quote.unassembled", G::quote, "wrench", "Mod+Alt+U", {"assembly", "convert"},
         TITLE("Convert to unassembled"),
         [](const Context& c) { return quoteShown(c) && c.canEditDraft && c.hasLines; }},
        // Its key brings the composer forward from any mode, so it is offered with the composer closed too.
        {"quote.picture", G::quote, "photo", "Mod+Alt+P", {"image", "photo", "share"}, TITLE("Create quote picture\u2026"),
         [](const Context& c) { return c.canSearch && c.hasLines; }},
        {"quote.copyText", G::quote, "doc.on.doc", "Mod+Shift+C", {"clipboard", "text-only"}, TITLE("Copy quote text"),
         [](const Context& c) { return quoteShown(c) && c.hasLines; }},
        {"quote.copySimpleText", G::quote, "text.alignleft", std::nullopt, {"clipboard", "short", "export"},
         TITLE("Copy simple quote text"), [](const Context& c) { return quoteShown(c) && c.hasLines; }},
        {"quote.copyLink", G::quote, "link", "Mod+Alt+C", {"url", "books link", "share"}, TITLE("Copy quote link"),
         [](const Context& c) { return c.canSearch && c.hasQuoteLink; }},
        {"quote.create", G::quote, "text.badge.plus", "Mod+Enter", {"books", "draft", "zoho", "create"},
         [](const Context& c) { return c.createTitle; },
         [](const Context& c) { return quoteShown(c) && c.canCreateOrOpen; }},
        {"quote.openZoho", G::quote, "arrow.up.right.square", std::nullopt, {"books", "created quote"},
         TITLE("Open quote in Zoho"), [](const Context& c) { return c.canSearch && c.hasCreatedQuote && !c.isDemo; }},
        {"quote.planwright", G::quote, "square.grid.2x2", std::nullopt, {"layout", "design", "planwright"},
         TITLE("Open in Planwright"), [](const Context& c) { return c.canSearch && c.hasPlanwrightLink; }},
        {"quote.undo", G::quote, "arrow.uturn.backward.circle", "Mod+Z", {"undo", "revert", "take back"},
         [](const Context& c) { return c.undoTitle ? "Undo: " + *c.undoTitle : std::string("Undo"); },
         [](const Context& c) { return quoteShown(c) && c.canUndo; }},
        {"quote.redo", G::quote, "arrow.uturn.forward.circle", "Mod+Shift+Z", {"redo", "again", "put back"},
         [](const Context& c) { return c.redoTitle ? "Redo: " + *c.redoTitle : std::string("Redo"); },
         [](const Context& c) { return quoteShown(c) && c.canRedo; }},
        {"quote.clear", G::quote, "trash", "Mod+Shift+Backspace", {"reset", "empty", "start over", "delete"},
         TITLE("Clear quote"), [](const Context& c) { return quoteShown(c) && c.hasDraftChanges; }},
        // Selected.
        {"sel.add", G::selected, "cart.badge.plus", "Alt+Enter", {"cart", "increment", "customer", "load"},
         [](const Context& c) {
             // The last wording stands for quotes alone, since the row is offered only in the
             // items, customers and quotes modes. Offering it in another mode would need a title
             // of its own here.
             return std::string(c.mode == SearchMode::items       ? "Add to quote"
                                : c.mode == SearchMode::customers ? "Use for quote"
                                                                  : "Load into quote");
         },
         [](const Context& c) {
             // Uses selectionUsable() rather than recordShown() so that items can still be added
             // while the composer is open.
             return selectionUsable(c) &&
                    (c.mode == SearchMode::items || c.mode == SearchMode::customers || c.mode == SearchMode::quotes);
         }},
        {"sel.copy", G::selected, "doc.on.doc", "Enter", {"clipboard", "summary", "description"}, TITLE("Copy details"),
         recordShown},
        {"sel.copyId", G::selected, "doc.on.clipboard", "Mod+Shift+C",
         {"clipboard", "sku", "email", "number", "identifier"},
         [](const Context& c) {
             // Every mode but items and customers ends at "Copy number", because recordShown()
             // offers this row without looking at the mode.
             return std::string(c.mode == SearchMode::items       ? "Copy SKU"
                                : c.mode == SearchMode::customers ? "Copy email"
                                                                  : "Copy number");
         },
         recordShown},
        {"sel.openZoho", G::selected, "arrow.up.right.square", "Mod+Enter", {"books", "inventory", "browser"},
         TITLE("Open in Zoho"), [](const Context& c) { return recordShown(c) && !c.isDemo; }},
        {"sel.edit", G::selected, "pencil", "Mod+E",
         {"change", "modify", "status", "salesperson", "sales rep", "line items"},
         [](const Context& c) {
             // Modes without wording of their own fall to "Edit record…"; whether a mode can be
             // edited at all is decided by modeEdits below.
             return std::string(c.mode == SearchMode::items       ? "Edit item\u2026"
                                : c.mode == SearchMode::customers ? "Edit customer\u2026"
                                : c.mode == SearchMode::packages  ? "Edit package\u2026"
                                                                  : "Edit record\u2026");
         },
         [](const Context& c) { return recordShown(c) && c.modeEdits && !c.isEditing; }},
        {"sel.refresh", G::selected, "arrow.clockwise", "Mod+R", {"reload", "fetch", "update"}, TITLE("Refresh"),
         [](const Context& c) { return selectionUsable(c) && !c.isDemo && !c.isRefreshing; }},
        {"sel.pdf", G::selected, "doc.richtext", "Mod+Shift+P", {"print", "view", "document"}, TITLE("PDF\u2026"),
         [](const Context& c) { return recordShown(c) && c.recordHasPDF; }},
        {"sel.email", G::selected, "envelope", std::nullopt, {"send", "message", "mail", "pdf"}, TITLE("Email\u2026"),
         [](const Context& c) { return selectionUsable(c) && c.recordHasPDF && !c.isDemo; }},
        {"sel.text", G::selected, "message", std::nullopt, {"sms", "send", "message", "pdf"}, TITLE("Text\u2026"),
         [](const Context& c) { return selectionUsable(c) && c.recordHasPDF && !c.isDemo; }},
        {"sel.combine", G::selected, "square.stack", std::nullopt,
         {"package", "bundle", "several quotes", "summary", "deposit"}, TITLE("Combine quotes\u2026"),
         [](const Context& c) { return recordShown(c) && c.mode == SearchMode::quotes && c.canCombineQuotes; }},
        {"sel.refund", G::selected, "arrow.uturn.backward", std::nullopt,
         {"refund", "return", "exchange", "money back", "credit note", "square", "shopify"},
         TITLE("Refund or exchange\u2026"),
         [](const Context& c) { return recordShown(c) && c.mode == SearchMode::invoices && c.canRefund; }},
        {"sel.claimSquare", G::selected, "creditcard", std::nullopt,
         {"square", "register", "claim", "payment", "card", "unclaimed"}, TITLE("Claim Square sale\u2026"),
         [](const Context& c) {
             // The mode test is needed beside the flag: the row belongs to invoices and quotes
             // only, even if canClaimSquareSale is set in another mode.
             return recordShown(c) && (c.mode == SearchMode::invoices || c.mode == SearchMode::quotes) &&
                    c.canClaimSquareSale;
         }},
        // App.
        {"sync.mode", G::app, "arrow.triangle.2.circlepath", "Mod+Shift+R",
         {"rebuild", "directory", "reload", "refresh all"}, TITLE("Sync this mode"),
         [](const Context& c) { return c.canSearch && !c.isDemo && !c.isSyncing; }},
        {"app.pin", G::app, "pin", "Mod+L", {"keep open", "stay on top", "lock", "click away"},
         [](const Context& c) { return std::string(c.isPinned ? "Unpin search" : "Pin search"); },
         [](const Context&) { return true; }},
        {"app.signIn", G::app, "person.crop.circle", std::nullopt, {"log in", "login", "connect", "account", "zoho"},
         TITLE("Sign in to Brimmoral"), [](const Context& c) { return !c.canSearch; }},
        {"app.demo", G::app, "theatermasks", std::nullopt, {"sample", "sandbox", "fictional"}, TITLE("Try the demo"),
         [](const Context& c) { return !c.canSearch; }},
        {"app.settings", G::app, "gearshape", "Mod+,",
         {"preferences", "options", "configure", "organization", "tax", "location"}, TITLE("Settings\u2026"),
         [](const Context&) { return true; }},
        {"app.updates", G::app, "arrow.down.circle", std::nullopt,
         {"update", "upgrade", "new version", "install", "release"}, TITLE("Check for Updates\u2026"),
         [](const Context& c) { return c.canCheckUpdates; }},
        {"app.chatgpt", G::app, "iphone", std::nullopt, {"chatgpt", "iphone", "control", "remote"},
         TITLE("Talk to Tarnel from your phone\u2026"), [](const Context& c) { return c.canSearch; }},
        // Help.
        {"help.open", G::help, "questionmark.circle", "Mod+H", {"help", "docs", "manual", "support"},
         TITLE("Brimmoral Tarnel Help"), [](const Context&) { return true; }},
        {"help.tour", G::help, "play.circle", std::nullopt, {"walkthrough", "introduction", "onboarding"},
         TITLE("Take the tour"), [](const Context&) { return true; }},
        // Appearance.
        {"appearance.scheme", G::appearance, "circle.lefthalf.filled", std::nullopt,
         {"dark mode", "light mode", "night", "theme"},
         [](const Context& c) { return std::string(c.isDark ? "Switch to light mode" : "Switch to dark mode"); },
         [](const Context&) { return true; }},
        {"appearance.open", G::appearance, "paintpalette", std::nullopt,
         {"theme", "interface size", "contrast", "reduce motion", "font", "settings"}, TITLE("Appearance\u2026"),
         [](const Context&) { return true; }},
    };
    return rows;
}

#undef TITLE

// Extra search words for a mode's go-to row, found by position: the entries must follow the order
// of the SearchMode values.
const std::vector<std::string>& modeTerms(SearchMode mode)
{
    static const std::array<std::vector<std::string>, 10> terms{{
        {"catalog", "sku"},
        {"client"},
        {"estimate"},
        {"deposit"},
        {"order"},
        {"bill"},
        {"shipment", "tracking"},
        {"refund"},
        {"paid"},
        {"rma"},
    }};
    // The index isn't checked, so the enum's values must run from 0 to 9; a new mode needs its own
    // entry and a larger array size.
    return terms[static_cast<std::size_t>(mode)];
}

// The "mode:" prefix keeps these ids apart from the fixed rows, whose ids are dotted, such as
// "quote.clear". commands() and commandIDs() both build the id here so that they agree.
std::string modeID(SearchMode mode) { return "mode:" + std::string(rawValue(mode)); }

std::string modeShortcut(SearchMode mode)
{
    const int number = shortcutNumber(mode);
    // Numbers 1 to 9 give "Mod+1" to "Mod+9". A mode numbered above 9 gets "Mod+Alt+0", since
    // "Mod+0" already shows and hides the quote.
    return number <= 9 ? "Mod+" + std::to_string(number) : std::string("Mod+Alt+0");
}

// The row that leads into a family instead of running something: opens is set, memberOf and member
// are not. Its id is the family's raw value, which is also what commandIDs() lists.
PaletteCommand opener(PaletteFamily family)
{
    const PaletteFamilyInfo& info = familyInfo(family);
    PaletteCommand row;
    row.id = std::string(info.rawValue);
    row.title = std::string(info.title) + "\u2026";
    row.group = info.group;
    row.terms = info.terms;
    row.symbol = std::string(info.symbol);
    row.opens = family;
    return row;
}

// Adds one row per member, in the order given, so each can be found straight from the full list as
// well as inside its family.
void appendMembers(std::vector<PaletteCommand>& table, PaletteFamily family, const std::vector<PaletteMember>& members,
                   const std::optional<std::string>& inUse)
{
    const PaletteFamilyInfo& info = familyInfo(family);
    for (const PaletteMember& member : members) {
        PaletteCommand row;
        // The id is made from family and member together, so a theme and a help topic may carry
        // the same member id without clashing.
        row.id = memberID(family, member.id);
        row.title = std::string(info.noun) + ": " + member.title;
        row.group = info.group;
        row.terms = member.terms;
        // The family's words and noun follow the member's own, so a search for the family's word
        // reaches all its members, not just the opener.
        row.terms.insert(row.terms.end(), info.terms.begin(), info.terms.end());
        row.terms.emplace_back(info.noun);
        row.symbol = std::string(info.symbol);
        row.memberOf = family;
        row.member = member;
        // Only themes can be marked as in use. With no theme in use, or one that isn't among the
        // members, no row is marked.
        row.inUse = family == PaletteFamily::theme && inUse && *inUse == member.id;
        table.push_back(std::move(row));
    }
}

}  // namespace

// The query is quoted without its outer white space: "  oak " outside a family gives: Nothing
// matches “oak”. Try fewer words.
std::string noResults(std::string_view query, bool inFamily)
{
    return "Nothing matches \u201C" + text::trimmed(query) + "\u201D. Try fewer words" +
           (inFamily ? ", or go back to all commands." : ".");
}

std::vector<PaletteCommand> commands(const PaletteContext& context)
{
    std::vector<PaletteCommand> table;
    // Room for the largest possible table: every id that isn't a member, plus all members. Rows
    // left out only make it smaller, so the vector doesn't grow while it is filled.
    table.reserve(commandIDs().size() + context.helpTopics.size() + context.themes.size());
    if (context.canSearch) {
        for (const SearchMode mode : allSearchModes) {
            // The current mode gets no row, as going there would do nothing. Its id is still in
            // commandIDs(), but command() returns nothing for it while that mode is current.
            if (mode == context.mode) continue;
            PaletteCommand row;
            row.id = modeID(mode);
            row.title = std::string(title(mode));
            row.group = PaletteGroup::goTo;
            row.terms = modeTerms(mode);
            row.shortcut = modeShortcut(mode);
            row.symbol = std::string(symbol(mode));
            table.push_back(std::move(row));
        }
    }
    for (const FixedRow& fixed : fixedRows()) {
        // Rows that can't be used now are left out rather than shown disabled. The title is asked
        // for only after this test, so it can count on the conditions of its own row.
        if (!fixed.offered(context)) continue;
        PaletteCommand row;
        row.id = std::string(fixed.id);
        row.title = fixed.title(context);
        row.group = fixed.group;
        row.terms = fixed.terms;
        if (fixed.shortcut) row.shortcut = std::string(*fixed.shortcut);
        row.symbol = std::string(fixed.symbol);
        table.push_back(std::move(row));
    }
    // Help is added whatever the context says, so it can be reached before sign-in too.
    table.push_back(opener(PaletteFamily::helpTopic));
    // While a theme draft is unsaved, no theme can be picked. The opener and the members are held
    // back by the same test; dropping only one would leave an opener to an empty family, or themes
    // still found by search.
    if (!context.themeDraftUnsaved) table.push_back(opener(PaletteFamily::theme));
    appendMembers(table, PaletteFamily::helpTopic, context.helpTopics, std::nullopt);
    if (!context.themeDraftUnsaved) appendMembers(table, PaletteFamily::theme, context.themes, context.themeInUse);
    return table;
}

// Builds the whole table anew on each call, so the title and the offer match the context passed
// in. An id that exists but isn't offered now gives nothing, just like an unknown one; callers
// must handle both.
std::optional<PaletteCommand> command(std::string_view id, const PaletteContext& context)
{
    for (PaletteCommand& row : commands(context)) {
        // The match is exact, including case. Moving out of the row is fine because the table is a
        // temporary that ends with this call.
        if (row.id == id) return std::move(row);
    }
    return std::nullopt;
}

const std::vector<std::string>& commandIDs()
{
    // Filled once, on first use, and the same for every context: modes first, then fixed rows,
    // then families. A fixed row or family added to its own list shows up here without further
    // work.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const SearchMode mode : allSearchModes) all.push_back(modeID(mode));
        for (const FixedRow& fixed : fixedRows()) all.emplace_back(fixed.id);
        for (const PaletteFamily family : allPaletteFamilies) all.emplace_back(rawValue(family));
        return all;
    }();
    return ids;
}

// Only changes how a shortcut looks; the stored portable form stays as it is.
std::string shortcutLabel(std::string_view shortcut, bool mac)
{
    std::string label(shortcut);
    // Redo is compared as a whole because its key itself differs here, not just the modifier's
    // name. For the others only "Mod+" changes: "Mod+Alt+V" becomes "Ctrl+Alt+V", and "Alt+Enter"
    // stays as it is.
    if (!mac) return label == "Mod+Shift+Z" ? std::string("Ctrl+Y") : text::replacedAll(label, "Mod+", "Ctrl+");
    // Each modifier is replaced together with its plus sign, so the glyphs stand side by side:
    // "Mod+Shift+N" becomes "⌘⇧N" and "Mod+," becomes "⌘,".
    label = text::replacedAll(label, "Mod+", "\u2318");
    label = text::replacedAll(label, "Shift+", "\u21E7");
    label = text::replacedAll(label, "Alt+", "\u2325");
    // Key names are replaced only at the very end, where the key stands after its modifiers.
    // "Mod+Shift+Backspace" is "⌘⇧Backspace" by now and ends as "⌘⇧⌫"; a label with another ending
    // is left alone.
    const auto replaceEnding = [&label](std::string_view ending, std::string_view glyph) {
        if (label.ends_with(ending)) label = label.substr(0, label.size() - ending.size()) + std::string(glyph);
    };
    replaceEnding("Enter", "\u21A9");
    replaceEnding("Backspace", "\u232B");
    return label;
}

}  // namespace tarnel::CommandPalette
