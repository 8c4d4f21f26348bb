/*
 * Connects the ChatGPT link to the running application: it gives the link closures for sending
 * requests, naming the account, running commands, reading the panel state, waiting and posting
 * jobs, and publishes the status the link reports back. Configure builds the link and must come
 * before start, stop or report have any effect; until then they do nothing. Requests and commands
 * run as coroutines kept in one task set, and their results go back to the link on a later turn of
 * the event loop. The closures hold guarded pointers, so they notice when the models behind them
 * are gone.
 */
#include "app/models/chatgpt/ChatGPTControlModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/Blocking.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/platform/QtText.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTHandles.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/chatgpt/ChatGPTLinkReply.h"
#include "core/planwright/PlanwrightError.h"

#include <QCoroFuture>
#include <QFutureInterface>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <utility>

namespace tarnel {

namespace {

// Hands a finished piece of work to the link on a later turn: the link asks that no completion
// arrives while the closure that started the work is still running.
template <class Value>
void deliverLater(QObject* context, std::function<void(Value)> done, Value value)
{
    // The call is queued on the context object, so Qt drops it if that object is destroyed first
    // and the completion then doesn't run. The closure is mutable because it moves both captures
    // out when called.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); },
        Qt::QueuedConnection);
}

QCoro::Task<> sendRequest(QPointer<ChatGPTControlModel> context, QCoro::Task<ChatGPTLinkReply> request,
                          std::function<void(ChatGPTLinkOptions::Outcome)> done, std::stop_token stop)
{
    // The outcome is awaited instead of the request itself, so a failure comes back as something
    // to inspect and can be passed on to the link.
    auto call = outcomeOf(std::move(request));
    auto got = co_await call;
    // The model may have been destroyed or the task stopped during the wait. In both cases the
    // completion is dropped without a call, and the context is not touched.
    if (!context || stop.stop_requested()) co_return;
    ChatGPTLinkOptions::Outcome outcome;
    // An outcome is filled with either the error or the reply, not both.
    if (const auto failed = blocking::failure(got))
        outcome.error = failed;
    else
        outcome.reply = blocking::value(got);
    deliverLater(context.data(), std::move(done), std::move(outcome));
}

QCoro::Task<> sendAnswer(QPointer<ChatGPTControlModel> context, QCoro::Task<ChatGPTAnswer> run,
                         std::function<void(ChatGPTAnswer)> done, std::stop_token stop)
{
    ChatGPTAnswer answer = co_await run;
    if (!context || stop.stop_requested()) co_return;
    deliverLater(context.data(), std::move(done), std::move(answer));
}

// The panel when the application model is gone: items, empty, hidden.
const ChatGPTState& emptyState()
{
    // Static because callers get a reference, which must stay valid after the function returns.
    static const ChatGPTState state;
    return state;
}

}  // namespace

const std::vector<std::string> ChatGPTControlModel::chatgptDisclosure{
    "Turned on, Tarnel sends ChatGPT what its panel shows, through Brimmoral's Planwright, when ChatGPT asks and as "
    "the panel changes: the results, the selected result's details including prices and customers' contact details "
    "and addresses, and the quote.",
    "It works only from Brimmoral's ChatGPT Business workspace, whose chats OpenAI doesn't train on, never from a "
    "personal ChatGPT account (Free, Plus or Pro), which OpenAI may train on."};

ChatGPTControlModel::ChatGPTControlModel(AppModel* model, QObject* parent) : QObject(parent), model_(model) {}

ChatGPTControlModel::~ChatGPTControlModel() = default;

void ChatGPTControlModel::configure(AppModel& model, ChatGPTPanel panel)
{
    const QPointer<ChatGPTControlModel> self(this);
    Timing timing;
    timing.wait = [self](double seconds, std::function<void()> done) {
        if (!self) return;
        // Seconds become whole milliseconds: 0.25 gives 250, 0.2506 rounds to 251, and a negative
        // wait counts as 0, which still fires from the event loop and not inside this call.
        const auto delay =
            std::chrono::milliseconds(static_cast<long long>(std::llround(std::max(0.0, seconds) * 1000)));
        // With the model as context the timer's callback is dropped once the model is destroyed.
        QTimer::singleShot(delay, self.data(), std::move(done));
    };
    timing.post = [self](std::function<void()> job) {
        if (self) QMetaObject::invokeMethod(self.data(), std::move(job), Qt::QueuedConnection);
    };
    configure(model, std::move(panel), std::move(timing));
}

