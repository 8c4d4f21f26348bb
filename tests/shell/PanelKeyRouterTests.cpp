/*
 * Runs a table of key presses through routePanelKey and compares the route that comes back with
 * the one written in the row. A row pairs a panel state, built by one of the small context
 * functions, with a key, its modifiers and an optional repeat flag, and a parameterized test
 * checks one row at a time. The routing is tested as a plain function of press and context, so no
 * panel or window is made here and no state passes between rows. A last, separate test covers the
 * rule for when arrow keys move the selection.
 */
#include "core/shell/PanelKeyRouter.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using A = PanelAction;
using K = PanelKey;

// Modifier sets shared by the rows. Row names say Ctrl where the code has command, and Alt where
// it has option, so CtrlAltTTrim is pressed with cmdOpt. Shift alone has no constant here and is
// spelled out in the rows that need it.
const KeyModifiers none;
const KeyModifiers cmd(DesignKey::command);
const KeyModifiers opt(DesignKey::option);
const KeyModifiers cmdShift = DesignKey::command | DesignKey::shift;
const KeyModifiers cmdOpt = DesignKey::command | DesignKey::option;
const KeyModifiers optShift = DesignKey::option | DesignKey::shift;

// Expects the router to consume the key. With A::none it still consumes it, so the key does
// nothing and goes no further, which differs from notHandled().
PanelKeyRoute handled(A action, int argument = 0) { return {action, argument, true, false}; }
// A value-initialized route, so a row using it also requires the router to leave action and
// argument at their defaults, not merely to decline the key.
PanelKeyRoute notHandled() { return {}; }
// Expects a route that does not claim the key itself but sets actionDecides, leaving the answer to
// the action. Undo in the composer and the filter brackets are of this kind.
PanelKeyRoute actionAnswers(A action, int argument = 0) { return {action, argument, false, true}; }

// Rows fill this by position, so a change in the order of the fields changes what existing rows
// mean. The name also becomes part of the test's name, so it must be unique in the suite and hold
// only letters, digits and underscores, as GoogleTest requires.
struct RouteCase {
    const char* name;
    PanelKeyContext context;
    // Key, modifiers, then whether the press is a repeat from a held key: {K::l, cmd, true} is a
    // repeated Ctrl+L. Rows that leave out the third value get its default.
    PanelKeyPress press;
    PanelKeyRoute expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RouteCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

class PanelKeyRouterTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PanelKeyRouterTable, Routes)
{
    const RouteCase& c = GetParam();
    const PanelKeyRoute route = routePanelKey(c.press, c.context);
    // EXPECT rather than ASSERT, so that one failing row reports each field that differs, not just
    // the first.
    EXPECT_EQ(route.action, c.expected.action);
    EXPECT_EQ(route.argument, c.expected.argument);
    EXPECT_EQ(route.handled, c.expected.handled);
    EXPECT_EQ(route.actionDecides, c.expected.actionDecides);
}

