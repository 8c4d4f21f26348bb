#pragma once

namespace tarnel {

// The living accent's values at a moment: a glow that breathes every 3.2 s, or hues that turn a
// full circle every 24 s; under reduce motion, the still values.
namespace LivingAccent {

struct Glow {
    double opacity = 0;
    double radius = 0;
};

// `seconds` since 2001-01-01 00:00 UTC.
Glow breathe(double seconds, bool reduceMotion);
double hueTurn(double seconds, bool reduceMotion);

}  // namespace LivingAccent

}  // namespace tarnel
