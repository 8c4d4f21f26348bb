/*
 * Converts states to their raw text and to the label shown for them, and raw text back to a state.
 * Reading back searches allCases with rawValue(), so the raw spellings stand in one switch only.
 */
#include "core/salesorders/SalesOrderState.h"

namespace tarnel {

// The switch has no default, which lets a compiler warn when a new state lacks a case. `unknown`
// leaves the switch and gets the last return.
std::string_view rawValue(SalesOrderState state)
{
    switch (state) {
    case SalesOrderState::unchecked:
        return "unchecked";
    case SalesOrderState::checking:
        return "checking";
    case SalesOrderState::blocked:
        return "blocked";
    case SalesOrderState::ready:
        return "ready";
    case SalesOrderState::submitting:
        return "submitting";
    case SalesOrderState::uncertain:
        return "uncertain";
    case SalesOrderState::submitted:
        return "submitted";
    case SalesOrderState::unknown:
        break;
    }
    return "unknown";
}

// Labels are not read back by fromRaw(), so their wording can change without affecting how states
// are read.
std::string_view label(SalesOrderState state)
{
    switch (state) {
    case SalesOrderState::unchecked:
        return "Paid \u00B7 not checked";
    case SalesOrderState::checking:
        return "Checking";
    case SalesOrderState::blocked:
        return "Blocked";
    case SalesOrderState::ready:
        return "Ready";
    case SalesOrderState::submitting:
        return "Submitting";
    case SalesOrderState::uncertain:
        return "Waiting on Books";
    case SalesOrderState::submitted:
        return "Submitted";
    case SalesOrderState::unknown:
        break;
    }
    return "Unknown";
}

std::optional<SalesOrderState> SalesOrderStates::fromRaw(std::string_view raw)
{
    // A state missing from allCases would not be found here, and read() would turn its raw text
    // into `unknown`.
    for (const SalesOrderState state : allCases)
        if (rawValue(state) == raw) return state;
    return std::nullopt;
}

// "ready" gives `ready`, but "Ready" gives `unknown`, as the text "unknown" does; use fromRaw()
// where an unfamiliar text must be told apart.
SalesOrderState SalesOrderStates::read(std::string_view raw) { return fromRaw(raw).value_or(SalesOrderState::unknown); }

}  // namespace tarnel
