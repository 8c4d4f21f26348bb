#pragma once

#include <string_view>

namespace tarnel::ToastTone {

// Whether a toast confirms something done ("Quote copied", "Deal linked", "B30_WS added · 3 in
// quote") and so carries the success check. Failures, blockers and notices are whole sentences
// ("Could not convert to assembled. …", "Enter the customer's name for the quote picture.") or
// say what is not so ("B30_WS is not in the quote"); none of them does.
bool confirms(std::string_view text);

}  // namespace tarnel::ToastTone
