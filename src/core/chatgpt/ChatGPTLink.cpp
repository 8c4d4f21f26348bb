/*
 * Runs the poll loop as a chain of callbacks. step opens a link when there is none and otherwise
 * polls; polled sorts the batch, nextEnvelope hands over one command at a time, and envelopeDone
 * goes on to the next or opens a new link. Failures wait with a growing delay and then step again.
 * halt cancels the loop's token and changes loopID_, so a callback that arrives afterwards finds
 * through current that it is stale.
 */
#include "core/chatgpt/ChatGPTLink.h"

#include "core/chatgpt/ChatGPTLinkTasks.h"
#include "core/common/Clock.h"
#include "core/common/Uuid.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// The `id` text of a turn-on reply; none when it is missing or not text.
std::optional<std::string> linkIdentifier(const Json* json)
{
    if (json == nullptr || !json->is_object()) return std::nullopt;
    const auto found = json->find("id");
    if (found == json->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Called only after linkIdentifier has found an id, so json is a non-null object here. A missing
// key, a value that isn't a Boolean and false all count as no confirmation.
bool confirmsWorkspaceOnly(const Json* json)
{
    const auto found = json->find("workspaceOnly");
    return found != json->end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

// Separates the two meanings of a 410: with this code the switch goes off, without it the loop
// opens a new link.
bool ChatGPTLink::movedElsewhere(const Json* json)
{
    if (json == nullptr || !json->is_object()) return false;
    const auto found = json->find("code");
    return found != json->end() && found->is_string() && found->get<std::string>() == "tarnel_moved";
}

const std::string ChatGPTLink::notOffered =
    "This Planwright doesn't offer ChatGPT control for Tarnel yet. Ask your administrator to update it.";
const std::string ChatGPTLink::moved = "ChatGPT control moved to Tarnel on another computer.";
const std::string ChatGPTLink::notWorkspaceOnly =
    "This Planwright doesn't yet keep ChatGPT control to Brimmoral's ChatGPT Business workspace, so Tarnel won't "
    "turn it on.";
const std::string ChatGPTLink::unreachable = "Can't reach the Planwright. Tarnel keeps trying while the switch is on.";
const std::string ChatGPTLink::signedOut = "ChatGPT control ended: Tarnel signed out of the Planwright.";
const std::string ChatGPTLink::otherAccount =
    "ChatGPT control ended: Tarnel signed in to the Planwright as someone else. Turn it on again to use that "
    "account.";
const std::string ChatGPTLink::signInFirst = std::string(chatgptSignInFirst);
const std::string ChatGPTLink::turnedOnTooOften =
    "ChatGPT control was turned on too often. Tarnel tries again in a moment.";

ChatGPTLinkOptions::ChatGPTLinkOptions(Request sendRequest, Account readAccount, Generation readGeneration,
                                       Run runCommand, State readState, Changed publishStatus, Wait waitSeconds,
                                       Post postJob)
    : request(std::move(sendRequest)), account(std::move(readAccount)), generation(std::move(readGeneration)),
      run(std::move(runCommand)), state(std::move(readState)), changed(std::move(publishStatus)),
      wait(std::move(waitSeconds)), post(std::move(postJob)), now([] { return Clock::system().now(); })
{
}

// The constructor is private, so std::make_shared can't reach it. The object must be owned by a
// shared_ptr because its callbacks use shared_from_this and weak_from_this.
std::shared_ptr<ChatGPTLink> ChatGPTLink::make(Options options)
{
    return std::shared_ptr<ChatGPTLink>(new ChatGPTLink(std::move(options)));
}

ChatGPTLink::ChatGPTLink(Options options) : options_(std::move(options)), loopID_(randomUUIDText()) {}

ChatGPTLink::~ChatGPTLink() = default;

// Worked out afresh from the fields and the current account on each call. last_ outlives a halt
// until the next start clears it, so it is shown only while the link is on.
ChatGPTStatus ChatGPTLink::status() const
{
    const auto account = options_.account();
    ChatGPTStatus status;
    status.state =
        !on_ ? ChatGPTStatus::State::off : (connected_ ? ChatGPTStatus::State::on : ChatGPTStatus::State::connecting);
    status.signedIn = account.has_value();
    status.email = account;
    status.error = error_;
    if (on_) status.last = last_;
    return status;
}

void ChatGPTLink::publish() { options_.changed(status()); }

// A second call while on does nothing, which keeps it to one loop. The fields are reset and the
// new loopID_ set before the first step is posted, because step tests them through current.
void ChatGPTLink::start()
{
    if (on_) return;
    if (!options_.account()) {
        error_ = signInFirst;
        publish();
        return;
    }
    on_ = true;
    error_.reset();
    last_.reset();
    connected_ = false;
    linkID_.reset();
    // Kept so that accountChanged can tell a later sign-in from the one this link was started
    // under.
    generation_ = options_.generation();
    loopID_ = randomUUIDText();
    publish();
    auto loop = std::make_shared<Loop>();
    loop->id = loopID_;
    // The token is shared with the loop, so setting cancelled in halt reaches every callback that
    // holds the loop.
    loop_ = loop->task;
    // The loop holds the link only once it runs; a link released before then is not kept alive.
    options_.post([weak = weak_from_this(), loop] {
        if (const auto self = weak.lock()) self->step(loop);
    });
}

// Ends the local side only and sends no request. It forgets linkID_, so a caller that wants the
// server link closed must already have its own copy of the id. Publishing comes last, when the
// status already reads as off.
void ChatGPTLink::halt(std::optional<std::string> error)
{
    if (loop_) loop_->cancelled = true;
    loop_.reset();
    loopID_ = randomUUIDText();
    if (reportTask_) reportTask_->cancelled = true;
    reportTask_.reset();
    on_ = false;
    connected_ = false;
    reportPending_ = false;
    busy_ = false;
    linkID_.reset();
    // A report in flight is left to finish; only the link forgets it.
    reportSend_.reset();
    error_ = std::move(error);
    publish();
}

void ChatGPTLink::stop(std::optional<std::string> error, std::function<void()> done)
{
    // Copied before halt clears it; without the copy there would be no id left to turn off.
    const auto id = linkID_;
    halt(std::move(error));
    if (id) {
        turnOff(*id, std::move(done));
    } else if (done) {
        done();
    }
}

// The callback holds only done, not the link, and doesn't look at the outcome, so done runs after
// a failed request too.
void ChatGPTLink::turnOff(const std::string& id, std::function<void()> done)
{
    auto body = std::make_shared<const Json>(Json{{"id", id}});
    options_.request("DELETE", {}, std::move(body), [done = std::move(done)](const Options::Outcome&) {
        if (done) done();
    });
}

void ChatGPTLink::accountChanged()
{
    // halt publishes by itself, hence the early returns; the last line serves session changes that
    // leave the link as it was.
    if (on_) {
        if (!options_.account()) {
            halt(signedOut);
            return;
        }
        if (options_.generation() != generation_) {
            halt(otherAccount);
            return;
        }
    }
    publish();
}

// on_ alone would accept a callback from an earlier loop once the link has been started again. The
// loop's id and token tell the two apart.
bool ChatGPTLink::current(const std::shared_ptr<Token>& task, const std::string& loop) const
{
    return on_ && loopID_ == loop && !task->cancelled;
}

// Both branches end in a callback that comes back here, so each round picks afresh between opening
// and polling by whether linkID_ is set.
void ChatGPTLink::step(const std::shared_ptr<Loop>& loop)
{
    if (!current(loop->task, loop->id)) return;
    if (!linkID_) {
        turnOn(loop);
    } else {
        poll(loop);
    }
}

void ChatGPTLink::turnOn(const std::shared_ptr<Loop>& loop)
{
    auto self = shared_from_this();
    options_.request("POST", {}, std::make_shared<const Json>(Json::object()),
                     [self, loop](const Options::Outcome& outcome) { self->turnedOn(loop, outcome); });
}

// On true the link is already halted and the caller must return without scheduling another step.
bool ChatGPTLink::haltedBy(int status, const Json* json)
{
    if (status == 401 || status == 403) {
        halt(message(json).value_or(std::string(PlanwrightError::noChatGPT)));
        return true;
    }
    if (status == 404) {
        halt(notOffered);
        return true;
    }
    return false;
}

void ChatGPTLink::turnedOn(const std::shared_ptr<Loop>& loop, const Options::Outcome& outcome)
{
    const auto* json = outcome.reply.json.get();
    const auto status = outcome.reply.status;
    if (!current(loop->task, loop->id)) {
        // The switch went off while the turn-on was out: the link it opened must not stay open.
        if (!outcome.error && status == 200) {
            if (const auto id = linkIdentifier(json)) turnOff(*id, {});
        }
        return;
    }
    if (outcome.error) {
        thrown(loop, outcome.error, false);
        return;
    }
    if (haltedBy(status, json)) return;
    // A 200 without a readable id falls through to the retry at the end, like a server error.
    if (status == 200) {
        if (const auto id = linkIdentifier(json)) {
            if (!confirmsWorkspaceOnly(json)) {
                // The switch goes off first, then the link just opened is given back; id is a
                // local copy, and linkID_ was not yet set.
                halt(notWorkspaceOnly);
                turnOff(*id, {});
                return;
            }
            linkID_ = *id;
            setConnected(true, std::nullopt);
            // A new link is polled from 0; the cursor reached on an earlier link is not carried
            // over.
            loop->cursor = 0;
            loop->backoff = 1;
            step(loop);
            return;
        }
    }
    // The server's own text wins; without one, a 429 gets the wording for too many turn-ons and
    // the rest count as unreachable.
    failed(loop, message(json).value_or(status == 429 ? turnedOnTooOften : unreachable), loop->backoff);
}

void ChatGPTLink::poll(const std::shared_ptr<Loop>& loop)
{
    // Acknowledgements for this batch go to the link it came from, so its id is kept with the
    // loop.
    loop->polledLink = *linkID_;
    auto self = shared_from_this();
    Options::Query query{{"id", *linkID_}, {"after", std::to_string(loop->cursor)}};
    options_.request("GET", std::move(query), nullptr,
                     [self, loop](const Options::Outcome& outcome) { self->polled(loop, outcome); });
}

void ChatGPTLink::polled(const std::shared_ptr<Loop>& loop, const Options::Outcome& outcome)
{
    if (!current(loop->task, loop->id)) return;
    if (outcome.error) {
        thrown(loop, outcome.error, false);
        return;
    }
    const auto* json = outcome.reply.json.get();
    const auto status = outcome.reply.status;
    if (haltedBy(status, json)) return;
    if (status == 410) {
        if (movedElsewhere(json)) {
            halt(moved);
            return;
        }
        // The server gave the link up: open a new one at once.
        linkID_.reset();
        setConnected(false, std::nullopt);
        step(loop);
        return;
    }
    // Another status and a 200 with an unusable body end the same way: no envelope runs, and the
    // same cursor is polled again after a wait.
    auto batch = status == 200 ? ChatGPTEnvelope::batch(json) : std::nullopt;
    if (!batch) {
        failed(loop, message(json).value_or(unreachable), loop->backoff);
        return;
    }
    // The time limit of every command in the batch counts from here, not from its own turn. With a
    // limit of 20 seconds, a first command that takes 15 leaves 5 for the second.
    loop->arrived = options_.now();
    setConnected(true, std::nullopt);
    if (reportPending_) report();
    // nextEnvelope skips by cursor, so the order must ascend: with 7 before 5, finishing 7 would
    // skip 5. Of two with the same number, the stable sort keeps the one sent first in front, and
    // once it is acknowledged the other is skipped.
    std::stable_sort(batch->commands.begin(), batch->commands.end(),
                     [](const ChatGPTEnvelope& a, const ChatGPTEnvelope& b) { return a.seq < b.seq; });
    loop->envelopes = std::move(batch->commands);
    loop->batchSeq = batch->seq;
    loop->next = 0;
    nextEnvelope(loop);
}

// Hands over one command and returns; envelopeDone calls it again after the acknowledgement, so
// commands don't overlap. When none is left, the cursor advances and the next poll begins.
void ChatGPTLink::nextEnvelope(const std::shared_ptr<Loop>& loop)
{
    while (loop->next < loop->envelopes.size()) {
        const auto& envelope = loop->envelopes[loop->next++];
        if (envelope.seq <= loop->cursor) continue;
        handle(loop, envelope);
        return;
    }
    loop->envelopes.clear();
    // The larger value keeps the cursor from going back: after envelope 7 in a batch numbered 6 it
    // stays at 7.
    loop->cursor = std::max(loop->cursor, loop->batchSeq);
    loop->backoff = 1;
    step(loop);
}

// The cursor moves only when the server has taken the acknowledgement. After an error it stays
// put, so the next poll on this link asks again from the last acknowledged command.
void ChatGPTLink::envelopeDone(const std::shared_ptr<Loop>& loop, std::int64_t seq, std::optional<bool> accepted,
                               std::exception_ptr error)
{
    if (error) {
        loop->envelopes.clear();
        thrown(loop, error, true);
        return;
    }
    if (accepted.value_or(false)) {
        if (reportPending_) report();
        loop->cursor = seq;
        nextEnvelope(loop);
        return;
    }
    // The link was lost: the rest of the batch goes with it, and a new link opens at once.
    loop->envelopes.clear();
    linkID_.reset();
    setConnected(false, std::nullopt);
    loop->backoff = 1;
    step(loop);
}

// linkID_ is kept, so the next step polls the same link if one was open. Repeated failures wait 1,
// 2, 4, 8, 16 and then 30 seconds, until a success sets the delay back to 1.
void ChatGPTLink::failed(const std::shared_ptr<Loop>& loop, std::optional<std::string> message, double wait)
{
    setConnected(false, std::move(message));
    auto self = shared_from_this();
    options_.wait(wait, [self, loop, wait] {
        if (!self->on_) return;
        loop->backoff = std::min(wait * 2, 30.0);
        self->step(loop);
    });
}

// Decides whether an error ends the link or is waited out. The exception is rethrown to learn its
// type; a changed sign-in, a signed-out session or a missing scope halts, and the rest is retried.
void ChatGPTLink::thrown(const std::shared_ptr<Loop>& loop, std::exception_ptr error, bool afterAcknowledgement)
{
    if (!current(loop->task, loop->id)) return;
    // An error passed on by an acknowledgement starts from one second, whatever delay the polls
    // had reached.
    const double wait = afterAcknowledgement ? 1 : loop->backoff;
    try {
        std::rethrow_exception(error);
    } catch (const ChatGPTSignInChanged&) {
        halt(options_.account() ? otherAccount : signedOut);
    } catch (const PlanwrightError& failure) {
        if (failure.errorCase() == PlanwrightError::Case::signedOut || failure.code() == "insufficient_scope") {
            halt(failure.errorDescription());
        } else {
            failed(loop, failure.errorDescription(), wait);
        }
    } catch (...) {
        failed(loop, unreachable, wait);
    }
}

}  // namespace tarnel
