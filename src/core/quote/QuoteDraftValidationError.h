#pragma once

#include <exception>
#include <string>

namespace tarnel {

// One problem that keeps a quote from being created in Zoho Books; `what()` is its sentence.
class QuoteDraftValidationError : public std::exception {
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
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const QuoteDraftValidationError& a, const QuoteDraftValidationError& b)
    {
        return a.case_ == b.case_ && a.label_ == b.label_;
    }

private:
    Case case_;
    std::string label_;
    std::string description_;
};

}  // namespace tarnel
