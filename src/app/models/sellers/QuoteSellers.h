#pragma once

// moc cannot read the concepts the core's headers reach; the signals need none of their types.
#ifndef Q_MOC_RUN
#include "app/models/ModelTask.h"
#include "app/models/sellers/SellersSession.h"
#include "core/checkout/QuoteCheckouts.h"
#include "core/common/Decimal.h"
#include "core/demo/DemoClaimedPayments.h"
#include "core/documents/DocumentRecord.h"
#include "core/packages/QuotePackage.h"
#include "core/refunds/QuoteSale.h"
#include "core/square/ClaimsFileWriter.h"
#include "core/square/QuoteClaimsFile.h"

#include <QCoroTask>
#endif

#include <QFuture>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnel {

// The one owner of what the one-sale rule knows of each quote's sellers, beside the sales desk.
// It reads the records that outlive the session: the quote's checkouts (the checkout model's), the
// exchanges taking it (the refund model's, read for every invoice at start), its payment links as
// the Planwright lists them (the session's), and the Square sales claimed for it
// ("quote-claims-v1.json", written as each claim is answered). The models tell it what they start
// and what becomes of it: a package's link asked for, a claim sent, answered or dropped. Every
// start builds its `QuoteSale` here and asks the rule; a start that waits on a read asks for it.
// The claims are read off the GUI thread at start; until then, and while a copy of the file that
// couldn't be read is set aside beside it, the quotes it may name are not sold. It reads the
// session and the models through what it is handed, and includes none of them.
class QuoteSellers : public QObject {
    Q_OBJECT

public:
    // What the sale's models record of each quote, handed in once they are made; each left empty
    // records nothing.
    struct Records {
        // The quote's checkouts (the checkout model's), and their read for a start that waits on it.
        std::function<QuoteCheckouts(const std::string& quoteID)> checkouts;
        std::function<void(const std::string& quoteID)> followCheckouts;
        // The exchanges taking the quote (the refund model's), the read of every invoice's, and that
        // read asked again once it failed past its retries.
        std::function<std::vector<QuoteSale::Exchange>(const std::string& quoteID)> exchanges;
        std::function<QuoteSale::Read()> exchangesRead;
        std::function<void()> readExchangesAgain;
        // What the refund starts kept on this computer say of the quote (the refund model's): the
        // sentence of one that holds it, and whether they have been read.
        std::function<std::optional<std::string>(const std::string& quoteID, const std::string& number)> startsHold;
        std::function<bool()> startsRead;
        // The claims for the quote sent and not answered yet (the Square sales model's).
        std::function<int(const std::string& quoteID)> claimsSent;
    };

    QuoteSellers(SellersSession session, const std::filesystem::path& storageFolder, QObject* parent = nullptr);
    // For a session made after the store, as the session asks it: it reads the demo's until `follow`.
    explicit QuoteSellers(const std::filesystem::path& storageFolder, QObject* parent = nullptr);
    ~QuoteSellers() override;

    // The session the links and the organization are read from, and its changes followed from now on.
    void follow(SellersSession session);
    // The models whose records the sale is read from; a change of theirs is told through `changed`.
    void watch(Records records);

    // Quote `quoteID`'s sale as recorded now.
    QuoteSale sale(const std::string& quoteID, const std::string& number, QuoteStage stage,
                   std::optional<Decimal> total, std::string currency = {}) const;
    QuoteSale sale(const DocumentRecord& quote) const;
    // Why `seller` can't start to sell the quote now, as the rule says, at a press of its start: asks
    // for the reads it waits on, the exchanges' again once their retries ended. What only shows a
    // refusal asks `sale(...).refusal`, which reads nothing: a view reads it at every redraw.
    std::optional<std::string> refusal(const DocumentRecord& quote, QuoteSale::Seller seller,
                                       std::string_view except = {});
    std::optional<std::string> refusal(const std::string& quoteID, const std::string& number, QuoteStage stage,
                                       std::optional<Decimal> total, QuoteSale::Seller seller,
                                       std::string_view except = {});
    // The quote is shown: its links are read unless read already, and the exchanges once their read
    // failed past its retries.
    void read(const std::string& quoteID);
    // A press that needs the quote's links (a package's Refresh): they are read unless read already
    // or being read, after a failed read too.
    void readLinks(const std::string& quoteID);
    // A sheet that starts `seller` opened for the quote: the reads its refusal waits on are asked,
    // as a press asks them.
    void ask(const std::string& quoteID, const std::string& number, QuoteStage stage, std::optional<Decimal> total,
             QuoteSale::Seller seller);

    // A package's combined link asked for from here (`id`), selling `quoteIDs` until its answer.
    void packageAsked(const std::string& id, std::vector<std::string> quoteIDs);
    void packageAnswered(const std::string& id);
    bool packageSells(const std::string& quoteID) const;