void ChatGPTControlModel::configure(AppModel& model, ChatGPTPanel panel, Timing timing)
{
    model_ = &model;
    // One table for the life of the link: a row keeps its handle in reports and in the checks of
    // the commands that name it.
    handles_ = std::make_shared<ChatGPTHandles>();
    // The closures below are kept by the link and may be called after the models they name are
    // gone. Guarded pointers turn null then, while the handle table is shared and so stays alive
    // as long as a closure needs it.
    const QPointer<ChatGPTControlModel> self(this);
    const QPointer<PlanwrightPaymentModel> session(&model.payments());
    const QPointer<AppModel> app(&model);
    const std::shared_ptr<ChatGPTHandles> handles = handles_;
    auto request = [self, session](std::string method, ChatGPTLinkOptions::Query query,
                                   std::shared_ptr<const Json> body,
                                   std::function<void(ChatGPTLinkOptions::Outcome)> done) {
        if (!self) return;
        // Without a session the request is still answered, with a signed-out error, so the link
        // isn't left waiting. The answer goes by deliverLater, as a direct call would run while
        // the link is still starting the request.
        if (!session) {
            ChatGPTLinkOptions::Outcome outcome;
            outcome.error = std::make_exception_ptr(PlanwrightError::signedOut(std::string(chatgptSignInFirst)));
            deliverLater(self.data(), std::move(done), std::move(outcome));
            return;
        }
        // The closure captures locals by reference, so it has to run before start returns. What
        // the work needs afterwards is moved or copied into the coroutine's parameters.
        self->requests_.keep(ModelTask::start([&](std::stop_token stop) {
            return sendRequest(self, session->screenLink(std::move(method), std::move(query), std::move(body)),
                               std::move(done), std::move(stop));
        }));
    };
    auto account = [session]() -> std::optional<std::string> {
        if (!session) return std::nullopt;
        return session->chatgptAccount();
    };
    // No value when the session is gone or ChatGPT isn't available in it; otherwise the sign-in
    // version as text.
    auto generation = [session]() -> std::optional<std::string> {
        if (!session || !session->chatgptAvailable()) return std::nullopt;
        return session->signInVersion().text();
    };
    auto run = [self, app, handles, panel](ChatGPTCommand command, std::string /*by*/, std::function<bool()> stillValid,
                                           std::function<void(ChatGPTAnswer)> done) {
        if (!self) return;
        // With the application model gone the command is refused with the closing note and an
        // empty panel, so the link still gets its answer.
        if (!app) {
            deliverLater(self.data(), std::move(done), ChatGPTAnswer{false, std::string(ChatGPTPanelCommands::closingNote), emptyState()});
            return;
        }
        self->requests_.keep(ModelTask::start([&](std::stop_token stop) {
            return sendAnswer(self, app->chatgptPanel().run(std::move(command), handles, panel, std::move(stillValid)),
                              std::move(done), std::move(stop));
        }));
    };
    // Reads the panel anew at each call. The return type is deduced as a plain value, so the link
    // gets a copy even of the shared empty state.
    auto state = [app, handles, panel]() { return app ? app->chatgptPanel().state(*handles, panel) : emptyState(); };
    auto changed = [self](const ChatGPTStatus& status) {
        if (self) self->setStatus(status);
    };
    // A link held before is let go, not stopped: the shell configures once, before any start.
    ChatGPTLinkOptions options(std::move(request), std::move(account), std::move(generation), std::move(run),
                               std::move(state), std::move(changed), std::move(timing.wait), std::move(timing.post));
    // Replaced only when a clock was given; otherwise the options keep the one they have.
    if (timing.now) options.now = std::move(timing.now);
    link_ = ChatGPTLink::make(std::move(options));
    // Takes over the new link's status at once, so what is published belongs to this link even
    // before it reports a change.
    setStatus(link_->status());
}

// Asks the link itself, whereas the `on` property goes by the last published status and counts
// connecting as on.
bool ChatGPTControlModel::isOn() const { return link_ && link_->isOn(); }

