#include "app/models/app/AppModel.h"
#include "app/models/app/TrimModel.h"
#include "app/models/import/QuoteImportStart.h"
#include "core/catalog/DocumentURL.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace tarnel {

// MARK: showing the composer

void AppModel::bringComposerForward()
{
    if (searchMode_ != SearchMode::items) switchMode(SearchMode::items);
    quote_->show();
}

void AppModel::toggleQuoteComposer()
{
    if (quote_->isPresented())
        hideQuoteComposer();
    else
        bringComposerForward();
}

void AppModel::hideQuoteComposer()
{
    quote_->hide();
    renewFocusRequest();
}

void AppModel::startNewCustomerQuote()
{
    bringComposerForward();
    quote_->beginNewCustomer();
}

// MARK: copies of the quote

std::string AppModel::clipboardText() const
{
    if (settings_.pasteText) return settings_.pasteText();
    return QGuiApplication::clipboard()->text().toStdString();
}

QuoteImportStart AppModel::quoteImportStart() const
{
    std::optional<std::string> text;
    if (settings_.pasteText) text = settings_.pasteText();
    return QuoteImportStart::read(QGuiApplication::clipboard()->mimeData(), std::move(text));
}

void AppModel::importQuoteText(const std::string& text) { quote_->importQuoteText(text, freshCatalog(), QuoteSheet{}); }

void AppModel::importQuotePicture(const PictureQuote& picture) { quote_->importQuotePicture(picture, freshCatalog()); }

void AppModel::copyQuoteDraft()
{
    if (quote_->shipping().isEstimating()) {
        showToast("Wait for shipping by the mile to be worked out.");
        return;
    }
    if (const std::optional<std::string> text = quote_->plainText()) copy(*text, "Quote");
}

void AppModel::copyQuoteSimpleText()
{
    if (quote_->shipping().isEstimating()) {
        showToast("Wait for shipping by the mile to be worked out.");
        return;
    }
    if (const std::optional<std::string> text = quote_->simpleText()) copy(*text, "Simple quote");
}

std::optional<std::string> AppModel::createdQuoteLink() const
{
    if (quote_->isPresented()) return quote_->createdQuoteURL();
    if (isDemo_ || searchMode_ != SearchMode::quotes || !preferences_.organization) return std::nullopt;
    const std::optional<DocumentRecord>& record = documents_.at(DocumentKind::quotes)->selected();
    if (!record) return std::nullopt;
    return documentURL(preferences_.region, preferences_.organization->id, *record);
}

void AppModel::copyCreatedQuoteLink()
{
    const std::optional<std::string> link = createdQuoteLink();
    if (!link) {
        showToast(quote_->isPresented() ? "Create this quote in Zoho Books before copying its link."
                                        : "Select a quote to copy its link.");
        return;
    }
    copy(*link, "Quote link");
}

void AppModel::openQuoteInPlanwright() { quote_->openInLayoutPlanwright(); }

void AppModel::createOrOpenQuoteDraft() { quote_->createOrOpen(); }

void AppModel::convertQuoteAssembly(QuoteAssemblyMode mode)
{
    std::vector<InventoryItem> items = allItems();
    for (InventoryItem& item : items)
        if (const auto detail = catalog().details().find(item.id); detail != catalog().details().end())
            item = detail->second;
    quote_->convertAssembly(mode, items);
}

// MARK: the Planwright's design hand-off

std::optional<std::string> AppModel::designHandoffBlocker() const
{
    if (allItems().empty())
        return "Tarnel's catalog isn't loaded yet. Sign in to Brimmoral in Settings and let the catalog sync, then "
               "use Finish in Tarnel again.";
    if (quote_->isPricing() || quote_->isCreating() || quote_->isLoadingQuote())
        return "Wait for the current Zoho request to finish, then use Finish in Tarnel again.";
    if (!quote_->newCustomerStarted()) return std::nullopt;
    return std::string(QuoteModel::newCustomerHandoffBlocker);
}

std::vector<InventoryItem> AppModel::freshCatalog() const
{
    std::vector<InventoryItem> items = allItems();
    for (InventoryItem& item : items) {
        const auto detail = catalog().details().find(item.id);
        // A detail read older than the catalog copy would bring back stale stock.
        if (detail != catalog().details().end() && !(detail->second.fetchedAt < item.fetchedAt)) item = detail->second;
    }
    return items;
}

void AppModel::openDesignHandoff(const PlanwrightQuoteHandoff& handoff)
{
    trim_->closeTrim();
    bringComposerForward();
    quote_->startDesignQuote(handoff, freshCatalog(), [self = QPointer<AppModel>(this), handoff](bool started) {
        if (!started || !self || !handoff.customerID()) return;
        QuoteModel& quote = self->quote();
        const std::optional<Organization>& books = quote.booksOrganization();
        const bool sameOrganization =
            !self->isDemo() && books && handoff.booksOrganizationID() && *handoff.booksOrganizationID() == books->id;
        if (!sameOrganization) {
            quote.addDesignNote("The design's customer is in another Books organization. Choose the customer here.");
            return;
        }
        if (const std::optional<Customer> customer = self->customers_->customer(*handoff.customerID()))
            quote.selectCustomer(*customer);
        else
            quote.addDesignNote(
                "The design's customer isn't in Tarnel's customers. Sync customers, or choose the customer here.");
    });
}

}  // namespace tarnel
