/*
 * Turns buffers of 16-bit samples into a meter reading from 0 to 1. LevelMeter::take adds up the
 * playing time of the buffers it is given and, once the interval is reached, measures the current
 * buffer alone and converts its root mean square through decibels.
 */
#include "core/dictation/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace tarnel::dictation {

double meterLevel(float rms)
{
    // The floor keeps log10 away from zero: silence becomes -100 dB, which reads 0.
    const float decibels = 20.0f * std::log10(std::max(rms, 0.00001f));
    const double level = (static_cast<double>(decibels) + 55.0) / 45.0;
    if (level <= 0) return 0;
    return std::min(level, 1.0);
}

float rootMeanSquare(const std::int16_t* samples, std::size_t count)
{
    if (count == 0) return 0;
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float sample = static_cast<float>(samples[i]) / 32768.0f;
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<float>(count));
}

std::optional<double> LevelMeter::take(const std::int16_t* samples, std::size_t frames, double sampleRate)
{
    // The negated comparison also refuses a sample rate that is not a number, which would
    // otherwise spoil elapsed_ for good.
    if (frames == 0 || !(sampleRate > 0) || samples == nullptr) return std::nullopt;
    elapsed_ += static_cast<double>(frames) / sampleRate;
    if (elapsed_ < interval) return std::nullopt;
    // Time beyond the interval is dropped, not carried over. At 48000 Hz with 1024 frames a
    // buffer, every fifth buffer gives a reading, after about 0.107 s.
    elapsed_ = 0;
    return meterLevel(rootMeanSquare(samples, frames));
}

}  // namespace tarnel::dictation
