#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/packages/QuotePackageDeposit.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

struct DocumentRecord;
struct PlanwrightPaymentLink;

// One quote of a package as the Planwright sees it: its total, what was asked already, what is left.
struct QuotePackageQuote {
    std::string estimateID;
    std::string number;
    Decimal total;
    Decimal asked;
    Decimal left;

    friend bool operator==(const QuotePackageQuote&, const QuotePackageQuote&) = default;

    // Without `left`, what is left is the total less what was asked, never below 0.
    static QuotePackageQuote make(std::string estimateID, std::string number, Decimal total, Decimal asked = 0,
                                  std::optional<Decimal> left = std::nullopt);
    // The number, or "ID " and the estimate id when it has none.
    std::string displayNumber() const;
    // Asks no more than `owed`, what the quote may still collect; the rest counts as billed
    // earlier, so the summary's columns still add up.
    void leaveOnly(const Decimal& owed);
};

// An asked quote the server will not put in a package, and why.
struct QuotePackageBlock {
    std::string estimateID;
    std::string number;
    std::string message;

    friend bool operator==(const QuotePackageBlock&, const QuotePackageBlock&) = default;
};

// What the Planwright says about a proposed package.
struct QuotePackageContext {
    bool configured = false;
    std::string currency;  // upper case
    std::vector<QuotePackageQuote> quotes;
    std::vector<QuotePackageDeposit> deposits;  // deposits first, then credits
    std::shared_ptr<const PlanwrightPaymentLink> link;  // a combined link for exactly these quotes
    std::vector<QuotePackageBlock> blocks;
    std::optional<std::string> creditsProblem;

    // A Square Register sale claimed for one of the quotes, with what is known of what it became.
    struct Claim {
        std::string paymentID;
        Decimal amount;
        // The quote's number as shown, and its id.
        std::string quote;
        std::string estimateID;
        // The Planwright counts the claim in what it has asked of the quote, as this answer says;
        // none where that can't be told yet (the quote's links unread).
        std::optional<bool> recorded;
        // The retainer it was recorded as, where learned, and the deposits learned not to be it.
        std::string retainerID;
        std::vector<std::string> notRetainers;
        // The Planwright's day of the claim ("YYYY-MM-DD", UTC), where its answer said.
        std::string claimedOn;
    };
    // What a read taught about a claim, to be kept with it: its retainer, or the deposits that are
    // the customer's own (the whole list).
    struct Learned {
        std::string paymentID;
        std::string retainerID;
        std::vector<std::string> notRetainers;

        friend bool operator==(const Learned&, const Learned&) = default;
    };
    // The Planwright records a claimed Square Register sale as a paid retainer of the sale's amount,
    // counted in what it has asked of the quote: that deposit paid the quote already, so it is shown
    // taken (`claimedFor`) and never deducted. A deposit is known as a claim's by what it is, never by
    // its amount alone: the retainer learned before; while the Planwright doesn't count the claim,
    // none is its, and those listed are the customer's own (learned); once it counts it, the one
    // deposit of its amount not known as the customer's own (nor dated before the day before the
    // Planwright's day of the claim) is its retainer (learned). Where several could be, or the
    // quote's links are unread, nothing tells them apart: the quote is held (`blocks`) with a
    // sentence until the records tell, and the deposits that could be its are never deducted
    // meanwhile (`mayBeClaimedFor`), from any quote.
    std::vector<Learned> markClaimRetainers(const std::vector<Claim>& claims);
};

// One amount of one deposit or credit taken off one quote.
struct QuotePackageDeduction {
    std::string retainerID;  // the deposit key
    std::string estimateID;
    Decimal amount;

    friend bool operator==(const QuotePackageDeduction&, const QuotePackageDeduction&) = default;
    bool isCredit() const { return retainerID.find(':') != std::string::npos; }
};

