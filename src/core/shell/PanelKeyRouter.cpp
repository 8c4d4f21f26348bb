/*
 * Decides what a key press in the panel does, without running anything: a press and the panel's
 * state go in, a route (an action, its argument and two flags) comes out. The open palette is
 * asked first, then a running tour, then the shortcuts that hold for the whole panel, and last
 * either the composer or the search list. Modifiers are mostly compared as a whole set, so an
 * extra one held down makes a different shortcut. Nothing is kept between presses; a held key is
 * known only by the press's own repeat mark.
 */
#include "core/shell/PanelKeyRouter.h"

#include "core/documents/SearchMode.h"

namespace tarnel {

namespace {

using DesignKey::command;
using DesignKey::control;
using DesignKey::option;
using DesignKey::shift;

// The flags tell who decides about the key: true and false when it is taken whatever the action
// does, both false when it is left alone, false and true when the action's own answer counts.
constexpr PanelKeyRoute handledRoute(PanelAction action, int argument = 0) { return {action, argument, true, false}; }
constexpr PanelKeyRoute notHandledRoute() { return {}; }
constexpr PanelKeyRoute actionAnswers(PanelAction action, int argument = 0) { return {action, argument, false, true}; }

// Not on repeat: a repeated key-down is still handled but runs nothing.
PanelKeyRoute onceRoute(const PanelKeyPress& press, PanelAction action, int argument = 0)
{
    // The argument is dropped along with the action, so a held Return in the tour gives `none`
    // with 0, not `none` with 1.
    return handledRoute(press.isRepeat ? PanelAction::none : action, press.isRepeat ? 0 : argument);
}

bool isReturn(PanelKey key) { return key == PanelKey::returnKey || key == PanelKey::keypadEnter; }

int digitValue(PanelKey key)
{
    // Relies on the ten digit keys standing in order, without gaps, in `PanelKey`; any other key
    // gives -1, which callers must test for.
    if (key >= PanelKey::digit0 && key <= PanelKey::digit9)
        return static_cast<int>(key) - static_cast<int>(PanelKey::digit0);
    return -1;
}

PanelKeyRoute routePalette(const PanelKeyPress& press, const PanelKeyContext& context)
{
    const KeyModifiers m = press.modifiers;
    const bool commandK = press.key == PanelKey::k && m == KeyModifiers(command);
    // The toggle key is let through before this test, so it works even in the middle of composed
    // text. Every other key is left alone then, or Return and the arrows would act on the palette
    // instead of on the composition.
    if (!commandK && context.composingText) return notHandledRoute();
    if (commandK) return handledRoute(PanelAction::toggleCommandPalette);
    // Tab, with Shift or without, is taken and does nothing, so it goes no further while the
    // palette is open.
    if (press.key == PanelKey::tab && !m.has(control) && !m.has(option) && !m.has(command))
        return handledRoute(PanelAction::none);
    if (!m.empty()) return notHandledRoute();
    switch (press.key) {
    case PanelKey::returnKey:
    case PanelKey::keypadEnter: return onceRoute(press, PanelAction::paletteRunHighlighted);
    case PanelKey::backspace: return actionAnswers(PanelAction::paletteDeleteBackward);
    case PanelKey::escape: return handledRoute(PanelAction::paletteEscape);
    case PanelKey::pageUp: return handledRoute(PanelAction::palettePage, -1);
    case PanelKey::pageDown: return handledRoute(PanelAction::palettePage, 1);
    case PanelKey::down: return handledRoute(PanelAction::paletteMove, 1);
    case PanelKey::up: return handledRoute(PanelAction::paletteMove, -1);
    default: return notHandledRoute();
    }
}

// The tour takes every key without Ctrl; nothing means "go on with the panel's shortcuts".
std::optional<PanelKeyRoute> routeTour(const PanelKeyPress& press)
{
    if (press.modifiers.has(command)) return std::nullopt;
    if (press.modifiers.empty()) {
        // Return and Right move one step per press, while a held Left keeps stepping back.
        if (isReturn(press.key) || press.key == PanelKey::right) return onceRoute(press, PanelAction::tourMove, 1);
        if (press.key == PanelKey::left) return handledRoute(PanelAction::tourMove, -1);
        if (press.key == PanelKey::escape) return handledRoute(PanelAction::finishTour);
    }
    // Swallows the rest, Shift+Escape or a plain letter for example, so that nothing reaches the
    // list or composer behind the tour.
    return handledRoute(PanelAction::none);
}

// Shortcuts that work the same over the composer and the search list. Nothing returned means the
// key is not one of them and the caller goes on to the view shown; a route that is not handled
// ends the search instead.
std::optional<PanelKeyRoute> routeWholePanel(const PanelKeyPress& press, const PanelKeyContext& context)
{
    const KeyModifiers m = press.modifiers;
    const KeyModifiers cmd(command);
    const KeyModifiers cmdShift = command | shift;
    const KeyModifiers cmdOption = command | option;
    const PanelKey key = press.key;

    if (key == PanelKey::k && m == cmd) return handledRoute(PanelAction::toggleCommandPalette);
    if (key == PanelKey::h && m == cmd) return handledRoute(PanelAction::openHelp);
    if (key == PanelKey::slash && m == cmdShift) return handledRoute(PanelAction::openHelp);
    if (key == PanelKey::digit0 && m == cmd) return handledRoute(PanelAction::toggleQuoteComposer);
    if (key == PanelKey::l && m == cmd) return onceRoute(press, PanelAction::togglePanelPin);
    if (key == PanelKey::n && m == cmdShift) return onceRoute(press, PanelAction::startNewCustomerQuote);
    if (key == PanelKey::c && m == cmdOption && (context.composerShown || context.quotesMode))
        return handledRoute(PanelAction::copyCreatedQuoteLink);
    if (key == PanelKey::i && (m == cmd || m == cmdOption)) {
        // A repeat runs nothing, and is taken only when `pointerLine` is set; otherwise both flags
        // are false and the key is left alone.
        if (press.isRepeat) return PanelKeyRoute{PanelAction::none, 0, context.pointerLine, false};
        return PanelKeyRoute{PanelAction::lineItemKey, m.has(option) ? 1 : 0, context.pointerLine, true};
    }
    // Digit 0 with `command` alone never gets here, as the composer's toggle above has taken it;
    // with `option` added it does. A digit that stands for no mode falls through to the tests
    // below.
    if (const int digit = digitValue(key); digit >= 0 && (m == cmd || m == cmdOption)) {
        if (const auto mode = searchModeFromKeyCode(keyCode0 + digit, m == cmdOption))
            return handledRoute(PanelAction::switchMode, shortcutNumber(*mode) - 1);
    }
    if (key == PanelKey::d && m == cmdShift) return onceRoute(press, PanelAction::openDraftSession);
    if (key == PanelKey::v && m == cmdOption) return onceRoute(press, PanelAction::requestPasteList);
    // The picture shows the composer itself, so its key works from every mode.
    if (key == PanelKey::p && m == cmdOption) return onceRoute(press, PanelAction::makeQuotePicture);
    if (key == PanelKey::t && m == cmdOption)
        return onceRoute(press, context.blocksPanelShortcuts ? PanelAction::none : PanelAction::openTrim);
    if ((key == PanelKey::leftBracket || key == PanelKey::rightBracket) && (m == cmd || m == cmdShift)) {
        const bool secondary = m.has(shift);
        // Asked before the block below: with no such filter to cycle the key is left alone even
        // while shortcuts are blocked, whereas with one it is taken and does nothing.
        if (!(secondary ? context.cyclesSecondaryFilter : context.cyclesFilter)) return notHandledRoute();
        if (context.blocksPanelShortcuts) return handledRoute(PanelAction::none);
        const int step = key == PanelKey::leftBracket ? -1 : 1;
        // One number carries both the direction (its sign) and the filter (its size): the left
        // bracket gives -1, or -2 with Shift; the right one 1, or 2 with Shift.
        return actionAnswers(PanelAction::cycleSearchFilter, secondary ? step * 2 : step);
    }
    if (key == PanelKey::r && m == cmd) return handledRoute(PanelAction::refreshSelected);
    if (key == PanelKey::r && m == cmdShift) return handledRoute(PanelAction::syncActiveMode);
    if (key == PanelKey::comma && m == cmd) return handledRoute(PanelAction::openSettings);
    return std::nullopt;
}

PanelKeyRoute routeArrows(const PanelKeyPress& press, const PanelKeyContext& context)
{
    if (!PanelArrows::moveSelection(context.searchFieldFocused, context.editingText)) return notHandledRoute();
    // Any key but Down counts as Up here, so callers must pass only those two.
    return handledRoute(PanelAction::moveSelection, press.key == PanelKey::down ? 1 : -1);
}

PanelKeyRoute routeSearchList(const PanelKeyPress& press, const PanelKeyContext& context)
{
    const KeyModifiers m = press.modifiers;
    const PanelKey key = press.key;
    if (isReturn(key)) {
        // A field of an editor over the panel (a quantity, a charge, a share) takes its own value on
        // Return (a focused button is the window's key layer's); only the search field's Return
        // copies the selection.
        if (m.empty()) return context.editingText && !context.searchFieldFocused ? notHandledRoute()
                                                                                 : onceRoute(press, PanelAction::copySelection);
        if (m == KeyModifiers(option)) return onceRoute(press, PanelAction::addSelectedToQuote);
        if (m == (option | shift)) return onceRoute(press, PanelAction::removeSelectedFromQuote);
        if (m == KeyModifiers(command)) return onceRoute(press, PanelAction::openSelectedInZoho);
        return notHandledRoute();
    }
    if (m.empty()) {
        if (key == PanelKey::escape) return handledRoute(PanelAction::hideSearch);
        if (key == PanelKey::left || key == PanelKey::right) {
            // With text in the focused field, Left and Right are left to its caret; they step
            // through the modes only when it is empty.
            if (context.focusedTextNotEmpty) return notHandledRoute();
            return handledRoute(PanelAction::stepMode, key == PanelKey::left ? -1 : 1);
        }
        if (key == PanelKey::down || key == PanelKey::up) return routeArrows(press, context);
    }
    if (key == PanelKey::c && m == (command | shift)) return handledRoute(PanelAction::copyIdentifier);
    if (key == PanelKey::e && m == KeyModifiers(command)) {
        // Left alone, not swallowed, where the mode has nothing to edit; the PDF key below does
        // likewise.
        if (!context.editsCurrentMode) return notHandledRoute();
        return onceRoute(press, PanelAction::editSelected);
    }
    if (key == PanelKey::p && m == (command | shift)) {
        if (!context.opensPDF) return notHandledRoute();
        return onceRoute(press, PanelAction::openSelectedPDF);
    }
    return notHandledRoute();
}

PanelKeyRoute routeComposer(const PanelKeyPress& press, const PanelKeyContext& context)
{
    const KeyModifiers m = press.modifiers;
    const PanelKey key = press.key;
    const KeyModifiers cmd(command);
    const KeyModifiers cmdOption = command | option;
    const KeyModifiers cmdShift = command | shift;
    // Returns for every key without modifiers, so a plain Return is left alone here and the Return
    // tests below see only modified ones.
    if (m.empty()) {
        if (key == PanelKey::escape) return handledRoute(PanelAction::hideQuoteComposer);
        if (key == PanelKey::down || key == PanelKey::up) return routeArrows(press, context);
        return notHandledRoute();
    }
    if (isReturn(key)) {
        if (m == KeyModifiers(option)) return onceRoute(press, PanelAction::addSelectedToQuote);
        if (m == (option | shift)) return onceRoute(press, PanelAction::removeSelectedFromQuote);
        if (m == cmd) return onceRoute(press, PanelAction::createOrOpenQuoteDraft);
        return notHandledRoute();
    }
    // Both conversions share one action, told apart by the argument: 1 for this key, 0 for the
    // next.
    if (key == PanelKey::a && m == cmdOption) return onceRoute(press, PanelAction::convertQuoteAssembly, 1);
    if (key == PanelKey::u && m == cmdOption) return onceRoute(press, PanelAction::convertQuoteAssembly, 0);
    // One step per press: a held undo key never walks the quote back to empty, nor a field's text.
    const bool undoKey = key == PanelKey::z && m == cmd;
    const bool redoKey = (key == PanelKey::z && m == cmdShift) || (key == PanelKey::y && m == cmd);
    if ((undoKey || redoKey) && press.isRepeat) return handledRoute(PanelAction::none);
    // The first press is not claimed outright: the action's answer decides whether the key was
    // used.
    if (undoKey) return actionAnswers(PanelAction::undo);
    if (redoKey) return actionAnswers(PanelAction::redo);
    if (key == PanelKey::c && m == cmdShift) return handledRoute(PanelAction::copyQuoteDraft);
    if (key == PanelKey::backspace && m == cmdShift) return onceRoute(press, PanelAction::clearQuote);
    return notHandledRoute();
}

}  // namespace

namespace PanelArrows {
// False only while text is edited somewhere other than the search field, where the arrows belong
// to that text.
bool moveSelection(bool searchFieldFocused, bool editingText) { return searchFieldFocused || !editingText; }
}  // namespace PanelArrows

// The order of the tests is the precedence. The palette comes first, so its keys work whatever
// else is shown; with `shopifyOrdersShown` and no palette, no key is taken, not even the palette's
// own toggle.
PanelKeyRoute routePanelKey(const PanelKeyPress& press, const PanelKeyContext& context)
{
    if (context.paletteOpen) return routePalette(press, context);
    if (context.shopifyOrdersShown) return notHandledRoute();
    if (context.tourRunning) {
        // An empty answer, given for presses with `command`, lets those shortcuts work during the
        // tour.
        if (auto route = routeTour(press)) return *route;
    }
    if (auto route = routeWholePanel(press, context)) return *route;
    return context.composerShown ? routeComposer(press, context) : routeSearchList(press, context);
}

}  // namespace tarnel