PanelKeyContext palette() { PanelKeyContext c; c.paletteOpen = true; return c; }
// Text being composed takes keys such as Escape away from the palette, though Ctrl+K still closes
// it.
PanelKeyContext composing() { PanelKeyContext c = palette(); c.composingText = true; return c; }
PanelKeyContext shopify() { PanelKeyContext c; c.shopifyOrdersShown = true; return c; }
// The filter can be cycled here so that the bracket row has something to change: that row adds
// blocksPanelShortcuts and expects the key to be consumed with no action.
PanelKeyContext tour() { PanelKeyContext c; c.tourRunning = true; c.cyclesFilter = true; return c; }
// The usual state of the search list. The focused search field counts as edited text too, so both
// flags are set; editorField() has editingText alone, and there a plain Return is left to the
// field instead of copying the selection.
PanelKeyContext list() { PanelKeyContext c; c.searchFieldFocused = true; c.editingText = true; return c; }
// With text in the field, Left belongs to the caret. With the field empty, as in list(), the same
// key gives stepMode with -1.
PanelKeyContext typed() { PanelKeyContext c = list(); c.focusedTextNotEmpty = true; return c; }
PanelKeyContext editorField() { PanelKeyContext c; c.editingText = true; return c; }
PanelKeyContext composer() { PanelKeyContext c; c.composerShown = true; return c; }
// Differs from composer() by a field being edited, which is enough for Down to stay with that
// field instead of moving the selection.
PanelKeyContext composerField() { PanelKeyContext c = composer(); c.editingText = true; return c; }
PanelKeyContext filters() { PanelKeyContext c = list(); c.cyclesFilter = true; return c; }
// Built on filters() so that the block is what stops the brackets: Ctrl+] is consumed with no
// action here, whereas in list(), with no filter to cycle, it is not handled at all.
PanelKeyContext blocked() { PanelKeyContext c = filters(); c.blocksPanelShortcuts = true; return c; }
PanelKeyContext quotes() { PanelKeyContext c = list(); c.quotesMode = true; return c; }
PanelKeyContext pointer() { PanelKeyContext c = composer(); c.pointerLine = true; return c; }
PanelKeyContext edits() { PanelKeyContext c = list(); c.editsCurrentMode = true; return c; }
PanelKeyContext withPDF() { PanelKeyContext c = list(); c.opensPDF = true; return c; }
// Shows that opensPDF does not count in the composer: Ctrl+Shift+P opens the PDF from withPDF()
// but is left alone here.
PanelKeyContext composerWithPDF() { PanelKeyContext c = composer(); c.opensPDF = true; return c; }

