/*
 * Settles under one mutex whether a read is sent or withdrawn: the first call to leave pending
 * wins, and repeating it returns true again.
 */
#include "core/zoho/RequestHandoff.h"

namespace tarnel {

bool RequestHandoff::send()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::pending) state_ = State::sent;
    return state_ == State::sent;
}

bool RequestHandoff::withdraw()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::pending) state_ = State::withdrawn;
    return state_ == State::withdrawn;
}

bool RequestHandoff::isSent() const
{
    std::lock_guard lock(mutex_);
    return state_ == State::sent;
}

}  // namespace tarnel
