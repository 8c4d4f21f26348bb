// The quote as one of the application model's registered models.

#include "app/models/quote/QuoteModel.h"

namespace tarnel {

void QuoteModel::configure(const ModelContext& context)
{
    configure(context.zoho, context.inventory, context.books, context.region, context.defaultLocationID,
              context.defaultTaxID);
}

void QuoteModel::useDemo(const ModelContext& context)
{
    if (context.demoCatalog) {
        useDemo(*context.demoCatalog);
    } else {
        useDemo();
    }
}

}  // namespace tarnel
