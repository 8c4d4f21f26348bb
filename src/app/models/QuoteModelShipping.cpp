// The quote's shipping charge: typed by the staff, or worked out by the mile from a delivery
// address by the Planwright, in US dollars.
#include "app/models/Failures.h"
#include "app/models/NextSignal.h"
#include "app/models/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"
#include "core/quoteediting/PriceListPricing.h"

#include <chrono>

namespace tarnel {
namespace {

// How long an estimate that arrived waits for Zoho work on the quote to end before it is dropped.
constexpr std::chrono::seconds shippingWaitLimit(60);

}  // namespace

void QuoteModel::setShippingText(std::string text)
{
    if (!canEditDraft()) return;
    if (text != shippingText_) recordEdit();
    cancelTask(shippingTask_);
    isEstimatingShipping_ = false;
    // A typed charge is never taken for a calculated one.
    shippingEstimate_.reset();
    estimatedShipping_.reset();
    shippingText_ = std::move(text);
    // The same reading as a discount amount: plain decimal text, not below zero, empty for none.
    const auto amount = readDiscountText(shippingText_, false);
    if (!amount) {
        setShippingError("Enter a non-negative shipping amount.");
        return;
    }
    shippingError_.reset();
    if (*amount != draft_.shippingCharge) {
        QuoteDraft draft = draft_;
        draft.setShippingCharge(*amount);
        setDraft(std::move(draft));
        markEdited();
    }
    Q_EMIT quoteChanged();
}

void QuoteModel::finishEditingShipping()
{
    if (!canEditDraft() || shippingError_ || text::trimmed(shippingText_).empty()) return;
    shippingText_ = Format::amountText(draft_.shippingCharge);
    Q_EMIT quoteChanged();
}

void QuoteModel::prepareShippingCalculator()
{
    if (text::trimmed(shippingDestination_).empty()) setShippingDestination(sourceCustomerAddress_);
}

void QuoteModel::setShippingDestination(std::string address)
{
    if (shippingDestination_ == address) return;
    shippingDestination_ = std::move(address);
    recordEdit();
    // An estimate is for the address it was asked for; the charge it put on stays.
    if (shippingEstimate_ || isEstimatingShipping_) {
        cancelTask(shippingTask_);
        isEstimatingShipping_ = false;
        shippingEstimate_.reset();
    }
    Q_EMIT quoteChanged();
}

void QuoteModel::resetShippingCalculator()
{
    cancelTask(shippingTask_);
    isEstimatingShipping_ = false;
    shippingEstimate_.reset();
    shippingEstimateError_.reset();
    estimatedShipping_.reset();
    setShippingDestination("");
    sourceCustomerAddress_.clear();
}

void QuoteModel::calculateShipping()
{
    if (!canEditDraft() || isEstimatingShipping_) return;
    auto refuse = [this](std::string text) {
        shippingEstimateError_ = std::move(text);
        Q_EMIT quoteChanged();
    };
    if (!estimateShipping)
        return refuse(isDemo_
                          ? "Shipping by the mile isn't available in the demo."
                          : "Sign in to Brimmoral (Settings → Brimmoral account) to work out shipping by the mile.");
    const std::string currency = currencyCode();
    if (text::uppercased(currency) != "USD")
        return refuse("Shipping by the mile is in US dollars, and this quote is in " + currency +
                      ". Enter the shipping charge by hand.");
    const auto address = ShippingEstimate::address(shippingDestination_);
    if (!address)
        return refuse("Enter a delivery address of 3 to " + std::to_string(ShippingEstimate::maxAddressLength) +
                      " characters.");
    isEstimatingShipping_ = true;
    shippingEstimateError_.reset();
    shippingEstimate_.reset();
    Q_EMIT quoteChanged();
    startTask(shippingTask_, [&](std::stop_token stop) { return runShippingEstimate(*address, std::move(stop)); });
}

QCoro::Task<> QuoteModel::runShippingEstimate(std::string address, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    auto call = outcomeOf(estimateShipping(address));
    auto got = co_await call;
    if (guard.stale()) co_return;
    if (auto failure = blocking::failure(got)) {
        if (TransportError::isCancellation(failure)) co_return;
        isEstimatingShipping_ = false;
        shippingTask_.reset();
        shippingEstimateError_ = Failures::sentence(failure);
        Q_EMIT quoteChanged();
        co_return;
    }
    const ShippingEstimate estimate = blocking::value(got);
    // An estimate that arrives while Zoho work holds the quote waits for that work, for a while: the
    // quote announces every change of what holds it.
    const Clock::Instant deadline = clock_->monotonic() + shippingWaitLimit;
    while (!canEditDraft() && clock_->monotonic() < deadline) {
        NextSignal change(this, &QuoteModel::quoteChanged, *clock_, deadline);
        co_await change;
        if (guard.stale()) co_return;
    }
    isEstimatingShipping_ = false;
    shippingTask_.reset();
    if (!canEditDraft()) {
        shippingEstimateError_ =
            "Zoho was still working on the quote, so shipping wasn't put on. Calculate again in a moment.";
        Q_EMIT quoteChanged();
        co_return;
    }
    recordEdit();
    setShippingText(Format::amountText(estimate.amount));
    finishEditingShipping();
    shippingEstimate_ = estimate;
    estimatedShipping_ = draft_.shippingCharge;
    nameEdit("Calculated shipping", false);
    Q_EMIT quoteChanged();
}

}  // namespace tarnel
