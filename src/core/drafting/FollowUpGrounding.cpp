// Follow-up actions, assumptions, questions, look-ups and the message of an answer, checked and
// capped.
#include "core/drafting/ProposalGrounding.h"

#include "core/drafting/DraftText.h"
#include "core/drafting/DraftingRequest.h"

#include <algorithm>

namespace tarnel::drafting {

namespace {

// Gives a pointer into the list that followUpRules() returns, or null when no rule carries that
// action, so callers have to test it before reading names or asks.
const FollowUpRule* followUpRule(const std::string& action)
{
    const auto& rules = followUpRules();
    auto found = std::find_if(rules.begin(), rules.end(), [&action](const FollowUpRule& rule) { return rule.action == action; });
    return found == rules.end() ? nullptr : &*found;
}

template <typename List>
bool holds(const List& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

// Fills droppedThen_, which groundFollowUps() reads, so this has to run first. An action the
// answer drops without it being in the pending draft is passed over silently. One that is pending
// but wasn't called off in words, or has no rule, stays and leaves a problem.
void ProposalGrounding::takeBackFollowUps()
{
    if (!pending_) {
        return;
    }
    const auto dropped = tidiedTexts(answer_.dropThen, 8);
    for (const auto& action : pending_->then) {
        if (!holds(dropped, action)) {
            continue;
        }
        const FollowUpRule* rule = followUpRule(action);
        if (rule != nullptr && calledOff(*rule->names)) {
            droppedThen_.push_back(action);
        } else {
            problems_.push_back("Kept “" + action + "” after applying: calling it off wasn't asked for.");
        }
    }
}

// The pending draft's actions come first, without repeats, then the new ones. With "save copy"
// pending and an answer of "save copy" and "read back", where "read back" wasn't asked for, the
// result is "save copy" and one problem.
std::vector<std::string> ProposalGrounding::groundFollowUps()
{
    const std::vector<std::string> draft = pending_ ? pending_->then : std::vector<std::string>();
    std::vector<std::string> actions;
    for (const auto& action : draft) {
        if (!holds(actions, action)) {
            actions.push_back(action);
        }
    }
    for (const auto& action : tidiedTexts(answer_.then, 4)) {
        const FollowUpRule* rule = followUpRule(action);
        // With nothing heard to check against, the answer is taken at its word. An action already
        // pending needs no second request, so repeating it raises no problem.
        if (!heard_ || holds(draft, action) || (rule != nullptr && askedHeard(*rule->asks))) {
            if (!holds(actions, action)) {
                actions.push_back(action);
            }
        } else {
            problems_.push_back("Left out “" + action + "” after applying: it wasn't asked for.");
        }
    }
    // Every follow-up is also one of the quote's actions, so the follow-ups decide what stays.
    actions.erase(std::remove_if(actions.begin(), actions.end(),
                                 [this](const std::string& action) {
                                     return holds(droppedThen_, action) || !holds(followUps, action);
                                 }),
                  actions.end());
    return actions;
}

// An empty list means the answer has nothing new to say, so the pending assumptions stand, unless
// the draft was started over and they no longer apply.
std::vector<std::string> ProposalGrounding::groundAssumptions() const
{
    auto assumptions = tidiedTexts(answer_.assumptions, 8);
    if (assumptions.empty() && !startOverTaken_ && pending_) {
        return pending_->assumptions;
    }
    return assumptions;
}

std::vector<DraftQuestion> ProposalGrounding::groundQuestions() const
{
    if (keep_) {
        return pending_ ? pending_->questions : std::vector<DraftQuestion>();
    }
    std::vector<DraftQuestion> questions;
    // The conditional yields a temporary vector in both cases, and binding it to a const reference
    // keeps it alive to the end of the method.
    const auto& asked = answer_.questions ? *answer_.questions : std::vector<DraftAnswer::Question>();
    // A question that is blank after tidying still uses up one of the three places; a fourth
    // question doesn't move up.
    for (std::size_t index = 0; index < std::min<std::size_t>(asked.size(), 3); ++index) {
        DraftQuestion question{tidied(asked[index].question), tidiedTexts(asked[index].options, 4)};
        if (!question.question.empty()) {
            questions.push_back(std::move(question));
        }
    }
    return questions;
}

std::vector<std::string> ProposalGrounding::groundCommands()
{
    if (keep_) {
        return {};
    }
    // SKUs of this answer and of the pending draft together are what a word such as "those" may
    // stand for in lookupsAsked().
    std::vector<std::string> drafted = answerSKUs_;
    if (pending_) {
        for (const auto& change : pending_->changes) {
            drafted.push_back(change.sku);
        }
    }
    // No readings and an empty list of readings differ: nullopt lets all the commands through,
    // while an empty list would back none of them.
    const auto readings = heard_ ? std::optional<std::vector<std::string>>(latest_) : std::nullopt;
    return lookupsAsked(tidiedTexts(answer_.commands, 4), readings, drafted, problems_);
}

std::optional<std::string> ProposalGrounding::groundMessage() const
{
    if (keep_) {
        return pending_ ? pending_->message : std::nullopt;
    }
    std::string message = tidied(answer_.message);
    return message.empty() ? std::nullopt : std::optional<std::string>(std::move(message));
}

}  // namespace tarnel::drafting
