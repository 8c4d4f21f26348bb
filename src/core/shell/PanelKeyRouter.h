#pragma once

#include "core/shell/KeyModifiers.h"

#include <cstdint>
#include <optional>

namespace tarnel {

// The physical keys the panel's shortcuts use (US layout names); everything else is `other`.
enum class PanelKey : std::uint8_t {
    other, a, c, d, e, h, i, k, l, n, p, r, t, u, v, y, z,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    leftBracket, rightBracket, comma, slash,
    returnKey, keypadEnter, tab, backspace, escape, pageUp, pageDown, left, right, down, up,
};

// One key-down as the router sees it.
struct PanelKeyPress {
    PanelKey key = PanelKey::other;
    KeyModifiers modifiers;
    bool isRepeat = false;
};

// What the panel shows and where the focus is, at the moment of the key.
struct PanelKeyContext {
    bool paletteOpen = false;
    bool composingText = false;       // an input method is composing in the focused field
    bool shopifyOrdersShown = false;
    bool tourRunning = false;
    bool composerShown = false;       // the quote composer
    bool quotesMode = false;          // the search mode is quotes
    bool blocksPanelShortcuts = false;
    bool cyclesFilter = false;        // the mode has filters that [ and ] cycle
    bool cyclesSecondaryFilter = false;
    bool editsCurrentMode = false;
    bool opensPDF = false;            // the mode's records have a PDF, and one is selected
    bool pointerLine = false;         // a quote line is under the pointer
    bool searchFieldFocused = false;
    bool editingText = false;         // the focus is in a text field being edited
    bool focusedTextNotEmpty = false; // that field holds text
};

// What a key does. `argument` carries a mode number, a step or a direction where the action needs one.
enum class PanelAction : std::uint8_t {
    none,
    paletteRunHighlighted, paletteDeleteBackward, paletteEscape, palettePage, paletteMove,
    toggleCommandPalette,
    tourMove, finishTour,
    openHelp, openSettings,
    toggleQuoteComposer, hideQuoteComposer, togglePanelPin, startNewCustomerQuote, copyCreatedQuoteLink,
    lineItemKey,  // argument 1: open the item, 0: quick look
    switchMode,   // argument: the mode's place, 0 items … 9 sales returns
    stepMode,     // argument: -1 or 1, wrapping around the modes
    openDraftSession, requestPasteList, openTrim,
    cycleSearchFilter,  // argument: ±1, secondary filter when ±2
    refreshSelected, syncActiveMode,
    copySelection, addSelectedToQuote, removeSelectedFromQuote, openSelectedInZoho, hideSearch,
    moveSelection,  // argument ±1
    copyIdentifier, editSelected, openSelectedPDF,
    createOrOpenQuoteDraft, convertQuoteAssembly,  // argument 1 assembled, 0 unassembled
    undo, redo, copyQuoteDraft, makeQuotePicture, clearQuote,
};

// The router's decision: the action to run (none on a repeat of a not-on-repeat key) and the answer.
// When `actionDecides`, the key is handled when the action says it did something, or else when
// `handled` is set.
struct PanelKeyRoute {
    PanelAction action = PanelAction::none;
    int argument = 0;
    bool handled = false;
    bool actionDecides = false;

    friend bool operator==(const PanelKeyRoute&, const PanelKeyRoute&) = default;
};

// Arrows move the result selection while the search field has the focus or no text is being edited.
namespace PanelArrows {
bool moveSelection(bool searchFieldFocused, bool editingText);
}

// The panel's keyboard shortcuts, in stages: the open palette, the Shopify orders view, the tour,
// the whole panel, then the search list or the quote composer.
PanelKeyRoute routePanelKey(const PanelKeyPress& press, const PanelKeyContext& context);

}  // namespace tarnel
