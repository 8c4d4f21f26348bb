#pragma once

#include <string>

namespace tarnel {

// Opens web addresses in the user's browser through the desktop's URL opener (xdg-open or the
// desktop portal). Only http and https addresses are opened.
class DesktopUrlOpener {
public:
    // True when the desktop accepted the address.
    bool open(const std::string& address) const;
};

}  // namespace tarnel
