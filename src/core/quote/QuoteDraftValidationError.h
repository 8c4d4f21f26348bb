#pragma once

#include "core/common/Error.h"

#include <string>

namespace tarnel {

// One problem that keeps a quote from being created in Zoho Books; `what()` is its sentence.
class QuoteDraftValidationError : public Error {
public:
    enum class Case {
        invalidSourceItemID,
        invalidBooksItemID,
        itemNameRequired,
        invalidQuantity,
        rateRequired,
        invalidRate,
        invalidTaxID,
        invalidTaxExemptionID,
        invalidTaxPercentage,
        invalidLocationID,
        customerRequired,
        invalidCustomerID,
        lineItemsRequired,
        invalidShippingCharge,
        invalidDiscount,
        invalidPriceList,
        invalidTaxAuthorityID,
        invalidCRMDealID,
    };

    // `label` names the line or record of the ten cases that carry one; empty for the others.
    explicit QuoteDraftValidationError(Case errorCase, std::string label = {});

    Case errorCase() const { return case_; }
    const std::string& label() const { return label_; }
    const std::string& errorDescription() const { return sentence(); }

    friend bool operator==(const QuoteDraftValidationError& a, const QuoteDraftValidationError& b)
    {
        return a.case_ == b.case_ && a.label_ == b.label_;
    }

private:
    Case case_;
    std::string label_;
};

}  // namespace tarnel
