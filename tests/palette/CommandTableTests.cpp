// The command table of a context: which rows exist, in which order, with which texts.
#include "core/palette/CommandPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tarnel {
namespace {

// Keeps the order of the rows, so comparing the result with a list checks the order as well as the
// ids.
std::vector<std::string> ids(const std::vector<PaletteCommand>& rows)
{
    std::vector<std::string> out;
    for (const PaletteCommand& row : rows) out.push_back(row.id);
    return out;
}

// A row that the context doesn't offer comes back without a value, so one lookup tells whether it
// is there. This works for members such as theme:mine too.
bool offers(const PaletteContext& context, const std::string& id)
{
    return CommandPalette::command(id, context).has_value();
}

// Only canSearch and the mode differ from a default context. In these tests canSearch stands for
// being signed in: the sign-in and demo rows go once it is set.
PaletteContext searching(SearchMode mode = SearchMode::items)
{
    PaletteContext context;
    context.canSearch = true;
    context.mode = mode;
    return context;
}

TEST(PaletteRecords, GroupsAndFamiliesReadTheirRawValuesOnly)
{
    // The raw value of a group is its text as shown, "Go to", and the name of the enumerator isn't
    // accepted.
    EXPECT_EQ(paletteGroupFromRaw("Go to"), PaletteGroup::goTo);
    EXPECT_EQ(paletteGroupFromRaw("goTo"), std::nullopt);
    EXPECT_EQ(title(PaletteGroup::appearance), "Appearance");
    // The colon decides: "theme:" is a member with an empty id, while "theme" alone is the row
    // that opens the family and no member.
    EXPECT_EQ(paletteMember("theme:"), (PaletteMemberID{PaletteFamily::theme, ""}));
    EXPECT_EQ(paletteMember("theme"), std::nullopt);
    EXPECT_EQ(paletteMember("help-topic"), std::nullopt);
    EXPECT_EQ(paletteMember("help-topic:command-palette"), (PaletteMemberID{PaletteFamily::helpTopic, "command-palette"}));
    for (const PaletteFamily family : allPaletteFamilies) {
        // Member ids may hold colons themselves, so the text has to be split at the colon after
        // the family's name. Splitting "theme:a:b:c" at the last one would give the id "c" and
        // lose the rest.
        for (const std::string id : {"", "plain", "preset:brimmoral", "a:b:c"})
            EXPECT_EQ(paletteMember(memberID(family, id)), (PaletteMemberID{family, id}));
    }
}

TEST(PaletteRecords, NoResultsQuotesTheTrimmedQuery)
{
    // Spaces and line breaks around the query are dropped before it is put in curly quotes. The
    // flag adds the way back to all commands to the same sentence.
    EXPECT_EQ(CommandPalette::noResults("  xyz \n", false), "Nothing matches \u201Cxyz\u201D. Try fewer words.");
    EXPECT_EQ(CommandPalette::noResults(" xyz ", true),
              "Nothing matches \u201Cxyz\u201D. Try fewer words, or go back to all commands.");
}

TEST(CommandTable, DefaultContextOffersOnlyWhatNeedsNothing)
{
    const std::vector<PaletteCommand> rows = CommandPalette::commands(PaletteContext{});
    // The rows that open the help and theme families are offered even though this context has no
    // topics or themes to list.
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"app.pin", "app.signIn", "app.demo", "app.settings", "help.open",
                                                    "help.tour", "appearance.scheme", "appearance.open", "help-topic",
                                                    "theme"}));
    EXPECT_EQ(rows[0].title, "Pin search");
    EXPECT_EQ(rows[6].title, "Switch to dark mode");
    EXPECT_EQ(rows[8].title, "Help topic\u2026");
    EXPECT_EQ(rows[8].opens, PaletteFamily::helpTopic);
    EXPECT_EQ(rows[9].title, "Theme\u2026");
    EXPECT_EQ(rows[9].terms, (std::vector<std::string>{"look", "colors", "colours", "style", "skin"}));
}

