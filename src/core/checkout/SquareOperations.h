#pragma once

#include <string>

namespace tarnel::SquareOperations {

// A fresh operation key for a write the Square side must take once (a checkout start, a refund, a
// Square sale): a random version 4 UUID in lower case, 36 characters.
std::string newKey();

}  // namespace tarnel::SquareOperations
