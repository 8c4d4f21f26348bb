#pragma once

#include <string>

namespace tarnel {

// The lead service's answer to a sent batch: the capture's id and the page to review it on.
struct LeadloomCaptureReceipt {
    std::string id;
    std::string reviewURL;

    bool operator==(const LeadloomCaptureReceipt&) const = default;
};

}  // namespace tarnel
