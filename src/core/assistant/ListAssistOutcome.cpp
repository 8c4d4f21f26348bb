/*
 * Puts an answer's readings into the review and words the result for the user. `apply` visits the
 * asked rows in order, leaves alone those the user changed while waiting, and counts the rest as
 * suggested, reshaped or unsure. `summary` makes one message from these counts, and `noteText`
 * words the note of a single row. The readings refer to rows by index, so the review must still
 * have its rows in the order the question was built from.
 */
#include "core/assistant/ListAssist.h"

#include <algorithm>

namespace tarnel {

namespace {

// The noun follows the count, so 0 gives "0 lines" and 1 gives "1 line". It just adds "s", so pass
// words with a regular plural.
std::string plural(int count, std::string_view word)
{
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// "the line", "both lines", "all 5 lines" or "2 of 5 lines".
std::string countPhrase(int n, int m)
{
    if (n == m) {
        if (m == 1) return "the line";
        if (m == 2) return "both lines";
        return "all " + std::to_string(m) + " lines";
    }
    // The noun follows the total, not `n`: "1 of 5 lines", but "0 of 1 line".
    return std::to_string(n) + " of " + plural(m, "line");
}

// The next pasted row of a row, when every review row read from it is still included.
std::optional<int> includedNextRow(const CabinetListReview& review, int index)
{
    const auto next = review.nextRow(index);
    if (!next) return std::nullopt;
    bool any = false;
    for (const CabinetListReviewRow& row : review.rows()) {
        if (row.line.row != next->row) continue;
        if (!row.included) return std::nullopt;
        any = true;
    }
    // A next line that no review row was read from gives nothing, just like an excluded one. An
    // empty result never equals a row number, so the comparison in `apply` then fails.
    return any ? std::optional<int>(next->row) : std::nullopt;
}

}  // namespace

ListAssistOutcome ListAssist::apply(const ListAssistAnswer& answer, CabinetListReview& review)
{
    ListAssistOutcome outcome;
    outcome.asked = static_cast<int>(answer.question.rows.size());
    for (int index : answer.question.rows) {
        // Such a row still counts in `asked` but in none of the other totals.
        if (index < 0 || static_cast<std::size_t>(index) >= review.rows().size()) continue;
        const CabinetListReviewRow& row = review.rows()[static_cast<std::size_t>(index)];
        // The user's own choice or exclusion made during the wait stands over the answer.
        if (row.choice || !row.included) {
            ++outcome.skipped;
            continue;
        }
        const auto reading = std::find_if(answer.readings.begin(), answer.readings.end(),
                                          [&](const ListAssistReading& found) { return found.index == index; });
        // A row the answer passed over still gets a note, so the user sees it was asked.
        if (reading == answer.readings.end()) {
            review.suggest(index, std::nullopt, "No answer for this line.", answer.by);
            ++outcome.unsure;
        } else if (reading->item) {
            review.suggest(index, reading->item, reading->reason, answer.by);
            ++outcome.suggested;
        } else if (const auto sent = answer.question.nextRows.find(index);
                   reading->join && sent != answer.question.nextRows.end() &&
                   includedNextRow(review, index) == sent->second) {
            // Checked again here because the user may have changed the next line since the answer
            // was read. If it is excluded or no longer the line that was sent, the join is dropped
            // and the row ends in the last branch as unsure.
            review.reshape(index, std::nullopt, true, reading->reason, answer.by);
            ++outcome.reshaped;
        } else if (reading->split) {
            review.reshape(index, reading->split, false, reading->reason, answer.by);
            ++outcome.reshaped;
        } else {
            // A SKU missing from the catalog replaces the assistant's own reason, which would
            // describe an item that can't be added. Otherwise the reason may be empty; `noteText`
            // has wording for that.
            const std::string reason =
                reading->unknown ? "Named " + *reading->unknown + ", which isn't in the catalog." : reading->reason;
            review.suggest(index, std::nullopt, reason, answer.by);
            ++outcome.unsure;
        }
    }
    return outcome;
}

std::string ListAssist::summary(const ListAssistOutcome& outcome, const std::string& by)
{
    std::string text;
    // Splits and joins lead the message because the user has to choose them. With 5 asked, 2
    // reshaped and 1 suggested it reads "2 of 5 lines", then "1 line". Unsure rows are not
    // mentioned in either form.
    if (outcome.reshaped == 0) {
        if (outcome.suggested > 0) {
            text = by + " suggested items for " + countPhrase(outcome.suggested, outcome.asked) +
                   ". Check each one before adding.";
        } else {
            // Negative wording needs its own phrases, since "couldn't" with "both lines" would
            // leave open whether one of them got an item.
            const std::string which = outcome.asked == 1   ? std::string("the line")
                                      : outcome.asked == 2 ? std::string("either line")
                                                           : "any of the " + std::to_string(outcome.asked) + " lines";
            text = by + " couldn't suggest an item for " + which + ".";
        }
    } else {
        text = by + " suggests splitting or joining " + countPhrase(outcome.reshaped, outcome.asked) +
               "; choose Split or Join on " + (outcome.reshaped == 1 ? "it" : "each") + " to apply it.";
        if (outcome.suggested > 0) {
            text += " It suggested items for " + plural(outcome.suggested, "line") + ". Check each one before adding.";
        }
    }
    // Added after either form above, so rows kept as the user left them are reported even when
    // nothing was suggested.
    if (outcome.skipped > 0) {
        const bool one = outcome.skipped == 1;
        text += " " + plural(outcome.skipped, "line") + " you changed meanwhile " + (one ? "was" : "were") +
                " kept as " + (one ? "it was" : "they were") + ".";
    }
    return text;
}

std::string ListAssist::noteText(const ListAssistNote& note)
{
    std::string reason = note.reason;
    // An assistant may give no reason, so the default follows what the note proposes: a split
    // first, then a join, then an item, and otherwise that nothing was found.
    if (reason.empty()) {
        if (note.split) {
            reason = "These are several items.";
        } else if (note.join) {
            reason = "This goes on with the next line.";
        } else if (note.suggested) {
            reason = "Suggested this item.";
        } else {
            reason = "Couldn't tell which item this is.";
        }
    }
    return note.by + ": " + reason;
}

}  // namespace tarnel
