#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One reading of the speech so far: the best text, its word count, every reading best first (the
// best among them), and whether the recognizer has settled it.
struct RecognitionResult {
    std::string text;
    int segments = 0;
    std::vector<std::string> transcriptions;
    bool isFinal = false;
};

// Why a recognition task stopped without a result; `noSpeech` when it heard no words at all.
struct RecognitionError {
    bool noSpeech = false;
    std::string description;
};

// One recognition task: it takes audio until its end is marked and reports to the handler it was
// started with. Its identity is what tells its results from a replaced task's.
class RecognitionTask {
public:
    virtual ~RecognitionTask() = default;
    // 16-bit mono samples at `sampleRate`; any thread.
    virtual void append(const std::int16_t* samples, std::size_t frames, double sampleRate) = 0;
    // No more audio: the task delivers its last result (or an error) and ends.
    virtual void endAudio() = 0;
    // Stops the task; it may still report, and those late reports are ignored.
    virtual void cancel() = 0;
};

// A speech recognizer for English (United States).
class SpeechRecognizer {
public:
    // Called on a thread of the recognizer's own, with a result, an error, or neither.
    using Handler = std::function<void(std::optional<RecognitionResult>, std::optional<RecognitionError>)>;

    virtual ~SpeechRecognizer() = default;
    // Makes the recognizer ready (it may load its models); false when it cannot recognize. Blocking,
    // called off the GUI thread.
    virtual bool prepare() = 0;
    // Why `prepare` fails, as a sentence, where that is not merely that recognition is unavailable.
    virtual std::optional<std::string> unavailableReason() const { return std::nullopt; }
    // Starts a task with contextual words the recognizer may use.
    virtual std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>& hints, Handler handler) = 0;
};

}  // namespace tarnel
