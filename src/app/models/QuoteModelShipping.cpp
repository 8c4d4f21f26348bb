// The quote's shipping charge: typed by the staff, or worked out by the mile from a delivery
// address by the Planwright, in US dollars.
#include "app/models/QuoteModel.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"
#include "core/quoteediting/PriceListPricing.h"

#include <QCoroTimer>
#include <QPointer>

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
    startTask(shippingTask_,
              [&](std::stop_token stop) { return runShippingEstimate(*address, generation_, std::move(stop)); });
}

QCoro::Task<> QuoteModel::runShippingEstimate(std::string address, std::string generation, std::stop_token stop)
{
    QPointer<QuoteModel> self(this);
    auto estimator = estimateShipping;
    auto current = [&self, &generation, &stop] {
        return self && self->generation_ == generation && !stop.stop_requested();
    };
    std::optional<ShippingEstimate> estimate;
    std::exception_ptr failure;
    try {
        auto estimateTask = estimator(address);
        estimate = co_await std::move(estimateTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (TransportError::isCancellation(failure) || !current()) co_return;
        self->isEstimatingShipping_ = false;
        self->shippingTask_.reset();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            self->shippingEstimateError_ = error.what();
        }
        Q_EMIT self->quoteChanged();
        co_return;
    }
    if (!current()) co_return;
    // An estimate that arrives while Zoho work holds the quote waits for that work, for a while.
    const Clock::Instant deadline = self->clock_->monotonic() + shippingWaitLimit;
    while (!self->canEditDraft() && self->clock_->monotonic() < deadline) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        if (!current()) co_return;
    }
    self->isEstimatingShipping_ = false;
    self->shippingTask_.reset();
    if (!self->canEditDraft()) {
        self->shippingEstimateError_ =
            "Zoho was still working on the quote, so shipping wasn't put on. Calculate again in a moment.";
        Q_EMIT self->quoteChanged();
        co_return;
    }
    self->recordEdit();
    self->setShippingText(Format::amountText(estimate->amount));
    self->finishEditingShipping();
    self->shippingEstimate_ = estimate;
    self->estimatedShipping_ = self->draft_.shippingCharge;
    self->nameEdit("Calculated shipping", false);
    Q_EMIT self->quoteChanged();
}

}  // namespace tarnel