// The package as it will be charged: the quotes in package order, what the one payment asks of
// each, and the deposits and credits deducted from each. Exact decimals; nothing here rounds.
struct QuotePackagePlan {
    std::vector<QuotePackageQuote> quotes;
    std::string currency;
    std::map<std::string, Decimal> charges;  // by estimate id; none counts 0
    std::vector<QuotePackageDeduction> deductions;

    friend bool operator==(const QuotePackagePlan&, const QuotePackagePlan&) = default;

    // Every quote charged what is left on it, then each ticked deposit with something available
    // placed whole on the first quote it fits, else on the first quote still charged.
    static QuotePackagePlan initial(const QuotePackageContext& context, const std::set<std::string>& ticked);
    // The plan a combined link charges, read back from the link so its creation can be sent
    // again: its parts in order, the first charge of a quote named twice, and every deposit and
    // credit by its key. Empty for a link that is not combined.
    static QuotePackagePlan of(const PlanwrightPaymentLink& link);

    // Puts the deposit on the quote for as much of `available` as the quote has room for; a moved
    // deposit lowers its new quote's charge by what it brings, a fresh one only as far as room needs.
    void assign(const std::string& key, const std::string& estimateID, const Decimal& available);
    // Takes the deposit's deduction off and gives its amount back to its quote's charge.
    void remove(const std::string& key);

    Decimal charge(const std::string& estimateID) const;
    Decimal deducted(const std::string& estimateID) const;
    Decimal dueNow() const;
    Decimal total() const;
    Decimal earlier() const;
    Decimal depositsDeducted() const;
    Decimal creditsDeducted() const;
    Decimal onlyDepositsDeducted() const { return depositsDeducted() - creditsDeducted(); }

    // Every sentence that stands in the way of a link, in order; empty when the plan can be sent.
    std::vector<std::string> problems(const std::vector<QuotePackageDeposit>& deposits) const;

    // The body of the combined-link request.
    Json body(std::string_view organizationID, std::string_view customerID) const;
    // True when the link is combined over the plan's quotes in plan order, charging each exactly
    // what the plan charges, with the same deductions to the cent.
    bool matches(const PlanwrightPaymentLink& link) const;
};

// One row of the package summary.
struct QuotePackageRow {
    std::string number;
    Decimal total;
    Decimal earlier;
    std::vector<std::pair<std::string, Decimal>> deposits;  // the deduction's line and its amount
    Decimal dueNow;
    std::optional<int> page;

    friend bool operator==(const QuotePackageRow&, const QuotePackageRow&) = default;
};

// The rules of packages: which quotes may join one, and the summary pages of its PDF.
namespace QuotePackage {

inline constexpr std::size_t maxQuotes = 20;
// Lower-case Books quote statuses that keep a quote out of a package.
extern const std::set<std::string> closedStatuses;
inline constexpr double summaryBottom = 56;

// The anchor first, then the open quotes of the same Books customer and currency, newest first
// (equal dates by number, higher first); empty for an anchor that is not a quote of a customer.
std::vector<DocumentRecord> candidates(const DocumentRecord& anchor, const std::vector<DocumentRecord>& records);

using StartPages = std::map<std::string, int>;

std::vector<QuotePackageRow> rows(const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                                  const StartPages& startPages);
// Where each quote's own PDF starts after `summaryPages`: a quote of 0 pages still takes one.
StartPages startPages(int summaryPages, const std::vector<std::pair<std::string, int>>& quotePages);
// How many pages the summary takes; the real summary with its start pages takes as many.
int summaryPageCount(const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                     const std::optional<std::string>& link);
std::string summaryPDF(std::string_view company, std::string_view customer, std::string_view date,
                       const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                       const StartPages& startPages, const std::optional<std::string>& link);
// "Quote package <customer> <date>.pdf" with the characters file systems refuse made "-".
std::string fileName(std::string_view customer, std::string_view date);

}  // namespace QuotePackage

}  // namespace tarnel
