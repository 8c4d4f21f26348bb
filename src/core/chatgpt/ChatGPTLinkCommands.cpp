/*
 * Takes one envelope from the repeat guard to its acknowledgement. handle answers a repeat from
 * ran_ or has answer run the command against a time limit; answered then passes the result to
 * acknowledge, and acknowledgeAttempt sends it until it is taken, given up or ended by an error.
 * That result goes to envelopeDone, which moves the poll loop on. A request is remembered before
 * its command runs, so a second delivery is recognised even while the first has no answer.
 */
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/chatgpt/ChatGPTLinkTasks.h"
#include "core/common/Error.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// Whichever of a command and its time limit ends first answers; the other is ignored.
struct CommandRace {
    // Shared by the command's callback and the timer's: the first to find it false sets it and
    // answers. Both run on the main thread, so it needs no lock.
    bool done = false;
};

// A refusal the server gives for good: sending the same acknowledgement again can never succeed.
bool refusedForGood(int status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

// Errors an acknowledgement does not retry: the poll loop decides what they mean.
bool endsAcknowledgement(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ChatGPTSignInChanged&) {
        return true;
    } catch (const PlanwrightError& failure) {
        return failure.errorCase() == PlanwrightError::Case::signedOut || failure.code() == "insufficient_scope";
    } catch (...) {
        // A cancelled request isn't sent again from here; it reaches thrown, which polls again
        // after a wait if the loop is still current.
        return kindOf(error) == ErrorKind::cancelled;
    }
}

std::string failureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        return failure.errorDescription();
    } catch (...) {
        return ChatGPTLink::unreachable;
    }
}

}  // namespace

const std::string ChatGPTLink::unfinished =
    "Tarnel took the command but didn't finish it in time, so it was called off. Read the screen to see what the "
    "panel shows.";
const std::string ChatGPTLink::late = "Tarnel got this command too late to run it, so nothing changed. Ask again.";
const std::string ChatGPTLink::repeatDone = "Tarnel already did this request, so it wasn't done again.";
const std::string ChatGPTLink::repeatUnconfirmed =
    "Tarnel took this request before and never confirmed it, so it wasn't run again. Read the screen to see what it "
    "did.";
const std::string ChatGPTLink::repeatRefused =
    "This request came before and Tarnel didn't do it then, so it wasn't tried again.";
const std::string ChatGPTLink::tooMany =
    "Tarnel is keeping its most recent changes for ten minutes so that none runs twice, and has no room for another "
    "yet. Nothing changed; ask again in a few minutes.";

// Relies on ran_ being ordered by time: the first entry still within the window ends the search,
// and everything before it goes. An entry exactly 600 seconds old stays; one of 601 is dropped.
void ChatGPTLink::prune()
{
    const auto now = options_.now();
    const auto stale = std::find_if(ran_.begin(), ran_.end(), [&](const auto& entry) {
        return now.secondsSince(entry.second->at) <= repeatSeconds;
    });
    ran_.erase(ran_.begin(), stale);
}

// Pruning comes first, so a request older than the window counts as new.
std::shared_ptr<ChatGPTLink::Ran> ChatGPTLink::ranBefore(std::string_view key)
{
    prune();
    const auto found = std::find_if(ran_.begin(), ran_.end(), [&](const auto& entry) { return entry.first == key; });
    return found == ran_.end() ? nullptr : found->second;
}

std::size_t ChatGPTLink::remembering()
{
    prune();
    return ran_.size();
}

// The entry is shared, so answer can fill in the outcome later, even if prune has removed it from
// the list by then.
std::shared_ptr<ChatGPTLink::Ran> ChatGPTLink::remember(const std::string& key)
{
    auto ran = std::make_shared<Ran>();
    ran->at = options_.now();
    // An older entry with this key goes before the new one is appended. That keeps one entry per
    // key and the list in time order, which prune needs.
    std::erase_if(ran_, [&](const auto& entry) { return entry.first == key; });
    ran_.emplace_back(key, ran);
    return ran;
}

