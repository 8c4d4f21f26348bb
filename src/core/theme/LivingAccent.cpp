/*
 * Both values are pure functions of the time passed in, with no state kept between calls.
 */
#include "core/theme/LivingAccent.h"

#include <cmath>
#include <numbers>

namespace tarnel {

LivingAccent::Glow LivingAccent::breathe(double seconds, bool reduceMotion)
{
    // `p` swings from 0 to 1 and back: 1.6 s into a cycle it is 1, giving opacity 0.6 and radius
    // 10. The wrap at 100000 s falls after exactly 31250 cycles, so the glow does not jump.
    const double p = reduceMotion ? 0.5 : (1 - std::cos(2 * std::numbers::pi * std::fmod(seconds, 100000.0) / 3.2)) / 2;
    return {0.2 + 0.4 * p, 3 + 7 * p};
}

double LivingAccent::hueTurn(double seconds, bool reduceMotion)
{
    if (reduceMotion) return 0;
    const double turns = seconds / 24;
    return (turns - std::floor(turns)) * 360;
}

}  // namespace tarnel
