#pragma once

#include <chrono>

namespace tarnel::testing {

// How long a test waits for a state a working build reaches (a request at the server, a task
// ended, a frame drawn): so long that only a hang ends the wait, however loaded the machine (a
// suite ran eight times slower beside other work than alone), yet short enough that the check
// then fails with its own message well within the 600 s CTest gives a suite.
inline constexpr std::chrono::milliseconds hangPatience(120'000);

// The same for Qt Test's waits, which count milliseconds in an int.
inline constexpr int hangPatienceMs = static_cast<int>(hangPatience.count());

// How long a QTRY_ check waits (support/TryPatience.h): a failing one waits three times as long
// before it says so, so this is a quarter of the above.
inline constexpr int tryPatienceMs = 30'000;

}  // namespace tarnel::testing
