/*
 * Turns the progress of a running draft into one line of text, guessing the step from the time
 * passed until the first streamed line shows that writing has begun.
 */
#include "core/drafting/DraftingStatus.h"

#include <cmath>

namespace tarnel::drafting {

std::string draftingStatus(const DraftingProgress& progress, Date now)
{
    // Halves away from zero; a clock set back gives negative seconds, which count as none.
    const double seconds = std::round(now.secondsSince(progress.started));
    const bool demo = progress.by == "The demo";
    std::string phrase;
    if (demo)
        phrase = "Drafting the demo quote";
    else if (progress.refining)
        phrase = "Changing the draft";
    else if (seconds < 3)
        phrase = "Reading your description";
    else if (seconds < 8)
        phrase = "Choosing cabinets from the catalog";
    else
        phrase = "Checking the layout";
    // Lines that have arrived outrank the guess by time, for the demo too.
    if (!progress.lines.empty())
        phrase = progress.attempt < 2 ? "Writing the lines" : "Checking SKUs again: writing the lines";
    const long elapsed = seconds > 0 ? static_cast<long>(seconds) : 0;
    std::string status = demo ? phrase : progress.by + ": " + phrase;
    status += "\u2026";
    // The rounded value is used here as well: 2.5 seconds count as 3, which moves the phrase on
    // and shows " 3 s" together.
    if (elapsed >= 3) status += " " + std::to_string(elapsed) + " s";
    return status;
}

}  // namespace tarnel::drafting
