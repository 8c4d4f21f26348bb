/*
 * Checks the path from 16-bit sound samples to a level between 0 and 1: the root mean square of a
 * buffer, its mapping through decibels, and the meter that decides when a reading is due.
 */
#include "core/dictation/LevelMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tarnel::dictation {
namespace {

TEST(MeterLevelTest, MapsMinus55To0AndMinus10To1LinearInDecibels)
{
    EXPECT_EQ(meterLevel(0.0f), 0.0);
    EXPECT_EQ(meterLevel(0.000001f), 0.0);
    EXPECT_EQ(meterLevel(-1.0f), 0.0);
    EXPECT_EQ(meterLevel(1.0f), 1.0);
    // Half amplitude is about -6 dB, above the -10 dB top of the range, so it is held at 1.
    EXPECT_EQ(meterLevel(0.5f), 1.0);
    // The middle of the range: (-32.5 + 55) / 45 = 0.5.
    EXPECT_NEAR(meterLevel(static_cast<float>(std::pow(10.0, -32.5 / 20.0))), 0.5, 1e-5);
    EXPECT_NEAR(meterLevel(static_cast<float>(std::pow(10.0, -55.0 / 20.0))), 0.0, 1e-5);
}

TEST(RootMeanSquareTest, ScalesSixteenBitSamplesToOne)
{
    const std::vector<std::int16_t> square = {16384, -16384, 16384, -16384};
    EXPECT_FLOAT_EQ(rootMeanSquare(square.data(), square.size()), 0.5f);
    EXPECT_EQ(rootMeanSquare(square.data(), 0), 0.0f);
}

TEST(LevelMeterTest, ReadsOncePerTenthOfASecondOverTheBufferThatCompletesIt)
{
    LevelMeter meter;
    const std::vector<std::int16_t> quiet(1024, 0);
    const std::vector<std::int16_t> loud(1024, 328);  // about −40 dBFS
    // 1024 frames at 48 kHz are 21 ms: the fifth buffer completes a tenth of a second.
    for (int buffer = 0; buffer < 4; ++buffer) EXPECT_FALSE(meter.take(quiet.data(), quiet.size(), 48'000));
    // Four buffers hold 4096 frames and the fifth makes 5120, past the 4800 needed. The level
    // expected is that of the loud buffer alone, about 0.33, so the four silent ones must not be
    // averaged in.
    const std::optional<double> level = meter.take(loud.data(), loud.size(), 48'000);
    ASSERT_TRUE(level);
    EXPECT_NEAR(*level, (20 * std::log10(328.0 / 32768.0) + 55) / 45, 1e-5);
    EXPECT_FALSE(meter.take(loud.data(), loud.size(), 48'000));
    EXPECT_FALSE(meter.take(loud.data(), 0, 48'000));
    EXPECT_FALSE(meter.take(loud.data(), loud.size(), 0));
}

}  // namespace
}  // namespace tarnel::dictation
