#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// The microphone as dictation uses it: 16-bit mono samples handed to a tap as they arrive.
class DictationAudioInput {
public:
    // Called on the capture's own thread with each buffer; it must not reach the model directly.
    using Tap = std::function<void(const std::int16_t* samples, std::size_t frames, double sampleRate)>;

    virtual ~DictationAudioInput() = default;
    // Whether a capture device exists now.
    virtual bool hasDevice() const = 0;
    // Why there is no device, as a sentence, where that is not merely that none is connected.
    virtual std::optional<std::string> unavailableReason() const { return std::nullopt; }
    // Starts capturing into `tap`; the reason, as the platform words it, when it could not start.
    virtual std::optional<std::string> start(Tap tap) = 0;
    // Stops capturing; once it returns the tap is not called again. Nothing when not capturing.
    virtual void stop() = 0;
    // Called on the GUI thread whenever capture devices come or go.
    virtual void onDevicesChanged(std::function<void()> changed) = 0;
};

}  // namespace tarnel
