/*
 * Decides what a held write tells the user and offers, and converts it to and from its stored
 * entry. The path's kind is looked at first: an operation is judged by its state, the other two
 * kinds by what the legacy part records. entry() and hold() are a pair, so a text written by one
 * must be understood by the other. What later reads have shown is not stored, and a restored hold
 * starts afresh from the timeline it is given.
 */
#include "app/models/square/SquareHold.h"

#include <algorithm>
#include <cmath>

namespace tarnel {

using Case = SquareOperationState::Case;

std::string_view rawValue(SquareTab tab) { return tab == SquareTab::sales ? "sales" : "review"; }

std::optional<SquareTab> squareTabFromRaw(std::string_view raw)
{
    if (raw == "sales") return SquareTab::sales;
    if (raw == "review") return SquareTab::review;
    return std::nullopt;
}

SquareHoldPath SquareHoldPath::operation(SquareSentRequest request, SquareOperationState state)
{
    return SquareHoldPath{Kind::operation, std::move(request), std::move(state), {}};
}

SquareHoldPath SquareHoldPath::legacyPath(SquareLegacy legacy)
{
    return SquareHoldPath{Kind::legacy, std::nullopt, {}, legacy};
}

SquareHoldPath SquareHoldPath::unconfirmed(SquareSentRequest request, SquareLegacy legacy)
{
    return SquareHoldPath{Kind::unconfirmed, std::move(request), {}, legacy};
}

namespace SquareHoldRules {

std::string busy(const SquareHold& hold)
{
    const SquareHoldPath& path = hold.path;
    // The kinds without an operation state return from here. Only an operation breaks out to the
    // second switch, as the state holds nothing but its default on the other paths.
    switch (path.kind) {
    case SquareHoldPath::Kind::legacy:
        // Without a confirmed outcome nothing may be said to be done, so this is tested before
        // shownAsWas.
        if (!path.legacy.confirmed) return std::string(outcomeUnknown);
        return std::string(path.legacy.shownAsWas ? notShownYet : unreconciled);
    case SquareHoldPath::Kind::unconfirmed:
        return std::string(path.legacy.shownAsWas ? notShownYet : unreconciled);
    case SquareHoldPath::Kind::operation:
        break;
    }
    switch (path.state.value) {
    case Case::sending: return path.state.label;
    case Case::unknown: return std::string(outcomeUnknown);
    case Case::pending: return std::string(stillRunning);
    case Case::interrupted: return std::string(interrupted);
    case Case::uncertain: return std::string(uncertain);
    case Case::notReceived: return std::string(notReceived);
    case Case::unavailable: return std::string(statusUnavailable);
    case Case::draining: return std::string(draining);
    }
    // Reached only by a value that is no listed case. Leaving out a default lets the compiler warn
    // when a new case is not handled above.
    return std::string(outcomeUnknown);
}

bool resendable(const SquareHold& hold)
{
    // Both states are clearable too, so the user can either send again or give the write up.
    return hold.path.isOperation(Case::notReceived) || hold.path.isOperation(Case::draining);
}

bool clearable(const SquareHold& hold)
{
    // No operation state will ever settle these paths, so the user may always drop such a hold.
    if (hold.path.kind != SquareHoldPath::Kind::operation) return true;
    switch (hold.path.state.value) {
    case Case::interrupted:
    case Case::uncertain:
    case Case::unavailable:
    case Case::notReceived:
    case Case::draining: return true;
    // The write may still take effect in these states, so the hold has to stay.
    case Case::sending:
    case Case::unknown:
    case Case::pending: return false;
    }
    return false;
}

bool askable(const SquareHold& hold)
{
    if (hold.path.kind != SquareHoldPath::Kind::operation) return false;
    // A write still being sent has no outcome to ask for yet, and a draining one is already known
    // to have done nothing.
    return hold.path.state.value != Case::sending && hold.path.state.value != Case::draining;
}

// Doubles from 5 seconds up to a cap of 300: counts 0 and 1 give 5, 2 gives 10, 6 gives 160, and 7
// would give 320 but is cut to 300.
double askAgain(int count) { return std::min(300.0, 5.0 * std::pow(2.0, std::max(0, count - 1))); }

SquareHoldStore::Entry entry(const std::string& key, const SquareHold& hold)
{
    SquareHoldStore::Entry stored;
    stored.key = key;
    stored.list = std::string(rawValue(hold.list));
    if (hold.action) stored.action = std::string(rawValue(*hold.action));
    stored.subject = hold.subject;
    // The entry counts in milliseconds and Date in seconds; hold() divides by the same 1000.
    stored.at = hold.at.unixSeconds() * 1000;
    switch (hold.path.kind) {
    case SquareHoldPath::Kind::legacy:
        // No request is stored here, and that absence is what leads hold() back to the legacy
        // path.
        stored.outcome = hold.path.legacy.confirmed ? "confirmed" : "unknown";
        break;
    case SquareHoldPath::Kind::unconfirmed:
        stored.request = hold.path.request;
        stored.state = "unconfirmed";
        break;
    case SquareHoldPath::Kind::operation:
        stored.request = hold.path.request;
        stored.state = std::string(hold.path.state.saved());
        break;
    }
    return stored;
}

SquareHold hold(const SquareHoldStore::Entry& entry, std::int64_t timeline)
{
    SquareHold made;
    // An unknown list name falls back to sales, so the hold is kept rather than lost.
    made.list = squareTabFromRaw(entry.list).value_or(SquareTab::sales);
    if (entry.action) made.action = squareReviewActionFromRaw(*entry.action);
    made.subject = entry.subject;
    made.at = Date::fromUnixSeconds(entry.at / 1000);
    const SquareLegacy fresh{true, timeline, false, false, false};
    // "unconfirmed" is the mark entry() writes for this path, so it is tested before the text is
    // read as an operation state.
    if (entry.request && entry.state == "unconfirmed") {
        made.path = SquareHoldPath::unconfirmed(*entry.request, fresh);
    } else if (const auto state = entry.request && entry.state ? SquareOperationState::fromSaved(*entry.state)
                                                               : std::nullopt) {
        made.path = SquareHoldPath::operation(*entry.request, *state);
    } else {
        // Takes every entry without a request, without a state, or with a state that can't be
        // read. An outcome other than "confirmed" counts as unknown, so the row asks for a refresh
        // instead of claiming success.
        made.path = SquareHoldPath::legacyPath({entry.outcome == "confirmed", timeline, false, false, false});
    }
    return made;
}

}  // namespace SquareHoldRules

}  // namespace tarnel
