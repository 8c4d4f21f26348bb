// The application model as the host of the describe-a-quote session, and the session's dictation on
// the desktop's microphone and speech recognizer.
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/QuoteStockModel.h"

#include "app/models/dictation/Dictation.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/session/ListAssistantService.h"
#include "app/platform/DictationModule.h"
#include "core/documents/DocumentKind.h"

namespace tarnel {

AppDraftHost::AppDraftHost(AppModel& app, Clock& clock)
    : app_(app), clock_(clock), session_(std::make_unique<DraftSession>(*this, clock))
{
}

AppDraftHost::~AppDraftHost() = default;

// Made on first use: the desktop's audio devices are asked, and dictation's module opened, only
// once dictation is wanted.
Dictation& AppDraftHost::dictation()
{
    if (!dictation_) {
        dictation_ =
            new Dictation(clock_, DictationModule::audioInput(), DictationModule::recognizer(), &app_);
        app_.models_.push_back(dictation_);
    }
    return *dictation_;
}

QuoteModel& AppDraftHost::quote() { return app_.quote(); }

bool AppDraftHost::isDemo() const { return app_.isDemo(); }

std::shared_ptr<ListAssistant> AppDraftHost::listAssistant() { return tarnel::listAssistant(app_.payments()); }

std::vector<InventoryItem> AppDraftHost::draftCatalog() const { return app_.listCatalog(); }

bool AppDraftHost::isSyncing() const { return app_.isSyncing(); }

std::string AppDraftHost::draftScope() const
{
    if (app_.isDemo()) return "demo";
    return app_.preferences().organization ? app_.preferences().organization->id : std::string();
}

bool AppDraftHost::canSearch() const { return app_.canSearch(); }

StockBasis AppDraftHost::basis() const { return app_.basis(); }

std::vector<QuoteLineStock> AppDraftHost::quoteStocks(const std::vector<QuoteDraftLine>& lines) const
{
    return app_.quoteStocks(lines);
}

int AppDraftHost::stockRevision() const { return app_.quoteLinesStock().quoteStockRevision(); }

// The customer directory arrives with the customers model; until then it is empty.
std::vector<Customer> AppDraftHost::customerDirectory() const { return app_.customers().directory(); }

bool AppDraftHost::includesInactiveCustomers() const { return app_.customers().includeInactive(); }

void AppDraftHost::showQuoteComposer() { app_.showQuoteComposer(); }

void AppDraftHost::makeQuotePicture() { app_.pictures().make(); }

void AppDraftHost::createOrOpenQuoteDraft() { app_.composer().createOrOpenQuoteDraft(); }

void AppDraftHost::openQuoteInPlanwright() { app_.composer().openQuoteInPlanwright(); }

void AppDraftHost::copyQuoteDraft() { app_.composer().copyQuoteDraft(); }

// The customers' search text belongs to the customers model, which does not exist yet.
void AppDraftHost::findCustomers(const std::string& text)
{
    app_.switchMode(SearchMode::customers);
    app_.customers().setQuery(text);
}

void AppDraftHost::findItems(const std::optional<std::string>& text)
{
    app_.switchMode(SearchMode::items);
    if (text) app_.itemDirectory().setQuery(*text);
}

void AppDraftHost::findDocuments(DocumentKind kind, const std::string& text)
{
    if (const std::optional<SearchMode> mode = searchModeFromRaw(rawValue(kind))) app_.switchMode(*mode);
    app_.documents(kind).setQuery(text);
}

}  // namespace tarnel

#include "moc_AppDraftHost.cpp"
