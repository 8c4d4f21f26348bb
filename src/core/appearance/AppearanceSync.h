#pragma once

#include "core/appearance/AppearanceSyncQuestion.h"
#include "core/appearance/AppearanceSyncState.h"

#include <cstdint>
#include <optional>

namespace tarnel {

// What appearance sync does next.
struct AppearanceSyncAction {
    enum class Kind {
        remember,          // both sides agree: note `revision` as agreed
        adopt,             // take the account's `record`
        push,              // write this computer's document on top of `revision` (0: the account has none)
        ask,               // put `question` to the user
        none,              // nothing to do
        removedElsewhere,  // another application removed the account's copy: sync turns off here
    };

    Kind kind = Kind::none;
    std::int64_t revision = 0;
    std::optional<AppearanceAccountRecord> record;
    std::optional<AppearanceSyncQuestion> question;

    static AppearanceSyncAction remember(std::int64_t revision) { return {Kind::remember, revision, {}, {}}; }
    static AppearanceSyncAction adopt(AppearanceAccountRecord record) { return {Kind::adopt, 0, std::move(record), {}}; }
    static AppearanceSyncAction push(std::int64_t baseRevision) { return {Kind::push, baseRevision, {}, {}}; }
    static AppearanceSyncAction ask(AppearanceSyncQuestion question) { return {Kind::ask, 0, {}, std::move(question)}; }
    static AppearanceSyncAction none() { return {}; }
    static AppearanceSyncAction removedElsewhere() { return {Kind::removedElsewhere, 0, {}, {}}; }

    friend bool operator==(const AppearanceSyncAction&, const AppearanceSyncAction&) = default;
};

// The fixed rules that turn what the account holds and what this computer holds into one action.
namespace AppearanceSync {

// Seconds a local change rests before it is sent.
inline constexpr double saveDelay = 2.0;
// Seconds between reads of the account's copy while sync is on.
inline constexpr double checkInterval = 60.0;

// After every read while sync is on; `seenCopy`: a copy of this account was seen (or is asked about).
AppearanceSyncAction afterReading(const std::optional<AppearanceAccountRecord>& account, const AppearanceDocument& local,
                                  const AppearanceSyncState& state, bool seenCopy);
// The first read after a sign-in turned sync on: the account's copy wins, nothing is asked.
AppearanceSyncAction afterSigningIn(const std::optional<AppearanceAccountRecord>& account, const AppearanceDocument& local);
AppearanceSyncAction answer(const AppearanceSyncQuestion& question, bool keepThisDevice);

}  // namespace AppearanceSync

}  // namespace tarnel
