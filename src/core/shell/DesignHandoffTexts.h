#pragma once

#include <string>

namespace tarnel {

class PlanwrightQuoteHandoff;

// The words of the alerts that ask before a design from the Planwright becomes the quote.
struct DesignHandoffTexts {
    // "Open “Kitchen” from the Planwright?"
    static std::string question(const PlanwrightQuoteHandoff& handoff);
    // What opening does: the items become a new quote, the design's customer is chosen when known,
    // and the quote being worked on (with its line count when it has lines) is replaced.
    static std::string consequence(const PlanwrightQuoteHandoff& handoff, int quoteLines, bool draftChanged);
    // "Couldn't open “Kitchen”", for a design refused by what the quote is doing.
    static std::string blocked(const PlanwrightQuoteHandoff& handoff);
};

}  // namespace tarnel