void ChatGPTControlModel::start()
{
    if (link_) link_->start();
}

void ChatGPTControlModel::stop()
{
    if (link_) link_->stop(std::nullopt);
}

QCoro::Task<> ChatGPTControlModel::stopNow()
{
    if (!link_) co_return;
    // Copies of a QFutureInterface share one state, so finishing the copy in the callback finishes
    // the future awaited here. If the link is off at once and calls back before the future is
    // taken, the future is already finished and the wait ends immediately.
    QFutureInterface<void> stopped;
    stopped.reportStarted();
    link_->stop(std::nullopt, [stopped]() mutable { stopped.reportFinished(); });
    QFuture<void> future = stopped.future();
    co_await future;
}

void ChatGPTControlModel::report()
{
    if (link_) link_->report();
}

void ChatGPTControlModel::accountChanged()
{
    if (link_) link_->accountChanged();
}

void ChatGPTControlModel::setSwitch(bool on)
{
    if (on)
        start();
    else
        stop();
}

void ChatGPTControlModel::copyMessage()
{
    if (model_) model_->selection().copy(ChatGPTControl::prompt, "Message");
}

void ChatGPTControlModel::openChatGPT()
{
    // Clears the note of an earlier attempt first, so it doesn't stay beside a new one. The
    // callback sets it again if the page could not be opened.
    setNotOpened(false);
    if (!model_) return;
    model_->openPage(ChatGPTControl::link(), [self = QPointer<ChatGPTControlModel>(this)] {
        if (self) self->setNotOpened(true);
    });
}

QString ChatGPTControlModel::notOpenedText() const { return notOpened_ ? qtText(ChatGPTControl::notOpened) : QString(); }

void ChatGPTControlModel::setNotOpened(bool notOpened)
{
    // Signals only on a real change, so clearing a note that isn't there causes no update in QML.
    if (notOpened_ == notOpened) return;
    notOpened_ = notOpened;
    Q_EMIT notOpenedChanged();
}

// The opener does nothing until the shell sets it, so this can be called before then.
void ChatGPTControlModel::requestWindow() { openWindow(); }

void ChatGPTControlModel::requestSettings() { openSettings(); }

std::string ChatGPTControlModel::line(const ChatGPTStatus& status)
{
    const std::string who = status.email.value_or("your Brimmoral account");
    switch (status.state) {
    case ChatGPTStatus::State::off:
        // Signed out comes first, since the "Off" sentence names an account and makes sense only
        // with one signed in.
        if (!status.signedIn) return std::string(chatgptSignInFirst);
        return "Off. Turned on, ChatGPT connected as " + who + " drives Tarnel's panel.";
    case ChatGPTStatus::State::connecting:
        return "Connecting to the Planwright…";
    case ChatGPTStatus::State::on:
        return "On: ChatGPT, signed in as " + who + ", can show and find things in Tarnel's panel and build the quote.";
    }
    // Reached only if the state matches none of the cases above.
    return {};
}

void ChatGPTControlModel::setStatus(const ChatGPTStatus& status)
{
    // An equal status is dropped, so repeated reports from the link don't make QML read all the
    // status properties again.
    if (status == status_) return;
    status_ = status;
    Q_EMIT statusChanged();
}

QString ChatGPTControlModel::stateText() const { return qtText(rawValue(status_.state)); }

QString ChatGPTControlModel::lineText() const { return qtText(line(status_)); }

QString ChatGPTControlModel::errorText() const { return qtText(status_.error); }

QString ChatGPTControlModel::lastSummaryText() const
{
    return status_.last ? qtText(status_.last->summary) : QString();
}

QString ChatGPTControlModel::badgeLabel() const
{
    QString label = QStringLiteral("ChatGPT control is on");
    if (status_.last) label += QStringLiteral(". Last: ") + qtText(status_.last->summary);
    return label;
}

QString ChatGPTControlModel::linkText() const { return qtText(ChatGPTControl::link()); }

QStringList ChatGPTControlModel::disclosure() const
{
    QStringList lines;
    for (const std::string& text : chatgptDisclosure) lines.append(qtText(text));
    return lines;
}

}  // namespace tarnel

#include "moc_ChatGPTControlModel.cpp"
