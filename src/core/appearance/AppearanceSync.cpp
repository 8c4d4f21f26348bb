/*
 * Decides the next sync step from the account's record, the local document and the remembered
 * state, without carrying it out. Equal contents are settled first; after that the revision last
 * agreed tells which side has changed.
 */
#include "core/appearance/AppearanceSync.h"

namespace tarnel::AppearanceSync {

AppearanceSyncAction afterReading(const std::optional<AppearanceAccountRecord>& account, const AppearanceDocument& local,
                                  const AppearanceSyncState& state, bool seenCopy)
{
    const bool untouchedStart = state.revision == 0 && !state.pending && local.isUntouched();
    if (!account) {
        // An earlier agreement or sighting means the copy was removed, so it is not pushed back.
        if (state.revision != 0 || seenCopy) return AppearanceSyncAction::removedElsewhere();
        if (untouchedStart) return AppearanceSyncAction::none();
        return AppearanceSyncAction::push(0);
    }
    if (account->document.same(local)) {
        // With equal contents only the bookkeeping can lag: agreed revision 4 against the
        // account's 5 gives remember(5), as does a change still marked pending.
        if (account->revision != state.revision || state.pending) return AppearanceSyncAction::remember(account->revision);
        return AppearanceSyncAction::none();
    }
    if (state.revision != 0) {
        // The account has not moved since the last agreement, so the difference is local and goes
        // on top of that revision.
        if (account->revision == state.revision) return AppearanceSyncAction::push(state.revision);
        if (state.pending)
            return AppearanceSyncAction::ask({AppearanceSyncQuestionReason::conflict, *account});
        return AppearanceSyncAction::adopt(*account);
    }
    if (untouchedStart) return AppearanceSyncAction::adopt(*account);
    return AppearanceSyncAction::ask({AppearanceSyncQuestionReason::turningOn, *account});
}

AppearanceSyncAction afterSigningIn(const std::optional<AppearanceAccountRecord>& account, const AppearanceDocument& local)
{
    if (!account) return local.isUntouched() ? AppearanceSyncAction::none() : AppearanceSyncAction::push(0);
    if (account->document.same(local)) return AppearanceSyncAction::remember(account->revision);
    return AppearanceSyncAction::adopt(*account);
}

AppearanceSyncAction answer(const AppearanceSyncQuestion& question, bool keepThisDevice)
{
    // Pushing on the revision the question showed, not the older agreed one.
    if (keepThisDevice) return AppearanceSyncAction::push(question.account.revision);
    return AppearanceSyncAction::adopt(question.account);
}

}  // namespace tarnel::AppearanceSync
