#pragma once

#include "core/quote/BooksQuoteRecords.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"

#include <optional>
#include <string>

namespace tarnel {

// Texts of the composer's customer section and of the new customer's form.
namespace customertext {

// The section's texts that name no customer.
inline constexpr const char* matching = "Matching the selected customer in Zoho Books…";
inline constexpr const char* currencyWarning =
    "The Inventory catalog, Books organization, and selected customer must use the same currency. Creation is "
    "blocked so catalog prices are not silently relabeled.";

// The way to a customer, with this platform's key for adding the selected one to the quote.
std::string noCustomer();
// The button that starts a quote for a new customer, with its key.
std::string newCustomerButton();
// The company under the customer's name, unless it is empty or repeats the name.
std::optional<std::string> companyLine(const BooksQuoteCustomer& customer);
// "Matched to this Books organization" or, for an imported name, the way to match it; then the
// customer's currency.
std::string matchLine(const BooksQuoteCustomer& customer);
// "Closing date: 2026-03-03 · today, for a walk-in" or "… · one week from creation".
std::string closingDateLine(const std::string& date, bool walkIn);
// The records the new customer's run has made in Zoho, each a line to select and copy.
std::optional<std::string> leadLine(const NewCustomerQuoteProgress& progress);
std::optional<std::string> conversionLine(const NewCustomerQuoteProgress& progress);
std::optional<std::string> estimateLine(const NewCustomerQuoteProgress& progress);
// A pipeline typed or saved before the pipelines were known, to be matched to one of them.
std::optional<std::string> previousPipelineNote(const NewCustomerQuoteForm& form);
// The button that asks for the check before an unconfirmed step is retried.
std::string retryTitle(bool canRecoverBooksImport);

}  // namespace customertext

}  // namespace tarnel