    // A Square sale claimed for quote `quoteID` and answered: it counts as paid from now on, after a
    // restart too, on disk before this returns once the kept claims are read, else as their read
    // ends (`claimsReadEnded`), which a model awaits before it acts on the answer. So does one
    // claimed for a demo invoice (`invoice`). `at` is the Planwright's time of the claim
    // (milliseconds since 1970), where its answer said.
    void claimAnswered(const std::string& paymentID, const std::string& quoteID, std::int64_t amount,
                       const std::string& currency, bool invoice = false, std::int64_t at = 0);
    // What a package's read taught of the kept claims (their retainers, the customer's own deposits,
    // and the claims the Planwright counts, by payment id), kept with them.
    void claimsLearned(const std::vector<QuotePackageContext::Learned>& learned,
                       const std::vector<std::string>& counted);
    // The Planwright says these sales are claimed for nothing now (a claim undone, a sale listed as
    // waiting for a claim): what this computer kept of their claims goes, as the Planwright's word wins.
    void claimsGone(const std::vector<std::string>& paymentIDs);
    // The claims kept for quote `quoteID` under this sign-in or the demo, in the order answered.
    std::vector<QuoteClaimsFile::Claim> keptClaims(const std::string& quoteID) const;
    // The sales claimed for each demo invoice, by invoice id, in the order they were claimed: the demo
    // records them as the invoice's payments.
    std::map<std::string, std::vector<DemoClaimedPayments::Claim>> invoiceClaims() const;
    // Sale `paymentID` was claimed for a quote, as answered here.
    bool claims(const std::string& paymentID) const;
    // The claims on hold (sent, their outcome unknown) changed.
    void claimsMoved() { Q_EMIT changed(); }
    // The claims kept on this computer have been read (or found unreadable).
    bool claimsRead() const { return stored_.has_value(); }
    // Finishes once they have been read on the thread pool and what was answered meanwhile is on
    // disk; at once when it is.
    QFuture<void> claimsReadEnded() const;
    // The most quotes of kept claims a start asks the Planwright about, oldest claims first: a
    // bounded burst of reads, more than a day's claims.
    static constexpr std::size_t keptQuotesAsked = 40;
    // How long a claim the Planwright counts stays kept after its day: what it became tells its
    // retainer from the customer's own deposits while its quote may still go into a package; past
    // that it leaves, so the file holds little more than a year of claims.
    static constexpr int countedClaimsKeptDays = 400;

    // The sentence of what this computer keeps of the claims and couldn't read, holding quote
    // `quoteID` (`currency` its own, where known); none when nothing does.
    std::optional<std::string> claimsHold(const std::string& quoteID, const std::string& number,
                                          const std::string& currency = {}) const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> readClaims(std::stop_token stop);
    // What the read of the kept claims found (`found`, or a failure when none) becomes what is read.
    void adoptClaims(std::optional<QuoteClaimsFile::Found> found);
    // What is read, onto the file before this returns: a claim answered or gone.
    void keepClaims();
    // The same, written off the GUI thread: what was learned of the claims, which the back office
    // can tell again.
    void keepClaimsLater();
    // Leaves out what is kept of the claims of sales `paymentIDs` under `scope`; how many left.
    std::size_t forget(const std::string& scope, const std::vector<std::string>& paymentIDs);
    // Marks counted in the file the claims of each quote whose links say the Planwright counts them,
    // and lets go of counted claims past `countedClaimsKeptDays`.
    void settleByLinks();
    // Reads the links of the quotes of the oldest claims kept under the organization, once a start.
    void askAboutKeptClaims();
    // Claim `claim` answered under `scope`, into what is read.
    void keep(const std::string& scope, QuoteClaimsFile::Claim claim);
    // The claims' part of the file this sign-in or the demo reads: "demo" or the organization.
    std::string scope() const;
    void addClaims(QuoteSale& sale, const std::string& quoteID) const;
    // Where each quote's claims are in the list of `scope`, in the order answered: the sale of
    // every quote a view shows is read at each change, over as many claims as the file holds.
    struct ClaimsByQuote {
        std::string scope;
        std::unordered_map<std::string, std::vector<std::size_t>> places;
    };
    // Made again after the claims were added to or left, or another scope is read.
    const ClaimsByQuote& claimsByQuote() const;
    // The claims kept for quote `quoteID` under this sign-in or the demo; with `invoices`, those kept
    // for an invoice of that id too.
    std::vector<const QuoteClaimsFile::Claim*> claimsOf(const std::string& quoteID, bool invoices = false) const;
    // The rule's answer for `now`, asking for the reads it waits on.
    std::optional<std::string> refused(const QuoteSale& now, const std::string& quoteID, QuoteSale::Seller seller,
                                       std::string_view except);
    // Asks the reads `seller`'s start waits on for `now`; gives `now` as it stands with them asked.
    QuoteSale asked(QuoteSale now, const std::string& quoteID, QuoteSale::Seller seller);
    void addLinks(QuoteSale& sale, const std::string& quoteID) const;

    SellersSession session_;
    std::filesystem::path file_;
    ClaimsFileWriter writer_{file_};
    Records records_;
    std::map<std::string, std::vector<std::string>> packages_;
    // Read once, off the GUI thread; none until then.
    std::optional<QuoteClaimsFile::Contents> stored_;
    // The file couldn't be read nor set aside: it is never written over.
    bool unreadable_ = false;
    // The copies of the file set aside beside it, which may hold claims.
    std::vector<std::string> aside_;
    std::optional<ModelTask> reading_;
    mutable std::optional<ClaimsByQuote> byQuote_;
    // What was learned of the claims waits this long to be copied out to the writer.
    static constexpr std::chrono::milliseconds learnedWriteDelay{250};
    bool learnedWaiting_ = false;
    // The claims answered and gone while the start's read runs, applied in order once it ends.
    std::vector<std::function<void()>> pending_;
    // The organizations whose oldest kept claims this run has asked about.
    std::set<std::string> askedAbout_;
};

}  // namespace tarnel
