/*
 * Turns microphone sound into text: start() readies the recognizer on the thread pool, begin()
 * opens the microphone and the first recognition task, and handle() folds answers into the heard
 * text. One dictation may span several tasks, with the text of earlier ones kept in `committed_`
 * and joined before the current one's. Silence, the length limit or finish() end the sound through
 * endAudio(), and complete() then publishes the text. The audio callback finds the current task in
 * `feed_` under its lock; level reports and answers are queued to the GUI thread, where turn and
 * request numbers drop late ones.
 */
#include "app/models/dictation/Dictation.h"

#include "app/models/Blocking.h"
#include "app/models/ClockAlarm.h"
#include "app/models/StaleGuard.h"
#include "app/platform/QtText.h"
#include "core/dictation/DictationText.h"
#include "core/dictation/LevelMeter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace tarnel {
namespace {

// Runs `action` on the GUI thread's event loop while the model still exists.
template <class Action>
void onModelThread(const QPointer<Dictation>& model, Action action)
{
    // The application object is the target, so the call is queued even if the model has gone; the
    // pointer is tested only when the action runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [model, action = std::move(action)]() mutable {
            if (model) action(*model);
        },
        Qt::QueuedConnection);
}

}  // namespace

Dictation::Dictation(Clock& clock, std::shared_ptr<DictationAudioInput> audio,
                     std::shared_ptr<SpeechRecognizer> recognizer, QObject* parent)
    : QObject(parent), clock_(clock), audio_(std::move(audio)), recognizer_(std::move(recognizer))
{
    audio_->onDevicesChanged([model = QPointer<Dictation>(this)] {
        if (model) Q_EMIT model->availabilityChanged();
    });
}

Dictation::~Dictation()
{
    cancelTask(preparing_);
    stopAudio();
}

const char* Dictation::rawValue(State state)
{
    switch (state) {
    case State::idle:
        return "idle";
    case State::starting:
        return "starting";
    case State::listening:
        return "listening";
    case State::finishing:
        return "finishing";
    }
    return "idle";
}

bool Dictation::available() const { return audio_->hasDevice(); }

void Dictation::start(std::vector<std::string> hints)
{
    if (isActive()) return;
    setProblem(std::nullopt);
    setState(State::starting);
    // Hints past the limit are dropped from the end, so callers put the important ones first.
    if (hints.size() > hintLimit) hints.resize(hintLimit);
    hints_ = std::move(hints);
    preparing_ = ModelTask::start([this](std::stop_token stop) { return prepare(std::move(stop)); });
}

void Dictation::start(const QStringList& hints)
{
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(hints.size()));
    for (const QString& hint : hints) words.push_back(hint.toStdString());
    start(std::move(words));
}

// Getting the recognizer ready stands where a permission request stands on other systems: the
// dictation is `starting` meanwhile, and a cancel lets its answer start nothing.
QCoro::Task<> Dictation::prepare(std::stop_token stop)
{
    const auto guard = StaleGuard<Dictation>::whileAlive(this, stop);
    // The work holds its own reference to the recognizer and does not touch the model, which may
    // be destroyed meanwhile.
    auto call = startOnThreadPool([recognizer = recognizer_] { return recognizer->prepare(); });
    auto got = co_await call;
    // Must come before any use of members: the model may be gone, or a cancel may have set the
    // state back to idle.
    if (guard.stale() || guard->state_ != State::starting) co_return;
    guard->preparing_.reset();
    if (blocking::failure(got) || !blocking::value(got)) {
        guard->setState(State::idle);
        guard->setProblem(guard->recognizer_->unavailableReason().value_or(unavailableMessage));
        co_return;
    }
    guard->begin();
}

