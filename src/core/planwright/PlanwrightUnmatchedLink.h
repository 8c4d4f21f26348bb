#pragma once

#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <exception>
#include <optional>
#include <utility>

namespace tarnel {

// A payment link the Planwright made and answered in another form than was asked (another quote,
// amount, order or customer). Nothing is copied, but the link exists: it still sells every quote
// it or the request names until their links are read again.
class PlanwrightUnmatchedLink : public PlanwrightError {
public:
    PlanwrightUnmatchedLink(const PlanwrightError& error, PlanwrightPaymentLink link)
        : PlanwrightError(error), link_(std::move(link))
    {
    }

    const PlanwrightPaymentLink& link() const { return link_; }

    // The link `failure` answered with; none for any other failure.
    static std::optional<PlanwrightPaymentLink> of(const std::exception_ptr& failure)
    {
        if (!failure) return std::nullopt;
        try {
            std::rethrow_exception(failure);
        } catch (const PlanwrightUnmatchedLink& answered) {
            return answered.link();
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    PlanwrightPaymentLink link_;
};

}  // namespace tarnel
