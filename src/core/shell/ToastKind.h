#pragma once

#include <string_view>

namespace tarnel {

// What a toast tells, said by whoever posts it with its text: the strip draws the success check for
// a confirmation only, and nothing reads the kind back out of the wording.
enum class ToastKind {
    confirmation,  // something asked for was done: "Quote copied", "Customer saved"
    notice,        // information or work under way: "Loading Q-12 into the quote editor…"
    failure,       // something tried did not happen: "Price-list rates could not be applied. …"
    blocker,       // the action waits on the user first: "Wait for shipping by the mile to be worked out."
};

std::string_view rawValue(ToastKind kind);

}  // namespace tarnel