TEST(CommandTable, CommandIDsListEveryRowButMembers)
{
    const auto& all = CommandPalette::commandIDs();
    // The count is asserted because the fixed positions below are read straight from the list. The
    // ten modes take 0 to 9, so the first other row is at 10.
    ASSERT_EQ(all.size(), 59u);
    EXPECT_EQ(all.front(), "mode:items");
    EXPECT_EQ(all[9], "mode:salesReturns");
    EXPECT_EQ(all[10], "salesOrders.all");
    EXPECT_EQ(all[56], "appearance.open");
    EXPECT_EQ(all.back(), "theme");
    // A set drops repeats, so keeping all 59 proves that no id is listed twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 59u);

    // Every fixed id is reachable in some context: everything on, then the opposite flags.
    PaletteContext on = searching(SearchMode::invoices);
    // No single context offers every row. A mode's own row is left out while it is current, some
    // rows depend on the composer or the quotes mode, and app.signIn needs canSearch off. That is
    // why the ids are gathered from five contexts.
    on.hasSelection = on.canEditDraft = on.hasLines = on.canCreateOrOpen = on.hasDraftChanges = true;
    on.canUndo = on.canRedo = on.hasCreatedQuote = on.hasQuoteLink = on.hasPlanwrightLink = true;
    on.modeEdits = on.recordHasPDF = on.canImportQuote = on.canShowCheckouts = on.canRefund = true;
    on.canClaimSquareSale = on.canCheckUpdates = true;
    PaletteContext composer = on;
    composer.composerOpen = true;
    PaletteContext quotes = on;
    quotes.mode = SearchMode::quotes;
    quotes.canCombineQuotes = true;
    std::set<std::string> seen;
    for (const PaletteContext& context : {on, composer, quotes, PaletteContext{}, searching(SearchMode::customers)})
        for (const PaletteCommand& row : CommandPalette::commands(context)) seen.insert(row.id);
    // This goes one way: each listed id has to be seen somewhere, while a row seen but not listed
    // isn't reported.
    for (const std::string& id : all) EXPECT_TRUE(seen.contains(id)) << id;
}

TEST(CommandTable, GoToRowsLeaveOutTheCurrentMode)
{
    // Items is the current mode here, so its row is gone and customers moves up to the front.
    const std::vector<PaletteCommand> rows = CommandPalette::commands(searching());
    ASSERT_GE(rows.size(), 9u);
    EXPECT_EQ(rows.front().id, "mode:customers");
    EXPECT_FALSE(offers(searching(), "mode:items"));
    struct Row {
        const char* id;
        const char* title;
        const char* symbol;
        const char* shortcut;
    };
    // The shortcuts count the modes from items onwards, so customers has 2. The tenth mode would
    // need a two-digit number and has Mod+Alt+0 instead.
    for (const Row& given : {Row{"mode:customers", "Customers", "person.2", "Mod+2"},
                             Row{"mode:quotes", "Quotes", "text.bubble", "Mod+3"},
                             Row{"mode:retainerInvoices", "Retainer invoices", "doc.badge.clock", "Mod+4"},
                             Row{"mode:salesOrders", "Sales orders", "cart", "Mod+5"},
                             Row{"mode:invoices", "Invoices", "doc.text", "Mod+6"},
                             Row{"mode:packages", "Packages", "shippingbox", "Mod+7"},
                             Row{"mode:creditNotes", "Credit notes", "arrow.uturn.backward.circle", "Mod+8"},
                             Row{"mode:paymentsReceived", "Payments received", "dollarsign.circle", "Mod+9"},
                             Row{"mode:salesReturns", "Sales returns", "arrow.uturn.left.square", "Mod+Alt+0"}}) {
        const auto row = CommandPalette::command(given.id, searching());
        ASSERT_TRUE(row) << given.id;
        EXPECT_EQ(row->title, given.title);
        EXPECT_EQ(row->symbol, given.symbol) << given.id;
        EXPECT_EQ(row->shortcut, given.shortcut);
        EXPECT_EQ(row->group, PaletteGroup::goTo);
    }
    // Asked from customers, as in items mode this row doesn't exist. Its symbol is the same as
    // that of packages, so a symbol alone doesn't tell the rows apart.
    const auto items = CommandPalette::command("mode:items", searching(SearchMode::customers));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->symbol, "shippingbox");
    EXPECT_EQ(items->terms, (std::vector<std::string>{"catalog", "sku"}));
}

