#pragma once

#include <mutex>

namespace tarnel {

// The permission under which the Square work of one sign-in and account runs; once retired,
// requests that have not yet been sent are not sent. Shared between threads.
class PlanwrightLease {
public:
    PlanwrightLease() = default;
    PlanwrightLease(const PlanwrightLease&) = delete;
    PlanwrightLease& operator=(const PlanwrightLease&) = delete;

    bool isCurrent() const;
    // For good; retiring twice is harmless.
    void retire();

private:
    mutable std::mutex mutex_;
    bool current_ = true;
};

}  // namespace tarnel
