/*
 * Fills a host with lambdas that hold the quote model by QPointer and check it at each call, so a
 * host that outlives its quote answers with no SKUs, no editing, an empty currency and a failed
 * add.
 */
#include "app/models/quote/CabinetListQuoteHost.h"

#include "app/models/quote/QuoteModel.h"

#include <QPointer>

namespace tarnel {

CabinetListHost cabinetListHost(QuoteModel& quote)
{
    const QPointer<QuoteModel> model(&quote);
    CabinetListHost host;
    host.addLines = [model](std::vector<CabinetListAddition> additions, bool replacing,
                            std::function<bool()> stillValid, CabinetListHost::Done done) {
        if (model.isNull()) {
            // Calling an empty std::function throws, so the callback is tested first.
            if (done) done(false);
            return;
        }
        std::vector<QuoteModel::ItemQuantity> lines;
        lines.reserve(additions.size());
        for (CabinetListAddition& addition : additions) lines.push_back({std::move(addition.item), addition.quantity});
        model->addLines(lines, replacing, std::move(stillValid), std::move(done));
    };
    host.quoteSKUs = [model] {
        std::vector<std::string> skus;
        if (model.isNull()) return skus;
        // One SKU for each line in line order, so a SKU on two lines appears twice.
        for (const QuoteDraftLine& line : model->lines()) skus.push_back(line.sku);
        return skus;
    };
    host.canEdit = [model] { return !model.isNull() && model->canEditDraft(); };
    host.currency = [model] { return model.isNull() ? std::string() : model->currencyCode(); };
    return host;
}

}  // namespace tarnel
