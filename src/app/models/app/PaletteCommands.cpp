// The command palette's side of the application model: its context from the models, and a picked
// command carried out by its id.
#include "app/models/app/PaletteCommands.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/TrimModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/palette/PaletteAppActions.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/documents/SearchModeTexts.h"
#include "core/help/HelpLibrary.h"
#include "core/palette/CommandPalette.h"
#include "core/theme/Theme.h"

#include <map>

namespace tarnel {

namespace {

// The theme's id becomes the member's id, the value run() gives to useTheme when the member is
// picked. A theme without a description keeps the default terms instead of gaining an empty one.
PaletteMember themeMember(const Theme& theme)
{
    PaletteMember member{theme.id, theme.name};
    if (!theme.description.empty()) member.terms = {theme.description};
    return member;
}

}  // namespace

// Builds a fresh context from the live models on each call and keeps none of it, so a caller that
// holds one sees the state of that moment. Flags that no branch sets keep the defaults of
// PaletteContext. The const does not protect the models, because app_ is a reference: a call added
// here must be a read by its own nature.
PaletteContext PaletteCommands::context(const ThemeStore& themes, bool isDark, bool canCheckUpdates) const
{
    AppModel& app = app_;
    QuoteModel& quote = app.quote();
    PaletteContext c;
    c.canSearch = app.canSearch();
    c.isDemo = app.isDemo();
    c.mode = app.searchMode();
    DocumentModel* documents = app.activeDocument();
    // The selection and sync flags have three sources: the active document model, the customers,
    // or else the items. The items branch takes its sync state from the application model and its
    // refresh state from the catalog, and leaves needsAccess at its default.
    if (documents) {
        c.hasSelection = documents->selected().has_value();
        c.isSyncing = documents->isSyncing();
        c.isRefreshing = documents->isRefreshing();
        c.needsAccess = documents->needsAccess();
    } else if (app.searchMode() == SearchMode::customers) {
        c.hasSelection = app.customers().selected().has_value();
        c.isSyncing = app.customers().isSyncing();
        c.isRefreshing = app.customers().isRefreshing();
        c.needsAccess = app.customers().needsAccess();
    } else {
        c.hasSelection = app.itemDirectory().selected().has_value();
        c.isSyncing = app.isSyncing();
        c.isRefreshing = app.catalog().isRefreshing();
    }
    c.composerOpen = quote.isPresented();
    c.canEditDraft = quote.canEditDraft();
    c.hasLines = quote.lineCount() > 0;
    c.canCreateOrOpen = quote.canCreateOrOpen();
    c.createTitle = quote.createButtonTitle();
    c.hasDraftChanges = quote.hasDraftChanges();
    c.canUndo = quote.canUndo();
    c.undoTitle = quote.undoTitle();
    c.canRedo = quote.canRedo();
    c.redoTitle = quote.redoTitle();
    c.hasCreatedQuote = quote.createdQuoteURL().has_value();
    c.hasQuoteLink = app.composer().hasQuoteLink();
    // The link is laid out only to learn whether that succeeds; the result is dropped, and an
    // exception means that the quote has no such link. Without lines the attempt is skipped and
    // the flag keeps its default.
    if (c.hasLines) {
        try {
            (void)quote.layoutPlanwrightLink();
            c.hasPlanwrightLink = true;
        } catch (const std::exception&) {
            c.hasPlanwrightLink = false;
        }
    }
    c.isEditing = app.editing().isEditing();
    c.modeEdits = PanelEditing::edits(app.searchMode());
    // A copy of the selection, empty when no document model is active. The PDF, refund and Square
    // flags below need it, so for items and customers they stay off or at their default.
    const std::optional<DocumentRecord> record = documents ? documents->selected() : std::optional<DocumentRecord>();
    if (record) {
        // Whether there is a PDF depends on the kind of document alone, but the flag is set only
        // while a record is selected.
        if (const auto kind = documentKind(app.searchMode())) c.recordHasPDF = hasPDF(*kind);
    }
    c.canCombineQuotes = app.sales().combinableQuote().has_value();
    c.canImportQuote = !quote.isCreating();
    c.canShowCheckouts = !app.sales().checkouts().message().has_value();
    // The conditions run from left to right: offersStart is asked only in the invoices mode, and
    // the record is dereferenced only once it is known to exist. The "sel.refund" action makes the
    // same tests, so change both together.
    c.canRefund = app.searchMode() == SearchMode::invoices && record && app.sales().refunds().offersStart(*record);
    c.canClaimSquareSale = !app.sales().squareSales().message().has_value() && record &&
                           SquareSalesModel::ClaimDocument::from(*record, app.sales().squareSales().isDemo()).has_value();
    c.isPinned = app.panelPinned();
    c.canCheckUpdates = canCheckUpdates;
    c.isDark = isDark;
    c.themeDraftUnsaved = themes.hasUnsavedChanges();
    // Presets are listed before the themes kept in the settings, each group in its own order.
    for (const Theme& theme : Theme::presets()) c.themes.push_back(themeMember(theme));
    for (const Theme& theme : themes.settings().themes) c.themes.push_back(themeMember(theme));
    c.themeInUse = themes.settings().active;
    for (const HelpTopic& topic : HelpLibrary::topics())
        c.helpTopics.push_back({topic.id, topic.title, topic.keywords});
    return c;
}

// Tries the id as a theme or help member, then as a mode, then in the table of actions. The first
// two forms return even when they changed nothing, so an unknown mode never reaches the table. The
// context's flags are not consulted here: an action that depends on one has to test the state
// itself or leave that to the model it calls.
void PaletteCommands::run(const std::string& id, bool isDark, const PaletteAppActions& shell)
{
    AppModel& app = app_;
    QuoteModel& quote = app.quote();
    if (const std::optional<PaletteMemberID> member = paletteMember(id)) {
        // Every family other than theme is opened as a help topic, so a new family needs a branch
        // of its own here.
        if (member->family == PaletteFamily::theme)
            shell.useTheme(member->id);
        else
            shell.openHelp(member->id);
        return;
    }
    if (id.starts_with("mode:")) {
        // Drops the five characters of the prefix: "mode:abc" is looked up as "abc". The view
        // points into id, which outlives this call.
        if (const auto mode = searchModeFromRaw(std::string_view(id).substr(5))) app.switchMode(*mode);
        return;
    }
    DocumentModel* documents = app.activeDocument();
    // The lists of sales orders open over a document mode; from items or customers, over Sales orders.
    const auto overDocuments = [&app, documents](SearchMode fallback) {
        // Decides by the model that was active when the command was picked. Picked from a document
        // mode, the list opens over that mode; picked from items or customers, the panel first
        // switches to the fallback.
        if (!documents) app.switchMode(fallback);
    };
    // Returns a copy, so the refund and claim actions keep their record even if the selection
    // changes while they run.
    const auto selectedRecord = [&app]() -> std::optional<DocumentRecord> {
        DocumentModel* shown = app.activeDocument();
        return shown ? shown->selected() : std::nullopt;
    };
    using Action = std::function<void()>;
    // Built anew for each call, and building it runs none of the actions. The lambdas capture
    // locals and parameters by reference, so neither the table nor an action may be kept beyond
    // this call. The keys are views of string literals, which stay valid for the whole run of the
    // program.
    const std::map<std::string_view, Action> actions{
        {"salesOrders.all",
         [&] {
             // The message is tested before the mode changes: a blocked command shows its toast
             // and leaves the panel where it was.
             if (const auto message = app.sales().salesOrders().message())
                 return app.showToast(*message, ToastKind::blocker);
             overDocuments(SearchMode::salesOrders);
             app.sales().salesOrders().showPipeline();
         }},
        {"pickups.all",
         [&] {
             if (const auto message = app.sales().pickups().message())
                 return app.showToast(*message, ToastKind::blocker);
             overDocuments(SearchMode::salesOrders);
             app.sales().pickups().show();
         }},
        {"shopify.orders", [&] { app.sales().shopifyOrders().show(); }},
        {"sales.history", [&] { app.sales().salesHistory().show(); }},
        {"square.sales", [&] { app.sales().squareSales().show(std::nullopt); }},
        {"checkouts.all",
         [&] {
             // Checkouts fall back to the quotes mode, not to sales orders. Their message is
             // tested only in context(), for canShowCheckouts.
             overDocuments(SearchMode::quotes);
             app.sales().checkouts().showList();
         }},
        {"quote.toggle", [&] { app.composer().toggleQuoteComposer(); }},
        {"quote.newCustomer", [&] { app.composer().startNewCustomerQuote(); }},
        {"quote.describe", [&] { app.draft().session().open(); }},
        {"quote.pasteList", [&] { app.composer().requestPasteList(); }},
        {"quote.trim", [&] { app.trim().openTrim(); }},
        {"quote.import", [&] { app.composer().requestQuoteImport(); }},
        {"quote.assembled", [&] { app.composer().convertQuoteAssembly(QuoteAssemblyMode::assembled); }},
        {"quote.unassembled", [&] { app.composer().convertQuoteAssembly(QuoteAssemblyMode::unassembled); }},
        {"quote.picture", [&] { app.pictures().make(); }},
        {"quote.copyText", [&] { app.composer().copyQuoteDraft(); }},
        {"quote.copySimpleText", [&] { app.composer().copyQuoteSimpleText(); }},
        {"quote.copyLink", [&] { app.composer().copyCreatedQuoteLink(); }},
        {"quote.create", [&] { app.composer().createOrOpenQuoteDraft(); }},
        {"quote.openZoho", [&] { quote.openCreatedInZoho(); }},
        {"quote.planwright", [&] { app.composer().openQuoteInPlanwright(); }},
        {"quote.undo", [&] { quote.undo(); }},
        {"quote.redo", [&] { quote.redo(); }},
        {"quote.clear", [&] { quote.clear(); }},
        {"sel.add", [&] { app.selection().addSelectedToQuote(); }},
        {"sel.copy", [&] { app.selection().copySelection(); }},
        {"sel.copyId", [&] { app.selection().copyIdentifier(); }},
        {"sel.openZoho", [&] { app.openSelectedInZoho(); }},
        {"sel.edit", [&] { app.editing().editSelected(); }},
        {"sel.refresh", [&] { app.active().refreshSelected(true); }},
        {"sel.pdf",
         [&] {
             // Items and customers have no active document model, so the command does nothing
             // there.
             if (DocumentModel* shown = app.activeDocument()) shown->openPDF();
         }},
        {"sel.email", [&] { app.messaging().messageSelectedDocument(QStringLiteral("email")); }},
        {"sel.text", [&] { app.messaging().messageSelectedDocument(QStringLiteral("text")); }},
        {"sel.combine", [&] { app.sales().beginQuotePackage(); }},
        {"sel.refund",
         [&] {
             // Asked again at the moment of the pick, because the context may have been built for
             // an earlier mode or selection.
             if (app.searchMode() != SearchMode::invoices) return;
             if (const auto record = selectedRecord(); record && app.sales().refunds().offersStart(*record))
                 app.sales().refunds().open(*record);
         }},
        {"sel.claimSquare",
         [&] {
             const auto record = selectedRecord();
             if (!record) return;
             // The claim opens only for a record that yields a claim document, by the same
             // conversion that context() uses for canClaimSquareSale.
             if (const auto target = SquareSalesModel::ClaimDocument::from(*record, app.sales().squareSales().isDemo()))
                 app.sales().squareSales().openClaim(*target);
         }},
        {"sync.mode", [&] { app.active().sync(); }},
        {"app.pin", [&] { app.togglePanelPin(); }},
        {"app.signIn", [&] { shell.openSettings(); }},
        {"app.demo", [&] { app.useDemo(); }},
        {"app.settings", [&] { shell.openSettings(); }},
        {"app.updates", [&] { shell.checkForUpdates(); }},
        {"app.chatgpt", [&] { shell.openChatGPT(); }},
        {"help.open", [&] { shell.openHelp(std::nullopt); }},
        {"help.tour", [&] { shell.startTour(); }},
        {"appearance.scheme", [&] { shell.setDark(!isDark); }},
        {"appearance.open", [&] { shell.openAppearance(); }},
    };
    // The action runs before this function returns, while everything it captured is still alive.
    if (const auto action = actions.find(id); action != actions.end()) action->second();
}

void PaletteCommands::requestSearchFocus() { app_.searchFocus().renew(false); }

}  // namespace tarnel
