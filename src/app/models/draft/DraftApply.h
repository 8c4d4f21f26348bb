#pragma once

#include "app/models/draft/AppliedDraft.h"
#include "core/catalog/InventoryItem.h"
#include "core/common/Clock.h"
#include "core/drafting/DraftLinesApplied.h"
#include "core/drafting/Proposal.h"
#include "core/drafting/ToolArgs.h"

#include <QPointer>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class QuoteModel;

// Carries a checked proposal into the quote model and takes it back out: every edit waits for an
// editable quote (Zoho's work on the quote refuses edits meanwhile) and goes through the quote
// model's own operations. A value made for one apply or undo; its waits run on the quote model's
// clock and the event loop. GUI thread only.
class DraftApply {
public:
    using Editable = std::function<bool(const QuoteModel&)>;
    // The catalog as drafting sees it, asked anew at each use.
    using Catalog = std::function<SharedInventoryItems()>;
    // Whether the caller still wants the work; asked after every wait.
    using Valid = std::function<bool()>;
    struct Pricing {
        std::vector<std::string> said;
        std::vector<std::string> problems;
    };
    struct Undone {
        bool finished = false;
        // What is still to undo; none when nothing is.
        std::shared_ptr<AppliedDraft> rest;
    };

    static constexpr double defaultZohoWait = 20;

    // `editable` defaults to the quote model's `canEditDraft`.
    explicit DraftApply(QuoteModel& quote, double zohoWait = defaultZohoWait, Editable editable = {});

    QuoteModel* quote() const { return quote_.data(); }
    double zohoWait() const { return zohoWait_; }

    // ---- Waiting and the review checks (DraftApply.cpp).
    // True at once on an editable quote; else passes of waiting for the quote model to go idle (at
    // most 1 s each) and 0.1 s pauses until it is editable or `zohoWait` has passed.
    [[nodiscard]] QCoro::Task<bool> quoteEditable() const;
    // Returns when `work` ends or `limit` seconds have passed on `clock`; `work` is never stopped.
    [[nodiscard]] static QCoro::Task<> settle(Clock& clock, double limit, std::function<QCoro::Task<>()> work);
    // Puts a `booksTaxChoice` text back on the quote; any other text does nothing.
    static void chooseBooksTax(QuoteModel& quote, const std::string& choice);
    // "exempt:" + the exemption's id, else "tax:" + the Books tax's id, else "none"; a picture-only
    // tax does not count.
    static std::string booksTaxChoice(const QuoteModel& quote);
    // A charge as plain decimal text; empty for zero.
    static std::string plainCharge(const Decimal& charge);
    // The catalog's current record of the change's item while it matches what the review showed.
    std::optional<InventoryItem> itemAsReviewed(const LineChange& change,
                                                const std::vector<InventoryItem>& catalog) const;
    // Whether the line's price-list state is as the review showed it.
    bool lineListedAsReviewed(const LineChange& change, const QuoteDraftLine& line) const;
    // SKUs of included changes that no longer match the review, in the proposal's order.
    std::vector<std::string> catalogChanges(const Proposal& proposal, const std::vector<InventoryItem>& catalog) const;

    // ---- The lines (DraftApplyLines.cpp). Writes an undo line into `undo` before each edit. When
    // `valid` turns false part way, the edits already made stay and the quote model's notice names
    // them, unless the quote model itself was reset meanwhile.
    [[nodiscard]] QCoro::Task<DraftLinesApplied> applyLines(Proposal proposal, Catalog catalog,
                                                            std::shared_ptr<AppliedDraft> undo, Valid valid) const;

    // ---- Details and pricing (DraftApplyDetails.cpp); no waits: the caller waits first.
    std::vector<std::string> applyDetails(const ToolArgs& details) const;
    Pricing applyPricing(const ToolArgs& pricing) const;

    // ---- Undo (DraftApplyUndo.cpp): the lines from the last to the first, then the discount,
    // shipping, tax, picture details and the filled-in quote number. Never changes `record`.
    [[nodiscard]] QCoro::Task<Undone> undo(std::shared_ptr<AppliedDraft> record, Valid valid) const;

private:
    enum class Gate { open, busy, unwanted };
    // Waits for an editable quote, then asks `valid`: the step before every edit.
    [[nodiscard]] QCoro::Task<Gate> gate(const Valid& valid) const;
    // The gate of the line stage: false, with `stopped` set (and `unwanted` when `valid` said no),
    // when applying must stop.
    [[nodiscard]] QCoro::Task<bool> passLineGate(const Valid& valid, bool& stopped, bool& unwanted) const;
    // Waits for the quote model to go idle, at most `limit` seconds.
    [[nodiscard]] QCoro::Task<> settleQuote(double limit) const;
    bool editableNow() const;
    Clock& clock() const;
    // The first line of the quote with that id.
    static const QuoteDraftLine* firstLine(const QuoteModel& quote, const std::string& lineID);

    QPointer<QuoteModel> quote_;
    Clock* clock_;
    double zohoWait_;
    Editable editable_;
};

}  // namespace tarnel
