#pragma once

#include "core/common/Json.h"
#include "core/quote/QuoteDraft.h"

#include <string>

namespace tarnel {

// A Books estimate read back into an editable quote, only when the quote can represent it exactly.
// Every refusal leaves the quote being edited as it was, and says so.
class BooksEstimateImport {
public:
    // The estimate object of Zoho's answer. Throws TarnelError, the Books record readers' errors,
    // or the first QuoteDraftValidationError of the draft.
    static BooksEstimateImport fromJson(const Json& json);

    const std::string& id() const { return id_; }
    const std::string& currencyCode() const { return currencyCode_; }
    const QuoteDraft& draft() const { return draft_; }

private:
    BooksEstimateImport(std::string id, std::string currencyCode, QuoteDraft draft)
        : id_(std::move(id)), currencyCode_(std::move(currencyCode)), draft_(std::move(draft))
    {
    }

    std::string id_;
    std::string currencyCode_;
    QuoteDraft draft_;
};

}  // namespace tarnel
