/*
 * Checks the decision rules of appearance sync as plain functions: documents, a record and a state
 * go in, and one action comes out. Reading weighs the account's copy against the local document
 * and the last agreed revision, signing in uses a shorter rule that prefers the account, and an
 * answer turns a question into a push or an adoption.
 */
#include "core/appearance/AppearanceSync.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnel {
namespace {

using Action = AppearanceSyncAction;
using Reason = AppearanceSyncQuestionReason;

// Differs from otherChange() in both settings and mode, and neither equals the untouched document,
// so the rows can't match by accident.
AppearanceDocument changed()
{
    AppearanceSettings settings;
    settings.boldText = true;
    return AppearanceDocument(settings, "dark");
}

AppearanceDocument otherChange()
{
    AppearanceSettings settings;
    settings.lightFrom = 480;
    return AppearanceDocument(settings, "light");
}

// Saver and time are fixed, so records built from the same document and revision compare equal
// inside the expected actions.
AppearanceAccountRecord copy(const AppearanceDocument& document, std::int64_t revision)
{
    return {document, revision, std::nullopt, "planwright"};
}

// Sync is on in each of these states. Revision 0 means that no copy has been agreed on yet.
AppearanceSyncState state(std::int64_t revision, bool pending)
{
    return {true, "ada@example.com", revision, pending, false};
}

TEST(AppearanceSyncRules, AfterReadingEveryRowHolds)
{
    const AppearanceDocument untouched = AppearanceDocument::untouched();
    // Suppose the copies differ and the local state is at revision 4. If the account is still at
    // 4, the local document is pushed over it. If it is at 5, a pending local change leads to a
    // question, and without one the account's copy is adopted.
    const struct {
        const char* row;
        std::optional<AppearanceAccountRecord> account;
        AppearanceDocument local;
        AppearanceSyncState state;
        bool seenCopy;
        Action action;
    } rows[] = {
        // The seen-copy row comes before the untouched start.
        {"gone, seen", std::nullopt, untouched, state(0, false), true, Action::removedElsewhere()},
        {"gone, agreed before", std::nullopt, changed(), state(4, false), false, Action::removedElsewhere()},
        {"empty account, untouched start", std::nullopt, untouched, state(0, false), false, Action::none()},
        {"empty account, changed", std::nullopt, changed(), state(0, false), false, Action::push(0)},
        {"empty account, pending", std::nullopt, untouched, state(0, true), false, Action::push(0)},
        {"same, new revision", copy(changed(), 5), changed(), state(4, false), false, Action::remember(5)},
        {"same, pending", copy(changed(), 4), changed(), state(4, true), false, Action::remember(4)},
        {"same, agreed", copy(changed(), 4), changed(), state(4, false), false, Action::none()},
        {"different, our revision", copy(otherChange(), 4), changed(), state(4, true), false, Action::push(4)},
        {"different, changed both", copy(otherChange(), 5), changed(), state(4, true), false,
         Action::ask({Reason::conflict, copy(otherChange(), 5)})},
        {"different, changed there", copy(otherChange(), 5), changed(), state(4, false), false,
         Action::adopt(copy(otherChange(), 5))},
        {"different, untouched start", copy(otherChange(), 5), untouched, state(0, false), false,
         Action::adopt(copy(otherChange(), 5))},
        {"different, turning on changed", copy(otherChange(), 5), changed(), state(0, false), false,
         Action::ask({Reason::turningOn, copy(otherChange(), 5)})},
    };
    for (const auto& each : rows)
        EXPECT_EQ(AppearanceSync::afterReading(each.account, each.local, each.state, each.seenCopy), each.action)
            << each.row;
}

TEST(AppearanceSyncRules, AfterSigningInTheAccountWins)
{
    EXPECT_EQ(AppearanceSync::afterSigningIn(std::nullopt, AppearanceDocument::untouched()), Action::none());
    EXPECT_EQ(AppearanceSync::afterSigningIn(std::nullopt, changed()), Action::push(0));
    EXPECT_EQ(AppearanceSync::afterSigningIn(copy(changed(), 6), changed()), Action::remember(6));
    // Unlike after reading, a differing account copy is adopted without a question, even though
    // the local document was changed.
    EXPECT_EQ(AppearanceSync::afterSigningIn(copy(otherChange(), 6), changed()), Action::adopt(copy(otherChange(), 6)));
}

TEST(AppearanceSyncRules, AnAnswerKeepsOneSide)
{
    const AppearanceSyncQuestion question{Reason::turningOn, copy(otherChange(), 8)};
    // True keeps this computer's appearance and pushes it over revision 8, the one the question
    // was about.
    EXPECT_EQ(AppearanceSync::answer(question, true), Action::push(8));
    EXPECT_EQ(AppearanceSync::answer(question, false), Action::adopt(copy(otherChange(), 8)));
}

}  // namespace
}  // namespace tarnel
