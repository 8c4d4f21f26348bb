#pragma once

#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/dictation/DictationAudioInput.h"
#include "app/models/dictation/SpeechRecognizer.h"
#include "core/common/Clock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class ClockAlarm;

// Turns speech from the microphone into text for the describe-a-quote sheet. While the user speaks
// it publishes the text heard so far, up to four other readings, an input level for the meter and a
// one-sentence problem when dictation cannot run; when a dictation ends it hands the final text and
// the other readings to its owner through `finished`. One dictation is carried by a chain of
// recognition tasks on the same microphone stream, each continuing the text of the one before.
class Dictation : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Dictation belongs to the application model.")
    Q_PROPERTY(QString state READ stateText NOTIFY stateChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged)
    Q_PROPERTY(QString heard READ heardText NOTIFY heardChanged)
    Q_PROPERTY(QStringList alternatives READ alternativeTexts NOTIFY heardChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    // Whether a microphone exists now, and the sentence that says so when none does.
    Q_PROPERTY(bool available READ available NOTIFY availabilityChanged)
    Q_PROPERTY(QString unavailableReason READ unavailableReasonText NOTIFY availabilityChanged)

public:
    enum class State { idle, starting, listening, finishing };

    static constexpr std::size_t hintLimit = 100;
    static constexpr int newTaskLimit = 12;
    static constexpr std::size_t alternativeLimit = 4;
    static constexpr std::chrono::milliseconds firstPartialWait{20'000};
    static constexpr std::chrono::milliseconds silenceWait{12'000};
    static constexpr std::chrono::milliseconds lengthLimit{300'000};
    static constexpr std::chrono::milliseconds rolloverInterval{50'000};
    static constexpr std::chrono::milliseconds finishGrace{1'500};

    static constexpr const char* unavailableMessage =
        "Speech recognition isn't available right now. Type the description instead.";
    static constexpr const char* noMicrophoneMessage = "No microphone is available. Type the description instead.";
    static constexpr const char* microphoneFailedPrefix = "The microphone couldn't start. ";

    Dictation(Clock& clock, std::shared_ptr<DictationAudioInput> audio, std::shared_ptr<SpeechRecognizer> recognizer,
              QObject* parent = nullptr);
    ~Dictation() override;

    // Dictation does not depend on the organization, the sign-in or demo mode.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    State state() const { return state_; }
    bool isActive() const { return state_ != State::idle; }
    const std::string& heard() const { return heard_; }
    const std::vector<std::string>& alternatives() const { return alternatives_; }
    double level() const { return level_; }
    const std::optional<std::string>& problem() const { return problem_; }
    bool available() const;
    // The committed text and the hints of the current dictation, for tests and the sheet.
    const std::string& committed() const { return committed_; }
    const std::vector<std::string>& hints() const { return hints_; }
    int restarts() const { return restarts_; }

    // Prepares the recognizer and starts listening; returns at once, the state tells how it went.
    void start(std::vector<std::string> hints);
    Q_INVOKABLE void start(const QStringList& hints);
    // Ends the audio now and delivers the text once the last result is in or the grace has passed;
    // only while listening.
    Q_INVOKABLE void finish();
    // Stops at once and delivers an empty text; nothing while idle.
    Q_INVOKABLE void cancel();
    // The owner dismissed the problem.
    Q_INVOKABLE void clearProblem();
    // The two texts joined as dictated text is joined to a box.
    Q_INVOKABLE QString joined(const QString& first, const QString& second) const;

    static const char* rawValue(State state);

Q_SIGNALS:
    void stateChanged();
    void heardChanged();
    void levelChanged();
    void problemChanged();
    void availabilityChanged();
    // Once per dictation that completes: its final text and the other readings.
    void finished(const QString& text, const QStringList& alternatives);

private:
    // Hands audio from the capture thread to the current task.
    struct Feed {
        std::mutex lock;
        std::shared_ptr<RecognitionTask> task;
    };

    QCoro::Task<> prepare(std::stop_token stop);
    void begin();
    void beginTask();
    void handle(std::uint64_t request, std::optional<RecognitionResult> result, std::optional<RecognitionError> error);
    void continueInNewTask();
    void waitForSilence(std::chrono::milliseconds wait);
    void scheduleRollover(Clock::Instant due);
    void endAudio();
    void complete(bool keep);
    void stopAudio();
    void report(std::uint64_t turn, double level);

    void setState(State state);
    void setHeard(std::string heard, std::vector<std::string> alternatives);
    void setLevel(double level);
    void setProblem(std::optional<std::string> problem);

    QString stateText() const { return QString::fromLatin1(rawValue(state_)); }
    QString heardText() const;
    QStringList alternativeTexts() const;
    QString problemText() const;
    QString unavailableReasonText() const;

    Clock& clock_;
    std::shared_ptr<DictationAudioInput> audio_;
    std::shared_ptr<SpeechRecognizer> recognizer_;

    State state_ = State::idle;
    std::string heard_;
    std::vector<std::string> alternatives_;
    double level_ = 0;
    std::optional<std::string> problem_;

    std::optional<ModelTask> preparing_;
    bool capturing_ = false;
    std::shared_ptr<RecognitionTask> task_;
    // The current task's number: results of a replaced or stopped task carry an older one.
    std::uint64_t request_ = 0;
    std::shared_ptr<Feed> feed_ = std::make_shared<Feed>();
    std::vector<std::string> hints_;
    bool audioEnded_ = false;
    std::string committed_;
    std::string segment_;
    int segmentWords_ = 0;
    int restarts_ = 0;
    // The listening run's number: level reports of an earlier run carry an older one.
    std::uint64_t turn_ = 0;
    std::unique_ptr<ClockAlarm> silenceTimer_;
    std::unique_ptr<ClockAlarm> limitTimer_;
    std::unique_ptr<ClockAlarm> rolloverTimer_;
};

}  // namespace tarnel
