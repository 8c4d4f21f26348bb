// The application model's quote package actions: which selected quote can begin a package.
#include "app/models/app/AppModel.h"
#include "app/models/packages/QuotePackageModel.h"
#include "app/models/session/PackageAccess.h"

namespace tarnel {

std::optional<DocumentRecord> AppModel::combinableQuote() const
{
    if (searchMode_ != SearchMode::quotes) return std::nullopt;
    const auto& selected = documents_.at(DocumentKind::quotes)->selected();
    if (!selected || selected->kind != DocumentKind::quotes || !selected->customerID) return std::nullopt;
    if (packageMessage(*payments_)) return std::nullopt;
    return selected;
}

void AppModel::beginQuotePackage()
{
    if (const auto quote = combinableQuote())
        packages_->beginPackage(*quote, documents_.at(DocumentKind::quotes)->allRecords());
}

}  // namespace tarnel
