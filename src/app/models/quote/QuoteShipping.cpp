/*
 * Keeps the shipping text, the charge on the draft and the by-the-mile estimate in step. Typed
 * text goes through setText(), which reads it and sets the charge; calculate() checks that an
 * estimate is possible and starts runEstimate(), which sends its result through the same
 * setText(). A new text or destination cancels an estimate under way. estimatedCharge_ remembers
 * what the calculator put on, and saveTo() and restore() carry the state through undo.
 */
#include "app/models/quote/QuoteShipping.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/NextSignal.h"
#include "app/models/StaleGuard.h"

#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/quoteediting/PriceListPricing.h"

#include <chrono>

namespace tarnel {
namespace {

// How long an estimate that arrived waits for Zoho work on the quote to end before it is dropped.
constexpr std::chrono::seconds shippingWaitLimit(60);

}  // namespace

QuoteShipping::QuoteShipping(Quote quote, Clock& clock, QObject* parent)
    : QObject(parent), quote_(std::move(quote)), clock_(&clock)
{
}

QuoteShipping::~QuoteShipping() { cancelTask(task_); }

void QuoteShipping::setText(std::string text)
{
    if (!quote_.canEditDraft()) return;
    if (text != text_) quote_.recordEdit();
    cancelTask(task_);
    isEstimating_ = false;
    // A typed charge is never taken for a calculated one.
    estimate_.reset();
    estimatedCharge_.reset();
    text_ = std::move(text);
    // The same reading as a discount amount: plain decimal text, not below zero, empty for none.
    const auto amount = readDiscountText(text_, false);
    // The rejected text stays in the field and the draft keeps its charge: typing "-3" over a
    // charge of 12 shows the error and leaves 12.
    if (!amount) {
        setError("Enter a non-negative shipping amount.");
        return;
    }
    error_.reset();
    if (*amount != quote_.charge()) quote_.setCharge(*amount);
    quote_.changed();
}

void QuoteShipping::finishEditing()
{
    // Wrong text is left for the user to correct, and a blank field stays blank instead of turning
    // into a formatted amount.
    if (!quote_.canEditDraft() || error_ || text::trimmed(text_).empty()) return;
    text_ = Format::amountText(quote_.charge());
    quote_.changed();
}

void QuoteShipping::setError(std::optional<std::string> error)
{
    error_ = std::move(error);
    quote_.changed();
}

void QuoteShipping::setIsEstimating(bool value)
{
    if (isEstimating_ == value) return;
    isEstimating_ = value;
    quote_.changed();
}

void QuoteShipping::showCharge(const Decimal& charge)
{
    // Calls neither recordEdit nor changed, so announcing the new text is up to the caller.
    text_ = Format::amountText(charge);
    error_.reset();
}

void QuoteShipping::clearText()
{
    text_.clear();
    error_.reset();
}

void QuoteShipping::prepareCalculator()
{
    if (text::trimmed(destination_).empty()) setDestination(customerAddress_);
}

void QuoteShipping::setDestination(std::string address)
{
    if (destination_ == address) return;
    destination_ = std::move(address);
    quote_.recordEdit();
    // An estimate is for the address it was asked for; the charge it put on stays.
    if (estimate_ || isEstimating_) {
        // estimatedCharge_ is left alone, so isEstimatedCharge() still recognises the charge.
        cancelTask(task_);
        isEstimating_ = false;
        estimate_.reset();
    }
    quote_.changed();
}

void QuoteShipping::customerMoved(std::string address)
{
    const std::string previous = std::exchange(customerAddress_, address);
    // With A as both old address and destination, a move to B makes the destination B; a typed C
    // stays. An empty old address counts as no match, so a blank destination is not filled here.
    if (!previous.empty() && destination_ == previous) setDestination(std::move(address));
}

void QuoteShipping::stopEstimate()
{
    cancelTask(task_);
    isEstimating_ = false;
    estimateError_.reset();
}

void QuoteShipping::resetCalculator()
{
    cancelTask(task_);
    isEstimating_ = false;
    // Cleared before setDestination(""), which then finds no estimate to stop; that call announces
    // a change when the destination was not already empty.
    estimate_.reset();
    estimateError_.reset();
    estimatedCharge_.reset();
    setDestination("");
    customerAddress_.clear();
}

void QuoteShipping::saveTo(QuoteUndoState& state) const
{
    state.shippingText = text_;
    state.shippingError = error_;
    state.shippingDestination = destination_;
    state.shippingEstimate = estimate_;
    state.estimatedShipping = estimatedCharge_;
    state.sourceCustomerAddress = customerAddress_;
}

void QuoteShipping::restore(const QuoteUndoState& state)
{
    customerAddress_ = state.sourceCustomerAddress;
    text_ = state.shippingText;
    error_ = state.shippingError;
    // Goes before the two estimate fields: a changed destination makes setDestination() drop
    // estimate_, which would lose the restored one.
    setDestination(state.shippingDestination);
    estimate_ = state.shippingEstimate;
    estimatedCharge_ = state.estimatedShipping;
}

void QuoteShipping::calculate()
{
    if (!quote_.canEditDraft() || isEstimating_) return;
    auto refuse = [this](std::string text) {
        estimateError_ = std::move(text);
        quote_.changed();
    };
    if (!quote_.estimator())
        return refuse(quote_.isDemo()
                          ? "Shipping by the mile isn't available in the demo."
                          : "Sign in to Brimmoral (Settings → Brimmoral account) to work out shipping by the mile.");
    const std::string currency = quote_.currencyCode();
    if (text::uppercased(currency) != "USD")
        return refuse("Shipping by the mile is in US dollars, and this quote is in " + currency +
                      ". Enter the shipping charge by hand.");
    const auto address = ShippingEstimate::address(destination_);
    if (!address)
        return refuse("Enter a delivery address of 3 to " + std::to_string(ShippingEstimate::maxAddressLength) +
                      " characters.");
    isEstimating_ = true;
    estimateError_.reset();
    estimate_.reset();
    quote_.changed();
    cancelTask(task_);
    // The address is passed by value, since this local ends before the coroutine does.
    task_ = ModelTask::start([&](std::stop_token stop) { return runEstimate(*address, std::move(stop)); });
}

QCoro::Task<> QuoteShipping::runEstimate(std::string address, std::stop_token stop)
{
    const StaleGuard<QuoteShipping> guard(this, stop);
    auto call = outcomeOf(quote_.estimator()(address));
    auto got = co_await call;
    if (guard.stale()) co_return;
    if (auto failure = blocking::failure(got)) {
        // A cancelled estimate shows no error; setText(), setDestination() and stopEstimate() set
        // isEstimating_ to false themselves when they cancel.
        if (kindOf(failure) == ErrorKind::cancelled) co_return;
        isEstimating_ = false;
        task_.reset();
        estimateError_ = Failures::sentence(failure);
        quote_.changed();
        co_return;
    }
    const ShippingEstimate estimate = blocking::value(got);
    // An estimate that arrives while Zoho work holds the quote waits for that work, for a while: the
    // quote announces every change of what holds it.
    const Clock::Instant deadline = clock_->monotonic() + shippingWaitLimit;
    // An answer at second 100 waits until 160 at the latest. If the quote is free at 130 the
    // charge goes on then; if it is still held at 160 the error below is shown. The monotonic
    // clock keeps wall-clock changes out of it.
    while (!quote_.canEditDraft() && clock_->monotonic() < deadline) {
        NextSignal change(this, &QuoteShipping::changed, *clock_, deadline);
        co_await change;
        if (guard.stale()) co_return;
    }
    isEstimating_ = false;
    // Let go before setText(), which calls cancelTask on task_ and must not stop this run.
    task_.reset();
    if (!quote_.canEditDraft()) {
        estimateError_ = "Zoho was still working on the quote, so shipping wasn't put on. Calculate again in a moment.";
        quote_.changed();
        co_return;
    }
    quote_.recordEdit();
    setText(Format::amountText(estimate.amount));
    finishEditing();
    // Set after setText(), which clears both fields. estimatedCharge_ is read back from the draft,
    // so isEstimatedCharge() compares with what the quote holds after the amount's trip through
    // text.
    estimate_ = estimate;
    estimatedCharge_ = quote_.charge();
    quote_.nameEdit("Calculated shipping");
    quote_.changed();
}

}  // namespace tarnel

#include "moc_QuoteShipping.cpp"
