#pragma once

#include <chrono>

namespace tarnel {

// A moment in time. Stored forms write it as seconds (with fraction) since 2001-01-01 00:00:00 UTC.
using Date = std::chrono::system_clock::time_point;

double referenceSeconds(Date date);
Date dateFromReferenceSeconds(double seconds);

}  // namespace tarnel
