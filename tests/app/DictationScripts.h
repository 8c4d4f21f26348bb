#pragma once

// A recognizer and a microphone that a test speaks and plays for, for the suites that drive
// dictation without a sound card.

#include "app/platform/DictationAudioInput.h"
#include "app/platform/SpeechRecognizer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// A recognition task the test speaks for.
class DictationScriptedTask final : public RecognitionTask {
public:
    DictationScriptedTask(std::vector<std::string> words, SpeechRecognizer::Handler handler)
        : hints(std::move(words)), handler_(std::move(handler))
    {
    }

    void append(const std::int16_t*, std::size_t frames, double) override
    {
        // Samples and rate are dropped and only the frames are counted. The mutex lets one thread
        // feed audio while another reads the count.
        std::lock_guard lock(mutex_);
        frames_ += frames;
    }
    void endAudio() override
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    void cancel() override
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }

    void partial(const std::string& text) { say(text, false); }
    void final(const std::string& text) { say(text, true); }
    void say(const std::string& text, bool isFinal, std::vector<std::string> transcriptions = {})
    {
        if (transcriptions.empty()) transcriptions = {text};
        // A word starts at a non-space that is first or follows a space: "add two base" counts at
        // 0, 4 and 8, giving 3. An empty text gives 0.
        int words = 0;
        for (std::size_t at = 0; at < text.size(); ++at)
            if (text[at] != ' ' && (at == 0 || text[at - 1] == ' ')) ++words;
        // Called without the mutex, so the handler may call cancel() or endAudio() on this task.
        // Neither flag is checked, which lets a test send a late result from a cancelled task.
        handler_(
            RecognitionResult{.text = text, .segments = words, .transcriptions = transcriptions, .isFinal = isFinal},
            std::nullopt);
    }
    void fail(bool noSpeech, const std::string& description = "The recognizer stopped")
    {
        handler_(std::nullopt, RecognitionError{.noSpeech = noSpeech, .description = description});
    }
    bool ended() const
    {
        std::lock_guard lock(mutex_);
        return ended_;
    }
    bool cancelled() const
    {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }
    std::size_t frames() const
    {
        std::lock_guard lock(mutex_);
        return frames_;
    }

    const std::vector<std::string> hints;

private:
    SpeechRecognizer::Handler handler_;
    mutable std::mutex mutex_;
    bool ended_ = false;
    bool cancelled_ = false;
    std::size_t frames_ = 0;
};

// A recognizer whose readiness the test holds back or refuses.
class DictationScriptedRecognizer final : public SpeechRecognizer {
public:
    bool prepare() override
    {
        std::unique_lock lock(mutex_);
        // Blocks the calling thread, so release() must come from another one. The predicate also
        // covers a release that came before the wait.
        released_.wait(lock, [this] { return !held_; });
        return ready_;
    }
    std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>& hints, Handler handler) override
    {
        auto task = std::make_shared<DictationScriptedTask>(hints, std::move(handler));
        // Shared ownership keeps a replaced task alive, so a reference to it stays valid as the
        // list grows.
        tasks.push_back(task);
        return task;
    }
    void hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release(bool ready)
    {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
            ready_ = ready;
        }
        released_.notify_all();
    }

    std::vector<std::shared_ptr<DictationScriptedTask>> tasks;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    bool ready_ = true;
};

// A microphone the test plays samples into.
class DictationScriptedMicrophone final : public DictationAudioInput {
public:
    bool hasDevice() const override { return device; }
    std::optional<std::string> start(Tap tap) override
    {
        // A failed start stores no tap.
        if (failure) return failure;
        tap_ = std::move(tap);
        return std::nullopt;
    }
    void stop() override { tap_ = nullptr; }
    void onDevicesChanged(std::function<void()> changed) override { changed_ = std::move(changed); }

    bool capturing() const { return static_cast<bool>(tap_); }
    void play(const std::vector<std::int16_t>& samples, double rate = 16'000)
    {
        if (tap_) tap_(samples.data(), samples.size(), rate);
    }
    void plug(bool present)
    {
        // Set before the callback, so that hasDevice() called from it already gives the new value.
        device = present;
        if (changed_) changed_();
    }

    bool device = true;
    std::optional<std::string> failure;

private:
    Tap tap_;
    std::function<void()> changed_;
};

}  // namespace tarnel::testing
