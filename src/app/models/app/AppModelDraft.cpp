// The application model as the host of the describe-a-quote session.
#include "app/models/app/AppModel.h"

#include "app/models/draft/DraftSession.h"
#include "app/models/session/ListAssistantService.h"
#include "core/documents/DocumentKind.h"

namespace tarnel {

DraftSession& AppModel::draftSession() { return *draftSession_; }

std::shared_ptr<ListAssistant> AppModel::listAssistant() { return tarnel::listAssistant(*payments_); }

std::string AppModel::draftScope() const
{
    if (isDemo_) return "demo";
    return preferences_.organization ? preferences_.organization->id : std::string();
}

// The customer directory arrives with the customers model; until then it is empty.
std::vector<Customer> AppModel::customerDirectory() const { return customers_->directory(); }

bool AppModel::includesInactiveCustomers() const { return customers_->includeInactive(); }

void AppModel::showQuoteComposer()
{
    if (searchMode_ != SearchMode::items) switchMode(SearchMode::items);
    quote_->show();
}

// The customers' search text belongs to the customers model, which does not exist yet.
void AppModel::findCustomers(const std::string& text)
{
    switchMode(SearchMode::customers);
    customers_->setQuery(text);
}

void AppModel::findItems(const std::optional<std::string>& text)
{
    switchMode(SearchMode::items);
    if (text) itemDirectory_->setQuery(*text);
}

void AppModel::findDocuments(DocumentKind kind, const std::string& text)
{
    if (const std::optional<SearchMode> mode = searchModeFromRaw(rawValue(kind))) switchMode(*mode);
    documents(kind).setQuery(text);
}

}  // namespace tarnel
