/*
 * Drives the quote composer from the panel. The quote itself lives in the app's quote model; this
 * class adds what surrounds it: the switch to the items mode, toasts, clipboard access and the
 * customer directory. A request to paste or import is set as a new identifier and taken once by
 * whoever acts on it. Imports and loads fill the quote first and then match its customer against
 * the directory, while a design hand-off compares organizations before it picks a customer.
 */
#include "app/models/app/QuoteComposer.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/TrimModel.h"
#include "app/models/import/QuoteImportStart.h"
#include "core/catalog/DocumentURL.h"
#include "core/quote/PlanwrightQuoteHandoff.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace tarnel {

namespace {

QString composerRequestText(const std::optional<QUuid>& request)
{
    return request ? request->toString(QUuid::WithoutBraces) : QString();
}

// Answers whether a request was pending, and clears it.
bool takeComposerRequest(std::optional<QUuid>& request)
{
    if (!request) return false;
    request.reset();
    return true;
}

}  // namespace

// The quote model and the Quotes documents must be available from the app before this is made,
// since it connects to both here.
QuoteComposer::QuoteComposer(AppModel& app) : QObject(&app), app_(app)
{
    // What the quote link depends on: the composer's quote, the mode, its selection and the sign-in.
    for (const auto changed :
         {&AppModel::searchModeChanged, &AppModel::connectionChanged, &AppModel::preferencesChanged})
        connect(&app_, changed, this, &QuoteComposer::quoteActionsChanged);
    connect(&quote(), &QuoteModel::quoteChanged, this, &QuoteComposer::quoteActionsChanged);
    connect(&quote(), &QuoteModel::isPresentedChanged, this, &QuoteComposer::quoteActionsChanged);
    connect(&app_.documents(DocumentKind::quotes), &DocumentModel::selectionChanged, this,
            &QuoteComposer::quoteActionsChanged);
}

QuoteModel& QuoteComposer::quote() const { return app_.quote(); }

// MARK: showing the composer

void QuoteComposer::bringComposerForward()
{
    if (app_.searchMode() != SearchMode::items) app_.switchMode(SearchMode::items);
    quote().show();
}

void QuoteComposer::toggleQuoteComposer()
{
    if (quote().isPresented())
        hideQuoteComposer();
    // The welcome view offers a sign-in and the demo: a composer over no catalog is none of them.
    else if (app_.canSearch())
        bringComposerForward();
}

void QuoteComposer::hideQuoteComposer()
{
    quote().hide();
    app_.searchFocus().renew();
}

void QuoteComposer::startNewCustomerQuote()
{
    bringComposerForward();
    quote().beginNewCustomer();
}

// MARK: the take-once requests

void QuoteComposer::requestPasteList()
{
    bringComposerForward();
    // A new identifier is made even when an earlier request is still pending, so the property's
    // text changes and a repeated request is seen as a new one.
    pasteListRequest_ = QUuid::createUuid();
    Q_EMIT requestsChanged();
}

void QuoteComposer::requestQuoteImport()
{
    // Checked before the composer comes forward, so a refused request changes nothing on screen
    // and emits nothing.
    if (quote().isCreating()) return;
    bringComposerForward();
    quoteImportRequest_ = QUuid::createUuid();
    Q_EMIT requestsChanged();
}

bool QuoteComposer::takePasteListRequest()
{
    // The request is cleared before the signal, so a reader that answers the signal already finds
    // the text empty. A second take returns false and emits nothing.
    if (!takeComposerRequest(pasteListRequest_)) return false;
    Q_EMIT requestsChanged();
    return true;
}

bool QuoteComposer::takeQuoteImportRequest()
{
    if (!takeComposerRequest(quoteImportRequest_)) return false;
    Q_EMIT requestsChanged();
    return true;
}

void QuoteComposer::renewCatalogReset()
{
    catalogReset_ = QUuid::createUuid();
    Q_EMIT catalogResetChanged();
}

QString QuoteComposer::pasteListRequestText() const { return composerRequestText(pasteListRequest_); }

QString QuoteComposer::quoteImportRequestText() const { return composerRequestText(quoteImportRequest_); }

// MARK: copies of the quote

std::string QuoteComposer::clipboardText() const
{
    if (app_.settings_.pasteText) return app_.settings_.pasteText();
    return QGuiApplication::clipboard()->text().toStdString();
}

QuoteImportStart QuoteComposer::quoteImportStart() const
{
    // Unset text means the settings have no reader of their own, which differs from a reader that
    // returned empty text. The system clipboard's MIME data is passed in both cases.
    std::optional<std::string> text;
    if (app_.settings_.pasteText) text = app_.settings_.pasteText();
    return QuoteImportStart::read(QGuiApplication::clipboard()->mimeData(), std::move(text));
}

void QuoteComposer::importQuoteText(const std::string& text)
{
    // The import has to come first, because takeDirectoryCustomer reads the customer from the
    // draft that the import leaves behind.
    quote().importQuoteText(text, freshCatalog(), QuoteSheet{});
    takeDirectoryCustomer();
}

void QuoteComposer::importQuotePicture(const PictureQuote& picture)
{
    quote().importQuotePicture(picture, freshCatalog());
    // The picture printed its customer's own phone; the directory's phone takes its place, so it
    // reads as theirs and not as typed.
    takeDirectoryCustomer();
}

void QuoteComposer::takeDirectoryCustomer()
{
    const std::optional<BooksQuoteCustomer>& customer = quote().draft().customer();
    // A customer without an ID can't be looked up, so the quote is given no directory entry, just
    // as when it has no customer.
    quote().useDirectoryCustomer(customer && !customer->id.empty() ? app_.customers().customer(customer->id)
                                                                   : std::nullopt);
}

