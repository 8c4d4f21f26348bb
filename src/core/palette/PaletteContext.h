#pragma once

#include "core/documents/SearchMode.h"
#include "core/palette/PaletteCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The application's state at one refresh of the palette, from which the command table decides
// which commands exist and how some are titled. Made with no arguments it describes an
// application that can do nothing.
struct PaletteContext {
    bool canSearch = false;
    bool isDemo = false;
    SearchMode mode = SearchMode::items;
    bool hasSelection = false;
    bool composerOpen = false;
    bool canEditDraft = false;
    bool hasLines = false;
    bool canCreateOrOpen = false;
    std::string createTitle = "Create & open in Quotes";
    bool hasDraftChanges = false;
    bool canUndo = false;
    std::optional<std::string> undoTitle = {};
    bool canRedo = false;
    std::optional<std::string> redoTitle = {};
    bool hasCreatedQuote = false;
    bool hasQuoteLink = false;
    bool hasPlanwrightLink = false;
    bool isSyncing = false;
    bool isRefreshing = false;
    bool isEditing = false;
    bool needsAccess = false;
    bool modeEdits = false;
    bool recordHasPDF = false;
    bool canCombineQuotes = false;
    bool canImportQuote = false;
    bool canShowCheckouts = false;
    bool canRefund = false;
    bool canClaimSquareSale = false;
    bool isPinned = false;
    bool canCheckUpdates = false;
    bool isDark = false;
    bool themeDraftUnsaved = false;
    std::vector<PaletteMember> themes = {};
    std::optional<std::string> themeInUse = {};
    std::vector<PaletteMember> helpTopics = {};

    friend bool operator==(const PaletteContext&, const PaletteContext&) = default;
};

}  // namespace tarnel
