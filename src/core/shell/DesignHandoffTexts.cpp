/*
 * Words the alerts around opening a Planwright design as a quote. The texts depend only on the
 * handoff and on the caller's account of the current quote, and nothing is changed here.
 */
#include "core/shell/DesignHandoffTexts.h"

#include "core/quote/PlanwrightQuoteHandoff.h"

namespace tarnel {

std::string DesignHandoffTexts::question(const PlanwrightQuoteHandoff& handoff)
{
    return "Open \u201C" + handoff.design().name + "\u201D from the Planwright?";
}

std::string DesignHandoffTexts::consequence(const PlanwrightQuoteHandoff& handoff, int quoteLines, bool draftChanged)
{
    const std::size_t items = handoff.items().size();
    // The noun and verb change together: 1 gives "1 item becomes", 0 or 3 give "items become".
    std::string text = "Its " + std::to_string(items) + " item" + (items == 1 ? " becomes" : "s become") +
                       " a new quote, priced from Tarnel's catalog, for you to add tax, assembly and delivery.";
    if (handoff.customerID()) text += " The design's Books customer is chosen when Tarnel has them.";
    // A changed draft without lines is also lost, so it gets the warning too, but without a count;
    // 2 lines add " (2 lines)".
    if (quoteLines > 0 || draftChanged) {
        text += " This replaces the quote you're working on";
        if (quoteLines > 0) text += " (" + std::to_string(quoteLines) + " line" + (quoteLines == 1 ? "" : "s") + ")";
        text += ".";
    }
    return text;
}

std::string DesignHandoffTexts::blocked(const PlanwrightQuoteHandoff& handoff)
{
    return "Couldn't open \u201C" + handoff.design().name + "\u201D";
}

}  // namespace tarnel
