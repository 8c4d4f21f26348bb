// The command palette's side of the application model: its context from the models, and a picked
// command carried out by its id.
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/ComposerRequests.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/TrimModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/palette/PaletteAppActions.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/models/draft/DraftSession.h"
#include "core/documents/SearchModeTexts.h"
#include "core/help/HelpLibrary.h"
#include "core/palette/CommandPalette.h"
#include "core/theme/Theme.h"

#include <map>

namespace tarnel {

namespace {

// A theme without a description gets no extra terms, rather than one empty term.
PaletteMember themeMember(const Theme& theme)
{
    PaletteMember member{theme.id, theme.name};
    if (!theme.description.empty()) member.terms = {theme.description};
    return member;
}

}  // namespace

// Takes a snapshot of the models for the palette to judge its commands by. Nothing here follows
// later changes, so the caller has to ask again for fresh values. A field that a branch leaves
// unset keeps the default of PaletteContext.
PaletteContext AppModel::paletteContext(const ThemeStore& themes, bool isDark, bool canCheckUpdates)
{
    PaletteContext c;
    c.canSearch = canSearch();
    c.isDemo = isDemo_;
    c.mode = searchMode_;
    DocumentModel* documents = activeDocument();
    // A non-null active document means one of the document modes is showing. Customers and items
    // have models of their own, so the same four questions go to whichever model the mode uses;
    // the items branch leaves needsAccess at its default.
    if (documents) {
        c.hasSelection = documents->selected().has_value();
        c.isSyncing = documents->isSyncing();
        c.isRefreshing = documents->isRefreshing();
        c.needsAccess = documents->needsAccess();
    } else if (searchMode_ == SearchMode::customers) {
        c.hasSelection = customers().selected().has_value();
        c.isSyncing = customers().isSyncing();
        c.isRefreshing = customers().isRefreshing();
        c.needsAccess = customers().needsAccess();
    } else {
        c.hasSelection = itemDirectory_->selected().has_value();
        c.isSyncing = isSyncing();
        c.isRefreshing = catalog().isRefreshing();
    }
    c.composerOpen = quote_->isPresented();
    c.canEditDraft = quote_->canEditDraft();
    c.hasLines = quote_->lineCount() > 0;
    c.canCreateOrOpen = quote_->canCreateOrOpen();
    c.createTitle = quote_->createButtonTitle();
    c.hasDraftChanges = quote_->hasDraftChanges();
    c.canUndo = quote_->canUndo();
    c.undoTitle = quote_->undoTitle();
    c.canRedo = quote_->canRedo();
    c.redoTitle = quote_->redoTitle();
    c.hasCreatedQuote = quote_->createdQuoteURL().has_value();
    c.hasQuoteLink = createdQuoteLink().has_value();
    if (c.hasLines) {
        // The link itself is thrown away: building it is the test, and an exception means the
        // quote cannot be laid out as a link. Catching it here keeps one unsuitable quote from
        // stopping the whole palette. A quote without lines is not tried.
        try {
            (void)quote_->layoutPlanwrightLink();
            c.hasPlanwrightLink = true;
        } catch (const std::exception&) {
            c.hasPlanwrightLink = false;
        }
    }
    c.isEditing = editing_->isEditing();
    c.modeEdits = PanelEditing::edits(searchMode_);
    // Empty in the items and customers modes and when no record is selected, which keeps the PDF,
    // refund and claim commands below from being offered there.
    const std::optional<DocumentRecord> record =
        documents ? documents->selected() : std::optional<DocumentRecord>();
    if (record) {
        if (const auto kind = documentKind(searchMode_)) c.recordHasPDF = hasPDF(*kind);
    }
    c.canCombineQuotes = combinableQuote().has_value();
    c.canImportQuote = !quote_->isCreating();
    c.canShowCheckouts = !checkouts().message().has_value();
    // The invoices test comes first, so refunds are not asked about a record of another mode. The
    // sel.refund action repeats these conditions when it runs.
    c.canRefund = searchMode_ == SearchMode::invoices && record && refunds().offersStart(*record);
    // Needs three things at once: no message from the Square model, a selected record, and a
    // record that converts to a claim document.
    c.canClaimSquareSale = !squareSales().message().has_value() && record &&
                           SquareSalesModel::ClaimDocument::from(*record, squareSales().isDemo()).has_value();
    c.isPinned = panelPinned_;
    c.canCheckUpdates = canCheckUpdates;
    c.isDark = isDark;
    c.themeDraftUnsaved = themes.hasUnsavedChanges();
    // Presets go in before the user's own themes, and the list keeps that order.
    for (const Theme& theme : Theme::presets()) c.themes.push_back(themeMember(theme));
    for (const Theme& theme : themes.settings().themes) c.themes.push_back(themeMember(theme));
    c.themeInUse = themes.settings().active;
    for (const HelpTopic& topic : HelpLibrary::topics()) c.helpTopics.push_back({topic.id, topic.title, topic.keywords});
    return c;
}

// Reads the id in three steps: a theme or help topic id, then the "mode:" prefix, then the table
// of fixed ids. The first form that fits ends the search. The actions test their own conditions
// where they need to, since the context the palette showed may be older than the models are now.
void AppModel::runPaletteCommand(const std::string& id, bool isDark, const PaletteAppActions& app)
{
    // A member id belongs to one of two families here, so whatever is not a theme opens as a help
    // topic.
    if (const std::optional<PaletteMemberID> member = paletteMember(id)) {
        if (member->family == PaletteFamily::theme) app.useTheme(member->id);
        else app.openHelp(member->id);
        return;
    }
    if (id.starts_with("mode:")) {
        // The prefix is five characters long, so "mode:quotes" leaves "quotes" to be looked up. A
        // name that matches no mode switches nothing, and the id still goes no further.
        if (const auto mode = searchModeFromRaw(std::string_view(id).substr(5))) switchMode(*mode);
        return;
    }
    // Read once, before an action can switch the mode; overDocuments judges by this value.
    DocumentModel* documents = activeDocument();
    // The lists of sales orders open over a document mode; from items or customers, over Sales orders.
    const auto overDocuments = [this, documents](SearchMode fallback) {
        // Over a document mode the list opens where the user already is; the fallback applies to
        // items and customers alone.
        if (!documents) switchMode(fallback);
    };
    // Asks for the active document again on each call and returns a copy of its record, so the
    // caller holds it independently of the directory's selection.
    const auto selectedRecord = [this]() -> std::optional<DocumentRecord> {
        DocumentModel* shown = activeDocument();
        return shown ? shown->selected() : std::nullopt;
    };
    using Action = std::function<void()>;
    // Built anew for each command. The actions capture this call's locals by reference, so neither
    // the map nor an action copied from it may be kept after the return. The string_view keys are
    // views of literals, which last as long as the program.
    const std::map<std::string_view, Action> actions{
        {"salesOrders.all",
         [&] {
             // Tested before the mode is switched: when the model has a message, the user sees it
             // as a toast and stays in the current mode.
             if (const auto message = salesOrders().message()) return showToast(*message);
             overDocuments(SearchMode::salesOrders);
             salesOrders().showPipeline();
         }},
        {"pickups.all",
         [&] {
             if (const auto message = pickups().message()) return showToast(*message);
             overDocuments(SearchMode::salesOrders);
             pickups().show();
         }},
        {"shopify.orders", [&] { shopifyOrders().show(); }},
        {"sales.history", [&] { salesHistory().show(); }},
        {"square.sales", [&] { squareSales().show(std::nullopt); }},
        {"checkouts.all",
         [&] {
             overDocuments(SearchMode::quotes);
             checkouts().showList();
         }},
        {"quote.toggle", [&] { toggleQuoteComposer(); }},
        {"quote.newCustomer", [&] { startNewCustomerQuote(); }},
        {"quote.describe", [&] { draftSession().open(); }},
        {"quote.pasteList", [&] { composerRequests_->requestPasteList(); }},
        {"quote.trim", [&] { trim_->openTrim(); }},
        {"quote.import", [&] { composerRequests_->requestQuoteImport(); }},
        {"quote.assembled", [&] { convertQuoteAssembly(QuoteAssemblyMode::assembled); }},
        {"quote.unassembled", [&] { convertQuoteAssembly(QuoteAssemblyMode::unassembled); }},
        {"quote.picture", [&] { makeQuotePicture(); }},
        {"quote.copyText", [&] { copyQuoteDraft(); }},
        {"quote.copySimpleText", [&] { copyQuoteSimpleText(); }},
        {"quote.copyLink", [&] { copyCreatedQuoteLink(); }},
        {"quote.create", [&] { createOrOpenQuoteDraft(); }},
        {"quote.openZoho", [&] { quote_->openCreatedInZoho(); }},
        {"quote.planwright", [&] { openQuoteInPlanwright(); }},
        {"quote.undo", [&] { quote_->undo(); }},
        {"quote.redo", [&] { quote_->redo(); }},
        {"quote.clear", [&] { quote_->clear(); }},
        {"sel.add", [&] { addSelectedToQuote(); }},
        {"sel.copy", [&] { copySelection(); }},
        {"sel.copyId", [&] { copyIdentifier(); }},
        {"sel.openZoho", [&] { openSelectedInZoho(); }},
        {"sel.edit", [&] { editing_->editSelected(); }},
        {"sel.refresh", [&] { refreshSelected(); }},
        {"sel.pdf",
         [&] {
             // Asks for the active document itself, since items and customers have none and the
             // command then does nothing.
             if (DocumentModel* shown = activeDocument()) shown->openPDF();
         }},
        {"sel.email", [&] { messaging_->messageSelectedDocument(QStringLiteral("email")); }},
        {"sel.text", [&] { messaging_->messageSelectedDocument(QStringLiteral("text")); }},
        {"sel.combine", [&] { beginQuotePackage(); }},
        {"sel.refund",
         [&] {
             if (searchMode_ != SearchMode::invoices) return;
             // The record is bound first and then tested, so offersStart is not reached with an
             // empty selection.
             if (const auto record = selectedRecord(); record && refunds().offersStart(*record))
                 refunds().open(*record);
         }},
        {"sel.claimSquare",
         [&] {
             const auto record = selectedRecord();
             if (!record) return;
             // The conversion doubles as the check: a record that gives no claim document opens
             // nothing.
             if (const auto target = SquareSalesModel::ClaimDocument::from(*record, squareSales().isDemo()))
                 squareSales().openClaim(*target);
         }},
        {"sync.mode", [&] { syncActiveMode(); }},
        {"app.pin", [&] { togglePanelPin(); }},
        {"app.signIn", [&] { app.openSettings(); }},
        {"app.demo", [&] { useDemo(); }},
        {"app.settings", [&] { app.openSettings(); }},
        {"app.updates", [&] { app.checkForUpdates(); }},
        {"app.chatgpt", [&] { app.openChatGPT(); }},
        {"help.open", [&] { app.openHelp(std::nullopt); }},
        {"help.tour", [&] { app.startTour(); }},
        {"appearance.scheme", [&] { app.setDark(!isDark); }},
        {"appearance.open", [&] { app.openAppearance(); }},
    };
    // An id missing from the table is ignored without a message.
    if (const auto action = actions.find(id); action != actions.end()) action->second();
}

}  // namespace tarnel
