/*
 * Builds the Shopify orders list and the sales history for the application model and registers
 * both among its models. A history entry that is opened comes back through a callback, which
 * switches the search to quotes or invoices and reveals the document there.
 */
#include "app/models/app/AppModel.h"

#include "app/models/checkout/CheckoutModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/session/SalesHistoryService.h"
#include "app/models/session/ShopifyOrdersService.h"
#include "app/models/shopify/ShopifyOrdersModel.h"

namespace tarnel {

void AppModel::makeSalesLists()
{
    shopifyOrders_ = new ShopifyOrdersModel(shopifyOrdersService(*payments_), clock_, this);
    // The demo history follows what was done in demo mode on this computer, read anew each time.
    auto demo = [this] { return SalesHistoryModel::Demo{checkouts_->demoCheckouts(), refunds_->demoRefunds()}; };
    // The demo lambda reads checkouts_ and refunds_ when it is called, so both must exist by then.
    salesHistory_ = new SalesHistoryModel(salesHistoryService(*payments_), std::move(demo), clock_, {}, this);
    salesHistory_->onOpen = [this](const SalesHistoryEntry::Target& target) { openHistoryTarget(target); };
    models_.insert(models_.end(), {shopifyOrders_, salesHistory_});
}

void AppModel::openHistoryTarget(const SalesHistoryEntry::Target& target)
{
    // switchMode hides the quote only when the mode changes, so a quote lying over the target's
    // own list has to be hidden here.
    if (quote_->isPresented()) quote_->hide();
    const bool quote = target.kind == SalesHistoryEntry::Target::Case::quote;
    switchMode(quote ? SearchMode::quotes : SearchMode::invoices);
    documents(quote ? DocumentKind::quotes : DocumentKind::invoices).reveal(target.id);
}

}  // namespace tarnel