void QuoteComposer::copyQuoteDraft()
{
    // While the estimate runs the shipping amount isn't settled, so the copy is refused rather
    // than made with a figure that may change.
    if (quote().shipping().isEstimating()) {
        app_.showToast("Wait for shipping by the mile to be worked out.", ToastKind::blocker);
        return;
    }
    if (const std::optional<std::string> text = quote().plainText()) app_.selection().copy(*text, "Quote");
}

void QuoteComposer::copyQuoteSimpleText()
{
    if (quote().shipping().isEstimating()) {
        app_.showToast("Wait for shipping by the mile to be worked out.", ToastKind::blocker);
        return;
    }
    if (const std::optional<std::string> text = quote().simpleText()) app_.selection().copy(*text, "Simple quote");
}

std::optional<std::string> QuoteComposer::createdQuoteLink() const
{
    // While the composer shows, its answer is final: the selected record of the Quotes mode isn't
    // tried, even when the composer's quote has no link.
    if (quote().isPresented()) return quote().createdQuoteURL();
    const Preferences& preferences = app_.preferences();
    if (app_.isDemo() || app_.searchMode() != SearchMode::quotes || !preferences.organization) return std::nullopt;
    const std::optional<DocumentRecord>& record = app_.documents(DocumentKind::quotes).selected();
    if (!record) return std::nullopt;
    return documentURL(preferences.region, preferences.organization->id, *record);
}

void QuoteComposer::copyCreatedQuoteLink()
{
    const std::optional<std::string> link = createdQuoteLink();
    if (!link) {
        app_.showToast(quote().isPresented() ? "Create this quote in Zoho Books before copying its link."
                                             : "Select a quote to copy its link.",
                       ToastKind::blocker);
        return;
    }
    app_.selection().copy(*link, "Quote link");
}

bool QuoteComposer::canLoadQuote() const { return !quote().isLoadingQuote() && !quote().isCreating(); }

void QuoteComposer::loadIntoQuote(const DocumentRecord& record)
{
    // The composer may be gone by the time the load calls back, and the QPointer is null then. The
    // customer is matched before the composer comes forward, so it opens with the directory's
    // details.
    quote().loadQuote(record, [self = QPointer<QuoteComposer>(this)] {
        if (!self) return;
        self->takeDirectoryCustomer();
        self->bringComposerForward();
    });
}

void QuoteComposer::openQuoteInPlanwright() { quote().openInLayoutPlanwright(); }

void QuoteComposer::createOrOpenQuoteDraft() { quote().createOrOpen(); }

void QuoteComposer::convertQuoteAssembly(QuoteAssemblyMode mode)
{
    std::vector<InventoryItem> items = app_.allItems();
    for (InventoryItem& item : items)
        if (const auto detail = app_.catalog().details().find(item.id); detail != app_.catalog().details().end()) item = detail->second;
    quote().convertAssembly(mode, items);
}

// MARK: the Planwright's design hand-off

std::optional<std::string> QuoteComposer::designHandoffBlocker() const
{
    // The sentences are tested in order and the first that applies is returned; no value means the
    // hand-off may go ahead. openDesignHandoff doesn't ask this itself, so its caller has to ask
    // first.
    if (app_.allItems().empty())
        return "Tarnel's catalog isn't loaded yet. Sign in to Brimmoral in Settings and let the catalog sync, then "
               "use Finish in Tarnel again.";
    if (quote().isPricing() || quote().isCreating() || quote().isLoadingQuote())
        return "Wait for the current Zoho request to finish, then use Finish in Tarnel again.";
    if (!quote().newCustomerStarted()) return std::nullopt;
    return std::string(QuoteModel::newCustomerHandoffBlocker);
}

std::vector<InventoryItem> QuoteComposer::freshCatalog() const
{
    std::vector<InventoryItem> items = app_.allItems();
    for (InventoryItem& item : items) {
        // With a catalog copy fetched at 10:00, a detail from 09:55 is passed over, while one from
        // 10:00 or 10:05 replaces the item: on a tie the detail wins.
        const auto detail = app_.catalog().details().find(item.id);
        // A detail read older than the catalog copy would bring back stale stock.
        if (detail != app_.catalog().details().end() && !(detail->second.fetchedAt < item.fetchedAt)) item = detail->second;
    }
    return items;
}

void QuoteComposer::openDesignHandoff(const PlanwrightQuoteHandoff& handoff)
{
    app_.trim().closeTrim();
    bringComposerForward();
    // The hand-off is captured by value, because the callback may run after the caller's object is
    // gone.
    quote().startDesignQuote(handoff, freshCatalog(), [self = QPointer<QuoteComposer>(this), handoff](bool started) {
        // A design without a customer ID ends here with no note: the quote has started and there
        // is no customer to look for.
        if (!started || !self || !handoff.customerID()) return;
        QuoteModel& quote = self->quote();
        const std::optional<Organization>& books = quote.booksOrganization();
        // A customer ID means something only within its own organization. The test fails in demo
        // mode and when either side's organization is unknown, so an ID is looked up only after a
        // certain match.
        const bool sameOrganization = !self->app_.isDemo() && books && handoff.booksOrganizationID() &&
                                      *handoff.booksOrganizationID() == books->id;
        if (!sameOrganization) {
            quote.addDesignNote("The design's customer is in another Books organization. Choose the customer here.");
            return;
        }
        if (const std::optional<Customer> customer = self->app_.customers().customer(*handoff.customerID()))
            quote.selectCustomer(*customer);
        else
            quote.addDesignNote(
                "The design's customer isn't in Tarnel's customers. Sync customers, or choose the customer here.");
    });
}

}  // namespace tarnel

#include "moc_QuoteComposer.cpp"