void Dictation::begin()
{
    if (!audio_->hasDevice()) {
        setState(State::idle);
        setProblem(audio_->unavailableReason().value_or(noMicrophoneMessage));
        return;
    }
    const std::uint64_t turn = ++turn_;
    // The lock covers only the copying of the pointer. The copy keeps the task alive through
    // append() even if the GUI thread replaces it meanwhile, and the GUI thread does not wait for
    // recognition.
    auto tap = [feed = feed_, meter = dictation::LevelMeter(), model = QPointer<Dictation>(this),
                turn](const std::int16_t* samples, std::size_t frames, double sampleRate) mutable {
        std::shared_ptr<RecognitionTask> task;
        {
            std::lock_guard lock(feed->lock);
            task = feed->task;
        }
        if (task) task->append(samples, frames, sampleRate);
        if (const std::optional<double> level = meter.take(samples, frames, sampleRate))
            onModelThread(model, [turn, level = *level](Dictation& dictation) { dictation.report(turn, level); });
    };
    // Capture starts before the first task exists; until beginTask() fills the feed, samples reach
    // only the meter.
    if (const std::optional<std::string> failure = audio_->start(std::move(tap))) {
        setState(State::idle);
        setProblem(microphoneFailedPrefix + *failure);
        return;
    }
    capturing_ = true;
    committed_.clear();
    segment_.clear();
    segmentWords_ = 0;
    setHeard({}, {});
    restarts_ = 0;
    audioEnded_ = false;
    setState(State::listening);

    beginTask();
    waitForSilence(firstPartialWait);
    const Clock::Instant now = clock_.monotonic();
    limitTimer_ = std::make_unique<ClockAlarm>(clock_, now + lengthLimit, [this] { endAudio(); });
    scheduleRollover(now + rolloverInterval);
}

void Dictation::beginTask()
{
    // Raised before the task starts, so answers of the task being replaced no longer match in
    // handle().
    const std::uint64_t request = ++request_;
    auto handler = [model = QPointer<Dictation>(this), request](std::optional<RecognitionResult> result,
                                                                std::optional<RecognitionError> error) {
        onModelThread(model, [request, result = std::move(result), error = std::move(error)](Dictation& dictation) {
            dictation.handle(request, result, error);
        });
    };
    std::shared_ptr<RecognitionTask> task = recognizer_->startTask(hints_, std::move(handler));
    std::shared_ptr<RecognitionTask> previous = std::exchange(task_, task);
    {
        std::lock_guard lock(feed_->lock);
        // The new task enters the feed before the old one is cancelled, so the sound passes
        // straight from one to the other.
        feed_->task = std::move(task);
    }
    if (previous) previous->cancel();
    segment_.clear();
    segmentWords_ = 0;
}

void Dictation::handle(std::uint64_t request, std::optional<RecognitionResult> result,
                       std::optional<RecognitionError> error)
{
    if (!task_ || request != request_) return;
    if (result) {
        segment_ = result->text;
        segmentWords_ = result->segments;
        std::vector<std::string> readings;
        for (const std::string& reading : result->transcriptions) {
            // The main text is often among the readings and would repeat as an alternative;
            // skipped ones do not count towards the limit.
            if (reading == result->text) continue;
            if (readings.size() == alternativeLimit) break;
            readings.push_back(dictation::joined(committed_, reading));
        }
        setHeard(dictation::joined(committed_, result->text), std::move(readings));
        if (result->isFinal) {
            // A final result while sound still comes in ends only this task, and listening goes on
            // in another. After the audio has ended it ends the dictation.
            if (audioEnded_)
                complete(true);
            else
                continueInNewTask();
        } else if (!audioEnded_) {
            // Each partial result starts the wait anew, so only a pause in the words ends the
            // sound.
            waitForSilence(silenceWait);
        }
        return;
    }
    if (!error) return;
    // No speech, or a failure after some words were heard, is survivable while new tasks remain.
    // With a limit of 3, counts 0, 1 and 2 pass and 3 does not.
    if (!audioEnded_ && (error->noSpeech || !heard_.empty()) && restarts_ <= newTaskLimit - 1) {
        continueInNewTask();
        return;
    }
    // A real failure with nothing heard has no text to keep, so it reports a problem and does not
    // emit finished().
    if (!audioEnded_ && !error->noSpeech && heard_.empty()) {
        stopAudio();
        setState(State::idle);
        setProblem("Speech recognition stopped (" + error->description + "). Type the description instead.");
        return;
    }
    // Reached when the audio has ended or the new tasks are used up; what was heard so far is the
    // result.
    complete(true);
}

void Dictation::continueInNewTask()
{
    if (state_ != State::listening || audioEnded_ || restarts_ > newTaskLimit - 1) return;
    ++restarts_;
    // Everything heard becomes the fixed beginning before the new task starts, because its results
    // cover only its own sound. Rollovers count towards the same limit as restarts after errors.
    committed_ = heard_;
    beginTask();
}

void Dictation::waitForSilence(std::chrono::milliseconds wait)
{
    // Replacing the alarm drops the earlier wait, so one silence deadline stands at a time.
    silenceTimer_ = std::make_unique<ClockAlarm>(clock_, clock_.monotonic() + wait, [this] { endAudio(); });
}

