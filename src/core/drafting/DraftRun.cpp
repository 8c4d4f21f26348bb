/*
 * Runs one drafting turn: refuses early when it can't work, asks, checks the answer for unknown
 * SKUs, and asks at most once more. draft() binds a frozen assistant and the stop token into a
 * send function and passes it to draftWith(), where DraftAttempts makes both requests with the
 * same catalog text. Streamed pieces go through a locked line reader to the progress callback, but
 * the returned proposal is built from the complete answer.
 */
#include "core/drafting/DraftRun.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/drafting/AskText.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/DraftedLines.h"
#include "core/drafting/DraftingLimits.h"
#include "core/drafting/DraftingRequest.h"

#include <memory>
#include <mutex>

namespace tarnel::drafting {

namespace {

// The line reader of one attempt, shared with the assistant's text callback.
struct StreamedLinesBox {
    // Guards the reader, since text pieces may arrive on different threads.
    std::mutex lock;
    DraftLineReader reader;
};

// Holds references to the context and both callbacks, so it must not outlive the call that made
// it. The catalog text is built once, in the constructor, and reused by the retry.
class DraftAttempts {
public:
    DraftAttempts(const DraftContext& context, const OnLines& onLines, const SendDraft& send, std::stop_token stop)
        : context_(context), onLines_(onLines), send_(send), stop_(std::move(stop)),
          catalog_(catalogText(context.catalogItems))
    {
    }

    DraftAnswer request(const DraftAsk& ask)
    {
        const int attempt = ++attempts_;
        ListAssistant::OnText onText;
        if (onLines_) {
            if (attempt >= 2) {
                onLines_({}, attempt);  // the first attempt's lines leave the screen
            }
            auto box = std::make_shared<StreamedLinesBox>();
            // Captures copies and a shared box instead of this object, so the callback stays valid
            // for as long as someone holds it. Each attempt gets a fresh reader, which keeps half
            // a line of the first answer out of the second.
            onText = [box, attempt, onLines = onLines_, stop = stop_](const std::string& piece) {
                std::vector<StreamedDraftLine> lines;
                {
                    // The lines are copied under the lock and reported after it is released, so a
                    // slow listener doesn't block the reader.
                    const std::lock_guard guard(box->lock);
                    // A piece that yields no new line causes no update.
                    if (box->reader.push(piece).empty()) {
                        return;
                    }
                    lines = box->reader.lines();
                }
                if (!stop.stop_requested()) {
                    onLines(lines, attempt);
                }
            };
        }
        const std::string answer = send_(drafting::request(context_, ask, catalog_), onText);
        return parseAnswer(answer);
    }

private:
    const DraftContext& context_;
    const OnLines& onLines_;
    const SendDraft& send_;
    std::stop_token stop_;
    std::string catalog_;
    int attempts_ = 0;
};

}  // namespace

std::string retryNote(const std::vector<std::string>& unknownSKUs)
{
    std::string joined;
    for (const auto& sku : unknownSKUs) {
        joined += joined.empty() ? sku : ", " + sku;
    }
    return "Your last answer used SKUs that aren't in the catalog: " + joined +
           ". Answer the same request again using only SKUs from the catalog.";
}

Proposal draftWith(const DraftContext& context, const DraftAsk& ask, const OnLines& onLines, const SendDraft& send,
                   std::stop_token stop)
{
    // Both refusals, for the catalog and for the length, come before anything is sent.
    if (!context.hasCatalog) {
        throw TarnelError(context.isSyncing ? "The catalog is still syncing. Try again in a moment."
                                            : "The catalog is empty. Sync the items from Zoho first.");
    }
    // The limit applies to all readings together, in UTF-16 units, so a character outside the
    // basic plane counts as two. A total of exactly maxTurnText still passes.
    std::size_t carried = 0;
    for (const auto& reading : ask.readings) {
        carried += text::utf16Length(reading);
    }
    if (carried > maxTurnText) {
        throw TarnelError(turnTooLong);
    }
    DraftAttempts attempts(context, onLines, send, stop);
    const auto heard = heardFor(ask);
    Proposal first = proposal(context, attempts.request(ask), ask.pending, heard, ask.readings, false);
    // A stop that arrives during the first request also ends here: the answer is returned without
    // a second request.
    if (first.unknown.empty() || stop.stop_requested()) {
        return first;
    }
    // Only the note differs from the first request.
    DraftAsk retry = ask;
    retry.note = retryNote(first.unknown);
    std::optional<DraftAnswer> second;
    try {
        second = attempts.request(retry);
    } catch (...) {
        // After a stop the exception goes on to the caller, so a stopped retry isn't mistaken for
        // a finished turn.
        if (stop.stop_requested()) {
            throw;
        }
        return first;  // the first answer stands when asking again fails
    }
    Proposal secondProposal = proposal(context, *second, ask.pending, heard, ask.readings, false);
    // The second answer wins with fewer unknown SKUs, or with equally many if it changes
    // something. With 2 unknown at first, a second answer with 3 loses, one with 2 and no changes
    // loses, and one with 1 wins even without changes.
    const bool keepFirst = secondProposal.unknown.size() > first.unknown.size() ||
                           (secondProposal.unknown.size() == first.unknown.size() && !proposalChanges(secondProposal));
    return keepFirst ? first : secondProposal;
}

Proposal draft(const DraftContext& context, const DraftAsk& ask, const ListAssistant& assistant,
               const OnLines& onLines, std::stop_token stop)
{
    const std::shared_ptr<ListAssistant> pinned = assistant.frozen();
    return draftWith(
        context, ask, onLines,
        [pinned, stop](const AssistRequest& request, const ListAssistant::OnText& onText) {
            return pinned->ask(request, onText, stop);
        },
        stop);
}

}  // namespace tarnel::drafting
