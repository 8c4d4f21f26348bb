#pragma once

#include <exception>

namespace tarnel {

// Whether `failure` holds a TransportError that is a cancellation: a request its owner stopped.
bool isTransportCancellation(const std::exception_ptr& failure);

}  // namespace tarnel
