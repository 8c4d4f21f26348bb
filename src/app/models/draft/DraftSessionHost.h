#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/StockBasis.h"
#include "core/customers/Customer.h"
#include "core/documents/DocumentKind.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/quote/QuoteLineStock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace tarnel {

class QuoteModel;

// Everything the describe-a-quote session needs of the rest of the program. The application model
// is the one host; tests give their own. Every member is used on the GUI thread and reads the
// program at the moment of the call; the actions report to the user themselves.
class DraftSessionHost {
public:
    virtual ~DraftSessionHost() = default;

    // The object whose end the session watches, so it holds its host weakly.
    virtual QObject* hostObject() = 0;

    virtual QuoteModel& quote() = 0;
    virtual bool isDemo() const = 0;
    // The AI assistant available now: the demo's, the Planwright assistant of this sign-in, or none.
    virtual std::shared_ptr<ListAssistant> listAssistant() = 0;
    // The catalog as drafting sees it: each item replaced by its detail record when one is held.
    virtual std::vector<InventoryItem> draftCatalog() const = 0;
    virtual bool isSyncing() const = 0;
    // "demo", the chosen organization's id, or "" when none: the scope of every draft key.
    virtual std::string draftScope() const = 0;
    virtual bool canSearch() const = 0;
    virtual StockBasis basis() const = 0;
    // The stock of every line among `lines`, in line order; and a count that moves whenever stock figures change.
    virtual std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const = 0;
    virtual int stockRevision() const = 0;
    virtual std::vector<Customer> customerDirectory() const = 0;
    virtual bool includesInactiveCustomers() const = 0;

    virtual void showQuoteComposer() = 0;
    virtual void makeQuotePicture() = 0;
    virtual void createOrOpenQuoteDraft() = 0;
    virtual void openQuoteInPlanwright() = 0;
    virtual void copyQuoteDraft() = 0;
    virtual void findCustomers(const std::string& text) = 0;
    virtual void findItems(const std::optional<std::string>& text) = 0;
    virtual void findDocuments(DocumentKind kind, const std::string& text) = 0;
};

}  // namespace tarnel