TEST(CommandTable, SignedOutOffersNoSearchRows)
{
    // A default context has canSearch off, and that alone removes all three groups, whatever else
    // might fill them.
    for (const PaletteCommand& row : CommandPalette::commands(PaletteContext{})) {
        EXPECT_NE(row.group, PaletteGroup::goTo);
        EXPECT_NE(row.group, PaletteGroup::quote);
        EXPECT_NE(row.group, PaletteGroup::selected);
    }
    EXPECT_FALSE(offers(searching(), "app.signIn"));
    EXPECT_FALSE(offers(searching(), "app.demo"));
    EXPECT_TRUE(offers(searching(), "sync.mode"));
    EXPECT_TRUE(offers(searching(), "app.chatgpt"));
}

TEST(CommandTable, SelectionRowsFollowModeComposerAndAccess)
{
    // With the composer open in items mode, adding and refreshing are what remains of the rows
    // tried here. Editing is refused although modeEdits is on.
    PaletteContext items = searching();
    items.hasSelection = true;
    items.composerOpen = true;
    items.modeEdits = true;
    EXPECT_TRUE(offers(items, "sel.add"));
    EXPECT_TRUE(offers(items, "sel.refresh"));
    for (const char* id : {"sel.copy", "sel.copyId", "sel.openZoho", "sel.edit"}) EXPECT_FALSE(offers(items, id)) << id;

    PaletteContext customers = searching(SearchMode::customers);
    customers.hasSelection = true;
    // The row ids stay the same across modes and their titles change: sel.copyId copies an email
    // for a customer and a number for a quote or an invoice. Code that acts on the id has to look
    // at the mode as well.
    EXPECT_EQ(CommandPalette::command("sel.add", customers)->title, "Use for quote");
    EXPECT_EQ(CommandPalette::command("sel.copyId", customers)->title, "Copy email");
    PaletteContext quotes = customers;
    quotes.mode = SearchMode::quotes;
    EXPECT_EQ(CommandPalette::command("sel.add", quotes)->title, "Load into quote");
    EXPECT_EQ(CommandPalette::command("sel.copyId", quotes)->title, "Copy number");
    PaletteContext invoices = customers;
    invoices.mode = SearchMode::invoices;
    // An invoice can't be put into a quote, so sel.add is missing there, while the copy row stays.
    EXPECT_FALSE(offers(invoices, "sel.add"));
    EXPECT_EQ(CommandPalette::command("sel.copyId", invoices)->title, "Copy number");
    // Editing takes two conditions, a mode that edits and no edit already under way, so the row
    // comes with the first flag and goes with isEditing.
    invoices.modeEdits = true;
    EXPECT_EQ(CommandPalette::command("sel.edit", invoices)->title, "Edit record\u2026");
    invoices.isEditing = true;
    EXPECT_FALSE(offers(invoices, "sel.edit"));

    // Missing access takes away the whole group, though hasSelection and modeEdits are still on.
    invoices.needsAccess = true;
    for (const PaletteCommand& row : CommandPalette::commands(invoices)) EXPECT_NE(row.group, PaletteGroup::selected);
}

TEST(CommandTable, QuoteTitlesFollowTheContext)
{
    PaletteContext context = searching();
    context.composerOpen = true;
    context.canUndo = true;
    // Undo has a text to name and redo has none, so the first title becomes "Undo: Changed the
    // discount" and the second stays a bare "Redo".
    context.undoTitle = "Changed the discount";
    context.canRedo = true;
    context.createTitle = "Open in Quotes";
    context.canCreateOrOpen = true;
    EXPECT_EQ(CommandPalette::command("quote.toggle", context)->title, "Hide quote");
    EXPECT_EQ(CommandPalette::command("quote.undo", context)->title, "Undo: Changed the discount");
    EXPECT_EQ(CommandPalette::command("quote.redo", context)->title, "Redo");
    EXPECT_EQ(CommandPalette::command("quote.create", context)->title, "Open in Quotes");
    // canUndo is still on here. Closing the composer is enough to drop the undo row, while
    // quote.toggle stays and changes its title.
    context.composerOpen = false;
    EXPECT_EQ(CommandPalette::command("quote.toggle", context)->title, "Show quote");
    EXPECT_FALSE(offers(context, "quote.undo"));
}