void Dictation::scheduleRollover(Clock::Instant due)
{
    rolloverTimer_ = std::make_unique<ClockAlarm>(clock_, due, [this, due] {
        // Counted from the planned instant, not from now, so a late alarm does not shift the later
        // ones.
        scheduleRollover(due + rolloverInterval);
        continueInNewTask();
    });
}

void Dictation::endAudio()
{
    // Silence, the length limit and finish() all arrive here; the first one acts and the others do
    // nothing.
    if (!task_ || audioEnded_ || state_ != State::listening) return;
    audioEnded_ = true;
    setState(State::finishing);
    rolloverTimer_.reset();
    if (capturing_) audio_->stop();
    capturing_ = false;
    task_->endAudio();
    // The task stays in place so that its last answer can still arrive. If none completes the
    // dictation within the grace time, the text heard so far is used.
    silenceTimer_ = std::make_unique<ClockAlarm>(clock_, clock_.monotonic() + finishGrace, [this] { complete(true); });
}

void Dictation::complete(bool keep)
{
    // Makes a second completion harmless, such as a cancel after the final result: finished() is
    // not emitted twice.
    if (state_ == State::idle) return;
    std::string text = keep ? heard_ : std::string();
    std::vector<std::string> readings = keep ? alternatives_ : std::vector<std::string>();
    cancelTask(preparing_);
    stopAudio();
    setState(State::idle);
    setLevel(0);
    // A cancel clears the heard text, while a kept one stays readable after finished().
    if (!keep) setHeard({}, {});
    // Emitted last, when the state is idle again, so a listener may start the next dictation from
    // its slot.
    Q_EMIT finished(qtText(text), qtList(readings));
}

void Dictation::stopAudio()
{
    silenceTimer_.reset();
    limitTimer_.reset();
    rolloverTimer_.reset();
    if (capturing_) audio_->stop();
    capturing_ = false;
    {
        std::lock_guard lock(feed_->lock);
        // Emptied before the task is cancelled, so later sound finds no task. `heard_` is left
        // alone here, which lets complete() keep it.
        feed_->task.reset();
    }
    if (task_) {
        task_->endAudio();
        task_->cancel();
        task_.reset();
    }
    audioEnded_ = false;
    committed_.clear();
    segment_.clear();
    segmentWords_ = 0;
}

// A report of an earlier run, or one that arrives after the audio ended, would move the meter of
// a dictation that no longer listens.
void Dictation::report(std::uint64_t turn, double level)
{
    if (turn != turn_ || audioEnded_ || state_ != State::listening) return;
    setLevel(level);
}

void Dictation::finish() { endAudio(); }

// While still `starting`, this also stops the preparation and emits finished() with empty text.
void Dictation::cancel() { complete(false); }

void Dictation::clearProblem() { setProblem(std::nullopt); }

QString Dictation::joined(const QString& first, const QString& second) const
{
    return qtText(dictation::joined(first.toStdString(), second.toStdString()));
}

void Dictation::setState(State state)
{
    if (state_ == state) return;
    state_ = state;
    Q_EMIT stateChanged();
}

void Dictation::setHeard(std::string heard, std::vector<std::string> alternatives)
{
    // Alternatives count as a change too, so new readings of the same text reach the views.
    if (heard_ == heard && alternatives_ == alternatives) return;
    heard_ = std::move(heard);
    alternatives_ = std::move(alternatives);
    Q_EMIT heardChanged();
}

void Dictation::setLevel(double level)
{
    if (level_ == level) return;
    level_ = level;
    Q_EMIT levelChanged();
}

void Dictation::setProblem(std::optional<std::string> problem)
{
    if (problem_ == problem) return;
    problem_ = std::move(problem);
    Q_EMIT problemChanged();
}

QString Dictation::heardText() const { return qtText(heard_); }

QStringList Dictation::alternativeTexts() const { return qtList(alternatives_); }

QString Dictation::problemText() const { return qtText(problem_.value_or(std::string())); }

QString Dictation::unavailableReasonText() const
{
    // Speaks only of the microphone; a recognizer that cannot run shows up as a problem after
    // start().
    return available() ? QString() : qtText(audio_->unavailableReason().value_or(noMicrophoneMessage));
}

}  // namespace tarnel

#include "moc_Dictation.cpp"
