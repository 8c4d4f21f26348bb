#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarnel::dictation {

// The meter's reading for a root mean square of samples in −1…1: −55 dBFS and quieter read 0,
// −10 dBFS and louder read 1, linear in decibels between.
double meterLevel(float rms);

// The root mean square of 16-bit samples, scaled to −1…1; 0 for none.
float rootMeanSquare(const std::int16_t* samples, std::size_t count);

// Meters the microphone at most once per tenth of a second of audio, over the buffer that
// completes it, so that the audio thread does little and the model is reached seldom.
class LevelMeter {
public:
    static constexpr double interval = 0.1;

    // The level when this buffer is due for a reading; nothing otherwise.
    std::optional<double> take(const std::int16_t* samples, std::size_t frames, double sampleRate);

private:
    double elapsed_ = 0;
};

}  // namespace tarnel::dictation
