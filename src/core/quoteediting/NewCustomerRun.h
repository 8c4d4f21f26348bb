#pragma once

#include "core/common/Clock.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/CreatedEstimate.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class ZohoClient;
struct QuoteTaxBookkeeping;
struct QuoteTaxLists;

// The names of the new-customer workflow's Zoho writes, as the pending step records them.
namespace newcustomerstep {
inline constexpr std::string_view creatingLead = "Creating CRM lead";
inline constexpr std::string_view convertingLead = "Converting lead to account, contact, and deal";
inline constexpr std::string_view linkingAccount = "Linking CRM account to Books";
inline constexpr std::string_view creatingBooksQuote = "Creating Books quote";
}  // namespace newcustomerstep

// The deal amount as typed, rewritten with two decimals (halves to even) when it reads as a
// non-negative plain number; nothing otherwise.
std::optional<std::string> tidiedDealAmount(const NewCustomerQuoteForm& form);

// The run that creates a new customer's quote in Zoho: CRM lead, conversion into account, contact
// and deal, Books import of the account, the Books customer, the Books quote and its deal link.
// It starts at the first step whose result is not recorded and never repeats a write on its own:
// before each write the step is marked pending and the checkpoint written, after the answer the
// result is recorded and the checkpoint written again. A write whose failure does not prove that
// Zoho did nothing stays pending.
class NewCustomerRun {
public:
    // What the run takes when it starts and keeps to its end.
    struct Context {
        std::string organizationID;  // the Books organization of every Books request
        // The Books import is pending after a conversion: look the customer up instead of importing again.
        bool recovery = false;
        std::string currencyCode;           // the quote's currency
        std::string inventoryCurrencyCode;  // the catalog organization's currency
        std::vector<BooksTax> taxes;
        std::vector<BooksTaxExemption> exemptions;
        std::vector<BooksLocation> locations;
        std::optional<std::string> defaultTaxID;
        std::optional<std::string> defaultLocationID;
        std::vector<BooksQuoteItem> booksItems;
        std::string timeZone;  // of the deal's closing date; empty for the computer's own
    };

    enum class End { completed, failed, stopped };
    struct Outcome {
        End end = End::stopped;
        NewCustomerQuoteSnapshot state;
        // The sentence for the composer; empty when the run was stopped.
        std::string notice;
        // The Books quote once its deal link is verified (also when the last checkpoint write failed).
        std::optional<CreatedEstimate> created;
        // The number of a Books quote created by this run.
        std::optional<std::string> createdNumber;
    };

    // Writes the checkpoint of the state (throwing the store's error) and shows it; called with
    // every change of the progress.
    using Record = std::function<void(const NewCustomerQuoteSnapshot&)>;
    // The status line of the step under way; nothing once the run ends without success.
    using Status = std::function<void(const std::optional<std::string>&)>;

    static constexpr std::string_view pendingPrefix = "No automatic retry was made. Check Zoho before retrying. ";
    static constexpr std::string_view savedPrefix = "Completed steps are saved; continue after resolving this issue. ";

    NewCustomerRun(ZohoClient& client, Context context, Record record, Status status, Clock& clock = Clock::system());

    // Runs from `state`. A stop ends the run at the next answer without recording, writing or
    // reporting anything more.
    Outcome run(NewCustomerQuoteSnapshot state, std::stop_token stop);

private:
    struct Stopped {};

    void startStep(std::string_view name);
    void recordAnswer();
    void showStatus(const std::optional<std::string>& text) const;
    void checkStop(const std::stop_token& stop) const;
    // The tax choice as the run carries it to Books, and the Books choices it is taken from.
    QuoteTaxBookkeeping taxBookkeeping() const;
    QuoteTaxLists taxLists() const;
    void findImportedCustomer(std::stop_token stop);
    void createLeadAndDeal(std::stop_token stop);
    void importAccount(std::stop_token stop);
    void verifyCustomer(std::stop_token stop);
    void checkCustomer() const;
    void createBooksQuote(Outcome& outcome, std::stop_token stop);
    void verifyLink(Outcome& outcome, std::stop_token stop);
    Outcome failed(Outcome outcome, const std::exception& error, bool pendingStays);

    ZohoClient& client_;
    Context context_;
    Record record_;
    Status status_;
    Clock& clock_;
    NewCustomerQuoteSnapshot state_;
};

}  // namespace tarnel
