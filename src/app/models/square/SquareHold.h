#pragma once

#include "core/common/Date.h"
#include "core/square/SquareHoldStore.h"
#include "core/square/SquareOperationState.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareSentRequest.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The two lists of the Square sales sheet; also the list a held write or an answered row is of.
enum class SquareTab { sales, review };

std::string_view rawValue(SquareTab tab);
std::optional<SquareTab> squareTabFromRaw(std::string_view raw);

// A held write followed without an operation record: what later reads have shown of it.
struct SquareLegacy {
    bool confirmed = false;
    // The model's timeline when the hold took this path; only reads begun later count.
    std::int64_t after = 0;
    bool shownAsWas = false;
    bool itemDone = false;
    bool saleDone = false;

    friend bool operator==(const SquareLegacy&, const SquareLegacy&) = default;
};

// How a held write's outcome is followed: by its operation key, by later reads only, or by later
// reads after an answer that confirmed nothing.
struct SquareHoldPath {
    enum class Kind { operation, legacy, unconfirmed };

    Kind kind = Kind::operation;
    std::optional<SquareSentRequest> request;  // none only on the legacy path
    SquareOperationState state;                // operation only
    SquareLegacy legacy;                       // legacy and unconfirmed only

    friend bool operator==(const SquareHoldPath&, const SquareHoldPath&) = default;

    static SquareHoldPath operation(SquareSentRequest request, SquareOperationState state);
    static SquareHoldPath legacyPath(SquareLegacy legacy);
    static SquareHoldPath unconfirmed(SquareSentRequest request, SquareLegacy legacy);
    bool isOperation(SquareOperationState::Case which) const
    {
        return kind == Kind::operation && state.value == which;
    }
};

// One write held until its outcome is known.
struct SquareHold {
    SquareTab list = SquareTab::sales;
    std::optional<SquareReviewAction> action;
    std::optional<std::string> subject;
    Date at;
    SquareHoldPath path;
    // The number of the latest send of this write; 0 for a hold read back from the file.
    int attempt = 0;

    friend bool operator==(const SquareHold&, const SquareHold&) = default;
};

// The holds of one organization with what was learnt about its server.
struct SquareHolds {
    std::map<std::string, SquareHold> held;
    bool operations = false;
    bool legacy = false;
};

// The status lines, offers and stored form of held writes.
namespace SquareHoldRules {

inline constexpr std::string_view unreconciled = "Refresh to see where it stands";
inline constexpr std::string_view outcomeUnknown = "Outcome unknown: refresh to see where it stands";
inline constexpr std::string_view notShownYet = "Done, not shown yet: refresh to see where it stands";
inline constexpr std::string_view holdNotSaved =
    "Tarnel couldn't save this on this computer, so nothing was sent. Check the disk has room, then try again.";
inline constexpr std::string_view notReceived = "The Planwright never got this: try again, or clear it";
inline constexpr std::string_view draining =
    "Paused on the Planwright for maintenance, so nothing was done: try again once it is back, or clear it";
inline constexpr std::string_view uncertain =
    "Books may or may not have recorded this. Check the sale in Books before doing anything else, then clear it";
inline constexpr std::string_view stillRunning = "Still running on the Planwright: refresh to see where it stands";
inline constexpr std::string_view unconfirmed =
    "The Planwright answered, but Tarnel couldn't confirm how this ended. Refresh to see where it stands.";
inline constexpr std::string_view retryNotAllowed =
    "Refresh to see this item as it is now; it is sent only if you may still do this.";
inline constexpr std::string_view clearNotSaved =
    "Tarnel couldn't save that this was cleared on this computer, so it is still held. Check the disk has room, "
    "then clear it again.";
inline constexpr std::string_view statusUnavailable =
    "The Planwright can't say how this ended right now: refresh to ask again, or check where it stands, then clear "
    "it";
inline constexpr std::string_view changed =
    "This changed since you last saw it, so nothing was done. Look at it again, then try again.";
inline constexpr std::string_view keyReused =
    "Tarnel sent this under a request key it had used for something else, so nothing was done. Try again.";
inline constexpr std::string_view interrupted =
    "This stopped part way before the Planwright recorded how it ended: look at where it stands, then clear it";

// The status line of a held row.
std::string busy(const SquareHold& hold);
// The server did nothing with the write, so the same request may go again.
bool resendable(const SquareHold& hold);
bool clearable(const SquareHold& hold);
// A held write whose status may be asked now (by its state; the back-off is the caller's).
bool askable(const SquareHold& hold);
// Seconds before a status is asked again after `count` answers kept the write waiting.
double askAgain(int count);

SquareHoldStore::Entry entry(const std::string& key, const SquareHold& hold);
// The hold of a valid stored entry; only reads begun after `timeline` settle it.
SquareHold hold(const SquareHoldStore::Entry& entry, std::int64_t timeline);

}  // namespace SquareHoldRules

}  // namespace tarnel
