// Waiting for an editable quote, and the checks that a draft still matches what its review showed.
#include "app/models/draft/DraftApply.h"

#include "app/models/KeyWait.h"
#include "app/models/quote/QuoteModel.h"

#include <algorithm>
#include <chrono>

namespace tarnel {
namespace {

// Clamps a negative count to zero, so a deadline isn't already past when it is set; 0.1 gives 100
// ms.
Clock::Instant::duration seconds(double count)
{
    return std::chrono::duration_cast<Clock::Instant::duration>(std::chrono::duration<double>(std::max(0.0, count)));
}

QCoro::Task<> quoteIdle(QPointer<QuoteModel> quote)
{
    if (!quote) co_return;
    auto idle = quote->idle();
    co_await idle;
}

// The work of a settle, run to its end whatever the settle did meanwhile; its end wakes the settle.
QCoro::Task<> runToEnd(std::function<QCoro::Task<>()> work, std::shared_ptr<KeyWait> wait)
{
    // `work` is a by-value parameter, so the function object and its captures live in this
    // coroutine's frame until the task it started has ended.
    auto running = work();
    co_await running;
    KeyWait::wake(wait);
}

}  // namespace

DraftApply::DraftApply(QuoteModel& quote, double zohoWait, Editable editable)
    : quote_(&quote), clock_(&quote.clock()), zohoWait_(zohoWait), editable_(std::move(editable))
{
    if (!editable_) editable_ = [](const QuoteModel& model) { return model.canEditDraft(); };
}

bool DraftApply::editableNow() const { return quote_ && editable_(*quote_); }

Clock& DraftApply::clock() const { return *clock_; }

QCoro::Task<bool> DraftApply::quoteEditable() const
{
    Clock& on = clock();
    const Clock::Instant deadline = on.monotonic() + seconds(zohoWait_);
    const QPointer<QuoteModel> quote = quote_;
    // A wait shows the quote as the edits so far left it.
    if (quote && !editableNow()) quote->sendHeldChange();
    // The pause matters when the quote is idle yet still refuses edits: settleQuote() then returns
    // early, and the loop would spin without it. A pass begun just before a 20 s deadline can end
    // about 1.1 s after it. A deleted quote ends the loop and gives false.
    while (quote && !editableNow() && on.monotonic() < deadline) {
        auto pass = settleQuote(1);
        co_await pass;
        if (!editableNow()) {
            auto pause = pauseUnlessStopped(on, 0.1, {});
            co_await pause;
        }
    }
    co_return editableNow();
}

QCoro::Task<DraftApply::Gate> DraftApply::gate(const Valid& valid) const
{
    auto waiting = quoteEditable();
    const bool editable = co_await waiting;
    if (!editable) co_return Gate::busy;
    // Asked only after the wait, as the caller's wish may have changed meanwhile; an empty `valid`
    // counts as yes. A quote that stays busy gives `busy` without asking.
    co_return valid && !valid() ? Gate::unwanted : Gate::open;
}

QCoro::Task<> DraftApply::settleQuote(double limit) const
{
    // Captures the quote pointer, not `this`: the work can go on after the limit and outlast this
    // object.
    auto settling = settle(clock(), limit, [quote = quote_] { return quoteIdle(quote); });
    co_await settling;
}

QCoro::Task<> DraftApply::settle(Clock& clock, double limit, std::function<QCoro::Task<>()> work)
{
    auto wait = std::make_shared<KeyWait>();
    const Clock::Instant deadline = clock.monotonic() + seconds(limit);
    // Not awaited: the task starts at once and goes on when its handle is dropped. The shared
    // `wait` stays alive for a late wake-up even after this function has returned.
    runToEnd(std::move(work), wait);
    auto waiting = wait->until(clock, deadline, {});
    co_await std::move(waiting);
}

// Reverses booksTaxChoice(): "tax:42" selects the tax with id "42".
void DraftApply::chooseBooksTax(QuoteModel& quote, const std::string& choice)
{
    constexpr std::string_view tax = "tax:";
    constexpr std::string_view exempt = "exempt:";
    if (choice == "none")
        quote.setTaxMode(QuoteTaxMode::none);
    else if (choice.starts_with(tax))
        quote.selectTax(choice.substr(tax.size()));
    else if (choice.starts_with(exempt))
        quote.selectTaxExemption(choice.substr(exempt.size()));
}

std::string DraftApply::booksTaxChoice(const QuoteModel& quote)
{
    if (const auto& exemption = quote.draft().taxExemption()) return "exempt:" + exemption->id;
    if (const auto& tax = quote.draft().tax()) return "tax:" + tax->id;
    return "none";
}

// With duplicate ids the first line wins. The pointer goes into the quote's own lines, so it
// mustn't be kept across an edit or a wait.
const QuoteDraftLine* DraftApply::firstLine(const QuoteModel& quote, const std::string& lineID)
{
    const auto& lines = quote.lines();
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&lineID](const QuoteDraftLine& line) { return line.id() == lineID; });
    return found == lines.end() ? nullptr : &*found;
}

std::string DraftApply::plainCharge(const Decimal& charge) { return charge.isZero() ? "" : charge.toString(); }

std::optional<InventoryItem> DraftApply::itemAsReviewed(const LineChange& change,
                                                        const std::vector<InventoryItem>& catalog) const
{
    if (!change.item || !quote_) return std::nullopt;
    const auto found = std::find_if(catalog.begin(), catalog.end(),
                                    [&change](const InventoryItem& item) { return item.id == change.item->id; });
    if (found == catalog.end()) return std::nullopt;
    if (!found->isActive() || found->sku != change.item->sku || found->name != change.item->name ||
        found->rate != change.item->rate)
        return std::nullopt;
    // A price given in the change rules the price list out, so such a change matches only if it
    // was reviewed as not listed.
    const bool listedNow = !change.price && quote_->pricesFromList(found->sku, found->id);
    if (listedNow != change.listed) return std::nullopt;
    return *found;
}

bool DraftApply::lineListedAsReviewed(const LineChange& change, const QuoteDraftLine& line) const
{
    // An unchanged quantity or a removal counts as not listed: with 5 on the line, `after` 5 or 0
    // gives false even when the list covers the SKU, while `after` 6 asks the list.
    const bool listedNow = !change.price && change.item && change.after > Decimal() && change.after != line.quantity &&
                           quote_ && quote_->pricesFromList(change.item->sku, line.id());
    return listedNow == change.listed;
}

std::vector<std::string> DraftApply::catalogChanges(const Proposal& proposal,
                                                    const std::vector<InventoryItem>& catalog) const
{
    std::vector<std::string> changed;
    if (!quote_) return changed;
    for (const LineChange& change : proposal.changes) {
        if (!change.included) continue;
        if (change.lineID) {
            // A line that is still there is compared by its price-list state alone. If it is gone,
            // the change falls through to the catalog check below, which passes over a removal,
            // with `after` 0.
            if (const QuoteDraftLine* line = firstLine(*quote_, *change.lineID)) {
                if (!lineListedAsReviewed(change, *line)) changed.push_back(change.sku);
                continue;
            }
        }
        if (change.item && change.after > Decimal() && !itemAsReviewed(change, catalog))
            changed.push_back(change.item->sku);
    }
    return changed;
}

}  // namespace tarnel