// Rows are grouped by the state of the panel, and the same key often appears in several groups
// with different results: Ctrl+Return opens the selection in Zoho from the list but creates or
// opens the draft in the composer. Mode arguments count from zero, so Ctrl+3 expects 2, Ctrl+9
// expects 8 and Ctrl+Alt+0 expects 9, while plain Ctrl+0 toggles the composer. Repeats matter too:
// a held Down keeps moving the selection, but a held Return or Ctrl+L is consumed with A::none so
// that the action runs once. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Stages, PanelKeyRouterTable,
    ::testing::Values(
        // The open palette.
        RouteCase{"PaletteReturnRuns", palette(), {K::returnKey, none}, handled(A::paletteRunHighlighted)},
        RouteCase{"PaletteEnterRepeatDoesNothing", palette(), {K::keypadEnter, none, true}, handled(A::none)},
        RouteCase{"PaletteCtrlKCloses", composing(), {K::k, cmd}, handled(A::toggleCommandPalette)},
        RouteCase{"PaletteComposingLeavesKeys", composing(), {K::escape, none}, notHandled()},
        RouteCase{"PaletteShiftTabConsumed", palette(), {K::tab, KeyModifiers(KeyModifier::shift)}, handled(A::none)},
        RouteCase{"PaletteCtrlTabLeft", palette(), {K::tab, cmd}, notHandled()},
        RouteCase{"PaletteBackspaceAnswers", palette(), {K::backspace, none}, actionAnswers(A::paletteDeleteBackward)},
        RouteCase{"PaletteEscapeStepsBack", palette(), {K::escape, none}, handled(A::paletteEscape)},
        RouteCase{"PalettePageUp", palette(), {K::pageUp, none}, handled(A::palettePage, -1)},
        RouteCase{"PaletteDown", palette(), {K::down, none}, handled(A::paletteMove, 1)},
        RouteCase{"PaletteCtrl1Left", palette(), {K::digit1, cmd}, notHandled()},
        // The Shopify orders view takes everything.
        RouteCase{"ShopifyEscapeLeft", shopify(), {K::escape, none}, notHandled()},
        RouteCase{"ShopifyCtrlKLeft", shopify(), {K::k, cmd}, notHandled()},
        // The tour.
        RouteCase{"TourReturnForward", tour(), {K::returnKey, none}, handled(A::tourMove, 1)},
        RouteCase{"TourRightRepeatNothing", tour(), {K::right, none, true}, handled(A::none)},
        RouteCase{"TourLeftOnRepeat", tour(), {K::left, none, true}, handled(A::tourMove, -1)},
        RouteCase{"TourEscapeFinishes", tour(), {K::escape, none}, handled(A::finishTour)},
        RouteCase{"TourLetterSwallowed", tour(), {K::a, none}, handled(A::none)},
        RouteCase{"TourShiftEscapeSwallowed", tour(), {K::escape, KeyModifiers(KeyModifier::shift)}, handled(A::none)},
        RouteCase{"TourCtrlShortcutWorks", tour(), {K::digit3, cmd}, handled(A::switchMode, 2)},
        RouteCase{"TourCtrlBracketChangesNoFilter",
                  [] { PanelKeyContext c = tour(); c.blocksPanelShortcuts = true; return c; }(),
                  {K::rightBracket, cmd}, handled(A::none)},
        // The whole panel.
        RouteCase{"CtrlKPalette", list(), {K::k, cmd}, handled(A::toggleCommandPalette)},
        RouteCase{"CtrlHHelp", list(), {K::h, cmd}, handled(A::openHelp)},
        RouteCase{"CtrlShiftSlashHelp", list(), {K::slash, cmdShift}, handled(A::openHelp)},
        RouteCase{"Ctrl0Composer", list(), {K::digit0, cmd}, handled(A::toggleQuoteComposer)},
        RouteCase{"CtrlLPin", list(), {K::l, cmd}, handled(A::togglePanelPin)},
        RouteCase{"CtrlLRepeatNothing", list(), {K::l, cmd, true}, handled(A::none)},
        RouteCase{"CtrlShiftNNewCustomer", list(), {K::n, cmdShift}, handled(A::startNewCustomerQuote)},
        RouteCase{"CtrlAltCInItemsLeft", list(), {K::c, cmdOpt}, notHandled()},
        RouteCase{"CtrlAltCInQuotes", quotes(), {K::c, cmdOpt}, handled(A::copyCreatedQuoteLink)},
        RouteCase{"CtrlIQuickLook", pointer(), {K::i, cmd}, {A::lineItemKey, 0, true, true}},
        RouteCase{"CtrlAltIOpens", list(), {K::i, cmdOpt}, {A::lineItemKey, 1, false, true}},
        RouteCase{"CtrlIRepeatOverLine", pointer(), {K::i, cmd, true}, handled(A::none)},
        RouteCase{"CtrlIRepeatNoLine", list(), {K::i, cmd, true}, notHandled()},
        RouteCase{"Ctrl3QuotesInComposer", composer(), {K::digit3, cmd}, handled(A::switchMode, 2)},
        RouteCase{"Ctrl9Payments", list(), {K::digit9, cmd}, handled(A::switchMode, 8)},
        RouteCase{"CtrlAlt0SalesReturns", list(), {K::digit0, cmdOpt}, handled(A::switchMode, 9)},
        RouteCase{"CtrlShiftDDraft", list(), {K::d, cmdShift}, handled(A::openDraftSession)},
        RouteCase{"CtrlAltVPasteList", list(), {K::v, cmdOpt}, handled(A::requestPasteList)},
        RouteCase{"CtrlAltTTrim", list(), {K::t, cmdOpt}, handled(A::openTrim)},
        RouteCase{"CtrlAltTBlocked", blocked(), {K::t, cmdOpt}, handled(A::none)},
        RouteCase{"CtrlBracketNoFilters", list(), {K::rightBracket, cmd}, notHandled()},
        RouteCase{"CtrlBracketCycles", filters(), {K::leftBracket, cmd}, actionAnswers(A::cycleSearchFilter, -1)},
        RouteCase{"CtrlShiftBracketSecondaryMissing", filters(), {K::rightBracket, cmdShift}, notHandled()},
        RouteCase{"CtrlBracketBlocked", blocked(), {K::rightBracket, cmd}, handled(A::none)},
        RouteCase{"CtrlRRefresh", list(), {K::r, cmd}, handled(A::refreshSelected)},
        RouteCase{"CtrlShiftRSync", list(), {K::r, cmdShift}, handled(A::syncActiveMode)},
        RouteCase{"CtrlCommaSettings", list(), {K::comma, cmd}, handled(A::openSettings)},
        RouteCase{"CtrlAltKExtraModifierLeft", list(), {K::k, cmdOpt}, notHandled()},
        // The search list.
        RouteCase{"ReturnCopies", list(), {K::returnKey, none}, handled(A::copySelection)},
        RouteCase{"ReturnCopiesWithNoFieldFocused", PanelKeyContext{}, {K::returnKey, none}, handled(A::copySelection)},
        RouteCase{"ReturnInAnEditorsFieldLeft", editorField(), {K::returnKey, none}, notHandled()},
        RouteCase{"EnterInAnEditorsFieldLeft", editorField(), {K::keypadEnter, none}, notHandled()},
        // A button Tab reached (an editor's Exchange, its Check now) takes Return, not the list's copy.
        RouteCase{"AltReturnStillAdds", PanelKeyContext{}, {K::returnKey, opt}, handled(A::addSelectedToQuote)},
        RouteCase{"AltReturnInAnEditorsFieldAdds", editorField(), {K::returnKey, opt}, handled(A::addSelectedToQuote)},
        RouteCase{"CtrlReturnInAnEditorsFieldZoho", editorField(), {K::returnKey, cmd}, handled(A::openSelectedInZoho)},
        RouteCase{"AltReturnAddsOnce", list(), {K::keypadEnter, opt}, handled(A::addSelectedToQuote)},
        RouteCase{"AltReturnRepeatNothing", list(), {K::returnKey, opt, true}, handled(A::none)},
        RouteCase{"AltShiftReturnRemoves", list(), {K::returnKey, optShift}, handled(A::removeSelectedFromQuote)},
        RouteCase{"CtrlReturnZoho", list(), {K::returnKey, cmd}, handled(A::openSelectedInZoho)},
        RouteCase{"CtrlReturnRepeatNothing", list(), {K::returnKey, cmd, true}, handled(A::none)},
        RouteCase{"ReturnRepeatCopiesNothing", list(), {K::returnKey, none, true}, handled(A::none)},
        RouteCase{"EscapeHides", list(), {K::escape, none}, handled(A::hideSearch)},
        RouteCase{"RightStepsMode", list(), {K::right, none}, handled(A::stepMode, 1)},
        RouteCase{"LeftStepsMode", list(), {K::left, none}, handled(A::stepMode, -1)},
        RouteCase{"LeftMovesCaret", typed(), {K::left, none}, notHandled()},
        RouteCase{"DownMovesOnRepeat", list(), {K::down, none, true}, handled(A::moveSelection, 1)},
        RouteCase{"UpMoves", list(), {K::up, none}, handled(A::moveSelection, -1)},
        RouteCase{"CtrlShiftCIdentifier", list(), {K::c, cmdShift}, handled(A::copyIdentifier)},
        RouteCase{"CtrlEEdits", edits(), {K::e, cmd}, handled(A::editSelected)},
        RouteCase{"CtrlENoEditLeft", list(), {K::e, cmd}, notHandled()},
        RouteCase{"CtrlShiftPOpensPDF", withPDF(), {K::p, cmdShift}, handled(A::openSelectedPDF)},
        RouteCase{"CtrlShiftPRepeatNothing", withPDF(), {K::p, cmdShift, true}, handled(A::none)},
        RouteCase{"CtrlShiftPNoPDFLeft", list(), {K::p, cmdShift}, notHandled()},
        RouteCase{"CtrlPLeft", withPDF(), {K::p, cmd}, notHandled()},
        RouteCase{"CtrlAltPPictureFromList", list(), {K::p, cmdOpt}, handled(A::makeQuotePicture)},
        RouteCase{"CtrlAltPRepeatNothing", list(), {K::p, cmdOpt, true}, handled(A::none)},
        RouteCase{"ComposerCtrlShiftPLeft", composerWithPDF(), {K::p, cmdShift}, notHandled()},
        RouteCase{"LetterLeft", list(), {K::a, none}, notHandled()},
        // The quote composer.
        RouteCase{"ComposerEscapeHides", composer(), {K::escape, none}, handled(A::hideQuoteComposer)},
        RouteCase{"ComposerShiftEscapeLeft", composer(), {K::escape, KeyModifiers(KeyModifier::shift)}, notHandled()},
        RouteCase{"ComposerReturnLeft", composer(), {K::returnKey, none}, notHandled()},
        RouteCase{"ComposerLeftLeft", composer(), {K::left, none}, notHandled()},
        RouteCase{"ComposerDownMoves", composer(), {K::down, none}, handled(A::moveSelection, 1)},
        RouteCase{"ComposerFieldKeepsArrows", composerField(), {K::down, none}, notHandled()},
        RouteCase{"ComposerAltReturnAdds", composer(), {K::returnKey, opt}, handled(A::addSelectedToQuote)},
        RouteCase{"ComposerCtrlReturnCreates", composer(), {K::returnKey, cmd}, handled(A::createOrOpenQuoteDraft)},
        RouteCase{"ComposerAssembled", composer(), {K::a, cmdOpt}, handled(A::convertQuoteAssembly, 1)},
        RouteCase{"ComposerUnassembled", composer(), {K::u, cmdOpt}, handled(A::convertQuoteAssembly, 0)},
        RouteCase{"ComposerUndo", composer(), {K::z, cmd}, actionAnswers(A::undo)},
        RouteCase{"ComposerRedoShiftZ", composer(), {K::z, cmdShift}, actionAnswers(A::redo)},
        RouteCase{"ComposerRedoY", composer(), {K::y, cmd}, actionAnswers(A::redo)},
        RouteCase{"ComposerUndoRepeatNothing", composer(), {K::z, cmd, true}, handled(A::none)},
        RouteCase{"ComposerRedoShiftZRepeatNothing", composer(), {K::z, cmdShift, true}, handled(A::none)},
        RouteCase{"ComposerRedoYRepeatNothing", composerField(), {K::y, cmd, true}, handled(A::none)},
        RouteCase{"ComposerCopyQuote", composer(), {K::c, cmdShift}, handled(A::copyQuoteDraft)},
        RouteCase{"ComposerPicture", composer(), {K::p, cmdOpt}, handled(A::makeQuotePicture)},
        RouteCase{"ComposerClear", composer(), {K::backspace, cmdShift}, handled(A::clearQuote)},
        RouteCase{"ComposerClearRepeatNothing", composer(), {K::backspace, cmdShift, true}, handled(A::none)}),
    [](const ::testing::TestParamInfo<RouteCase>& row) { return std::string(row.param.name); });

// The three results fit the rule "first argument, or not the second". For true, true the first
// decides; for false, false the second does; for false, true neither holds and the arrows stay
// with the field. These pairs match the focus and editing flags of list(), an empty context and
// editorField().
TEST(PanelArrows, MoveTheSelectionUnlessAnotherFieldIsEdited)
{
    EXPECT_TRUE(PanelArrows::moveSelection(true, true));
    EXPECT_TRUE(PanelArrows::moveSelection(false, false));
    EXPECT_FALSE(PanelArrows::moveSelection(false, true));
}

}  // namespace
}  // namespace tarnel