void ChatGPTLink::handle(const std::shared_ptr<Loop>& loop, const ChatGPTEnvelope& envelope)
{
    if (!current(loop->task, loop->id)) return;
    auto self = shared_from_this();
    // The envelope is captured by value, because the loop's vector may be cleared before the
    // answer comes.
    auto answered = [self, loop, envelope](ChatGPTAnswer answer, bool wasRun) {
        self->answered(loop, envelope, std::move(answer), wasRun);
    };
    // Stays set until the acknowledgement has ended, the loop proves stale or halt clears it.
    busy_ = true;
    if (envelope.request) {
        const auto before = ranBefore(*envelope.request);
        if (before) {
            // A repeat gets the first outcome with the panel state of now, and its command isn't
            // run. The note set here stands when the first run has recorded no answer.
            ChatGPTAnswer repeat{.ok = false, .note = repeatUnconfirmed, .state = options_.state()};
            if (before->answer) {
                repeat.ok = before->answer->ok;
                if (before->answer->ok) {
                    repeat.note = repeatDone;
                } else if (before->answer->note) {
                    repeat.note =
                        ChatGPTControl::clip(repeatRefused + " " + *before->answer->note, ChatGPTControl::noteLength);
                } else {
                    repeat.note = repeatRefused;
                }
            }
            answered(std::move(repeat), false);
            return;
        }
        // When the list is full the new request is refused instead of the oldest being forgotten,
        // since a forgotten request could run twice. Commands without a request skip this check;
        // readEnvelope lets no Act through without one.
        if (remembering() >= options_.repeatLimit) {
            answered(ChatGPTAnswer{.ok = false, .note = tooMany, .state = options_.state()}, false);
            return;
        }
    }
    // The flag is true for a late refusal too, but answered also wants ok before it shows a
    // command as the last one.
    answer(envelope.command, envelope.by, envelope.request, loop->arrived, loop->id, loop->task,
           [answered](ChatGPTAnswer answer) { answered(std::move(answer), true); });
}

void ChatGPTLink::answered(const std::shared_ptr<Loop>& loop, const ChatGPTEnvelope& envelope, ChatGPTAnswer answer,
                           bool wasRun)
{
    if (!current(loop->task, loop->id)) {
        busy_ = false;
        return;
    }
    // Only a command that ran now and succeeded is shown as the last one; repeats, refusals and
    // state queries leave it alone.
    if (wasRun && answer.ok && !std::holds_alternative<ChatGPTCommand::State>(envelope.command.value)) {
        last_ = ChatGPTStatus::Last{.by = envelope.by, .summary = envelope.command.summary(), .at = options_.now()};
        publish();
    }
    auto self = shared_from_this();
    auto send = [self, loop, seq = envelope.seq, answer = std::move(answer)] {
        self->acknowledge(loop->polledLink, seq, answer, loop->id, loop->task,
                          [self, loop, seq](std::optional<bool> accepted, std::exception_ptr error) {
                              if (!self->current(loop->task, loop->id)) {
                                  self->busy_ = false;
                                  return;
                              }
                              // Cleared before envelopeDone, which may start the next envelope at
                              // once and set it again.
                              self->busy_ = false;
                              self->envelopeDone(loop, seq, accepted, error);
                          });
    };
    // An acknowledgement never overtakes a state report in flight.
    if (reportSend_ && !reportSend_->ended) {
        // The report's waiters hold the closure, so the acknowledgement goes out once that report
        // has ended.
        reportSend_->waiters.push_back(std::move(send));
    } else {
        send();
    }
}

void ChatGPTLink::answer(const ChatGPTCommand& command, const std::string& by,
                         const std::optional<std::string>& request, Date arrived, const std::string& loop,
                         const std::shared_ptr<Token>& task, std::function<void(ChatGPTAnswer)> done)
{
    std::shared_ptr<Ran> entry;
    // Recorded before the deadline test and before the run, so every path below has an entry to
    // write its outcome to.
    if (request) entry = remember(*request);
    const auto deadline = arrived.advanced(options_.runLimit);
    const auto isStateQuery = std::holds_alternative<ChatGPTCommand::State>(command.value);
    // For an arrival at second 100 and a limit of 20, a command still runs at 119 and is refused
    // at 120. A state query is exempt from this refusal.
    if (!isStateQuery && !(options_.now() < deadline)) {
        if (entry) entry->answer = Ran::Outcome{.ok = false, .note = late};
        done(ChatGPTAnswer{.ok = false, .note = late, .state = options_.state()});
        return;
    }
    auto race = std::make_shared<CommandRace>();
    // The two tasks of the race keep no hold on the link: their own copies of the wiring do.
    auto finish = [entry, state = options_.state, done = std::move(done)](std::optional<ChatGPTAnswer> answer) {
        // No answer means that the timer won. The outcome is written to the entry even if the link
        // has been halted meanwhile, so a repeat after a restart still gets it.
        if (!answer) {
            if (entry) entry->answer = Ran::Outcome{.ok = false, .note = unfinished};
            done(ChatGPTAnswer{.ok = false, .note = unfinished, .state = state()});
            return;
        }
        if (entry) entry->answer = Ran::Outcome{.ok = answer->ok, .note = answer->note};
        done(std::move(*answer));
    };
    // Handed to run as a test it can call while it works. It turns false once the timer has
    // answered, the deadline has passed, or the link is halted, restarted or gone. The weak
    // pointer keeps the command from holding the link alive.
    auto stillValid = [race, weak = weak_from_this(), now = options_.now, deadline, loop, task] {
        const auto self = weak.lock();
        return !race->done && now() < deadline && self && self->on_ && self->loopID_ == loop && !task->cancelled;
    };
    options_.post([run = options_.run, command, by, stillValid, race, finish] {
        // An answer that comes after the timer is ignored, so the entry keeps the unfinished
        // outcome that was already sent.
        run(command, by, stillValid, [race, finish](ChatGPTAnswer answer) {
            if (race->done) return;
            race->done = true;
            finish(std::move(answer));
        });
    });
    options_.post([wait = options_.wait, now = options_.now, deadline, race, finish] {
        // Measured when this job runs, not when it was posted. With a deadline at 120, running at
        // 112 waits 8 seconds; at 125 the difference is −5 and the wait becomes 0.
        wait(std::max(deadline.secondsSince(now()), 0.0), [race, finish] {
            if (race->done) return;
            race->done = true;
            finish(std::nullopt);
        });
    });
}