// Ctrl+Alt+P brings the composer forward with the picture from any mode, so the palette offers the
// picture wherever the quote has lines, with the composer closed too; the copy rows still need it.
TEST(CommandTable, TheQuotePictureIsOfferedWhereverItsKeyActs)
{
    for (const SearchMode mode : {SearchMode::items, SearchMode::customers, SearchMode::invoices}) {
        PaletteContext context = searching(mode);
        context.hasLines = true;
        EXPECT_TRUE(offers(context, "quote.picture")) << rawValue(mode);
        // The composer is still closed at this point, which is all that separates the picture row
        // from the copy row.
        EXPECT_FALSE(offers(context, "quote.copyText")) << rawValue(mode);
        context.composerOpen = true;
        EXPECT_TRUE(offers(context, "quote.picture")) << rawValue(mode);
        // Lines are needed even with the composer open, so an empty quote offers no picture.
        context.hasLines = false;
        EXPECT_FALSE(offers(context, "quote.picture")) << rawValue(mode);
    }
    PaletteContext signedOut;
    signedOut.hasLines = true;
    EXPECT_FALSE(offers(signedOut, "quote.picture"));
}

TEST(CommandTable, UnsavedThemeChangesHideTheThemeFamily)
{
    PaletteContext context;
    // The theme id has a colon of its own, so its row's id is theme:preset:maple and the family
    // ends at the first colon.
    context.themes = {{"preset:maple", "Maple", {"warm"}}, {"mine", "Mine"}};
    context.themeInUse = "mine";
    context.helpTopics = {{"command-palette", "Command palette", {"ctrl k"}}};
    std::vector<PaletteCommand> rows = CommandPalette::commands(context);
    const auto maple = CommandPalette::command("theme:preset:maple", context);
    ASSERT_TRUE(maple);
    EXPECT_EQ(maple->title, "Theme: Maple");
    // A member is found by its own words first, then by those of its family, then by the family's
    // title. Searching for "colors" therefore finds single themes as well as the row that opens
    // them.
    EXPECT_EQ(maple->terms, (std::vector<std::string>{"warm", "look", "colors", "colours", "style", "skin", "Theme"}));
    EXPECT_EQ(maple->memberOf, PaletteFamily::theme);
    EXPECT_FALSE(maple->inUse);
    EXPECT_TRUE(CommandPalette::command("theme:mine", context)->inUse);
    EXPECT_EQ(CommandPalette::command("help-topic:command-palette", context)->title, "Help: Command palette");
    // Members come after the fixed rows, themes behind help topics, each family in the order the
    // context gives.
    EXPECT_EQ(ids(rows).back(), "theme:mine");

    // An unsaved draft hides both the row that opens the themes and each theme itself, since
    // command() looks members up by id and could otherwise still reach one. Help topics are
    // unaffected.
    context.themeDraftUnsaved = true;
    EXPECT_FALSE(offers(context, "theme"));
    EXPECT_FALSE(offers(context, "theme:mine"));
    EXPECT_TRUE(offers(context, "help-topic"));
    EXPECT_TRUE(offers(context, "help-topic:command-palette"));
}

TEST(CommandTable, ShortcutLabelsInBothForms)
{
    struct Case {
        const char* given;
        const char* mac;
        const char* other;
    };
    // The Mac form replaces the names with signs and drops the plus between them, while the other
    // form keeps the text and turns Mod into Ctrl. Mod+Shift+Z is the exception: it is shown as
    // Ctrl+Y off the Mac, not as Ctrl+Shift+Z.
    for (const Case& c : {Case{"Mod+Shift+N", "\u2318\u21E7N", "Ctrl+Shift+N"}, Case{"Alt+Enter", "\u2325\u21A9", "Alt+Enter"},
                          Case{"Mod+Shift+Backspace", "\u2318\u21E7\u232B", "Ctrl+Shift+Backspace"},
                          Case{"Enter", "\u21A9", "Enter"}, Case{"Mod+,", "\u2318,", "Ctrl+,"},
                          Case{"Mod+Alt+0", "\u2318\u23250", "Ctrl+Alt+0"}, Case{"Mod+Shift+Z", "\u2318\u21E7Z", "Ctrl+Y"}}) {
        EXPECT_EQ(CommandPalette::shortcutLabel(c.given, true), c.mac) << c.given;
        EXPECT_EQ(CommandPalette::shortcutLabel(c.given, false), c.other) << c.given;
    }
}

}  // namespace
}  // namespace tarnel
