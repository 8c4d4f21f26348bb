#pragma once

#include "app/platform/DictationAudioInput.h"

#include <QMediaDevices>

#include <memory>

class QAudioSource;

namespace tarnel {

// The desktop's default capture device through Qt Multimedia, recorded at 16 kHz, mono, 16-bit,
// as the recognizer takes it. Lives on the GUI thread, where the tap is called too.
class QtAudioInput final : public DictationAudioInput {
public:
    static constexpr int sampleRate = 16'000;

    QtAudioInput();
    ~QtAudioInput() override;

    bool hasDevice() const override;
    std::optional<std::string> start(Tap tap) override;
    void stop() override;
    void onDevicesChanged(std::function<void()> changed) override;

private:
    class Sink;

    QMediaDevices devices_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<QAudioSource> source_;
};

}  // namespace tarnel
