#pragma once

#include "core/planwright/PlanwrightQuoteLinks.h"

#include <functional>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

// What the store of the quotes' sellers reads of the session: whether the demo runs, the payment
// links the Planwright listed of each quote and their reads, and the organization the claims are
// kept under. The session fills it (`sellersSession`), so that the store includes no session.
struct SellersSession {
    std::function<bool()> isDemo;
    // Payment links can't be asked for here (not set up, not granted): there are none to read.
    std::function<bool()> linksUnavailable;
    // The quote's links as last listed; none until a read of them has answered.
    std::function<std::optional<PlanwrightQuoteLinks>(const std::string& quoteID)> links;
    // The quote's last read of its links ended without them.
    std::function<bool(const std::string& quoteID)> linksReadFailed;
    // A link of the quote's own is being made.
    std::function<bool(const std::string& quoteID)> linkStarting;
    // Reads the quote's links unless a read is on its way.
    std::function<void(const std::string& quoteID)> readLinks;
    // The organization signed in; empty without one.
    std::function<std::string()> organizationID;
    // Calls `changed` after each change of the links or the account, for as long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    // The demo's: no links to read, the claims kept under the demo.
    static SellersSession demo();
};

}  // namespace tarnel