void ChatGPTLink::acknowledge(const std::string& id, std::int64_t seq, const ChatGPTAnswer& done,
                              const std::string& loop, const std::shared_ptr<Token>& task, Acknowledged result)
{
    Json ack{{"seq", seq}, {"ok", done.ok}};
    if (done.note) ack["note"] = ChatGPTControl::clip(*done.note, ChatGPTControl::noteLength);
    // Built once: a retried acknowledgement carries the answer and state as they were.
    auto body = std::make_shared<const Json>(Json{{"id", id}, {"state", done.state.json()}, {"ack", std::move(ack)}});
    acknowledgeAttempt(std::move(body), 1, loop, task, std::move(result));
}

void ChatGPTLink::acknowledgeAttempt(std::shared_ptr<const Json> body, double delay, const std::string& loop,
                                     const std::shared_ptr<Token>& task, Acknowledged result)
{
    // False normally means a lost link, but the callback from answered tests current itself, so
    // for a stale loop it only clears busy_ and opens nothing.
    if (!current(task, loop)) {
        result(false, nullptr);
        return;
    }
    auto self = shared_from_this();
    // Shows the link as connecting and sends the same body again after 1, 2, 4, 8, 16 and then 30
    // seconds. The poll loop stands still meanwhile, as it goes on only when result is called.
    auto retry = [self, body, delay, loop, task, result](std::optional<std::string> text) {
        self->setConnected(false, std::move(text));
        self->options_.wait(delay, [self, body, delay, loop, task, result] {
            // Only the switch is tested here; the next attempt tests the loop's id and token as
            // well.
            if (!self->on_) {
                result(false, nullptr);
                return;
            }
            self->acknowledgeAttempt(body, std::min(delay * 2, 30.0), loop, task, result);
        });
    };
    options_.request("PATCH", {}, body, [self, retry, result](const Options::Outcome& outcome) {
        if (outcome.error) {
            if (endsAcknowledgement(outcome.error)) {
                result(std::nullopt, outcome.error);
            } else {
                retry(failureText(outcome.error));
            }
            return;
        }
        const auto status = outcome.reply.status;
        const auto* json = outcome.reply.json.get();
        if (status >= 200 && status <= 299) {
            result(true, nullptr);
        } else if (status == 401 || status == 403) {
            // halt must come before result: the callback then finds the loop stale. The other way
            // round, envelopeDone would open a new link first.
            self->halt(message(json).value_or(std::string(PlanwrightError::noChatGPT)));
            result(false, nullptr);
        } else if (status == 404) {
            self->halt(notOffered);
            result(false, nullptr);
        } else if (status == 410) {
            // After a move the switch is off and nothing follows; on any other 410 the false
            // result makes envelopeDone open a new link.
            if (movedElsewhere(json)) self->halt(moved);
            result(false, nullptr);
        } else if (refusedForGood(status)) {
            // Sending it again can never succeed; the command's outcome stays with its request, and the
            // loop opens a new link instead of sticking on this envelope.
            result(false, nullptr);
        } else {
            // What is left, such as 408, 429 and the 5xx answers, may pass, so it is tried again.
            retry(message(json).value_or(unreachable));
        }
    });
}

}  // namespace tarnel
