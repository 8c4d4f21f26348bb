#pragma once

#include <functional>
#include <string>

namespace tarnel {

// Opens web addresses in the user's browser through the desktop's URL opener (xdg-open or the
// desktop portal). Only http and https addresses are opened.
class DesktopUrlOpener {
public:
    // True when the desktop accepted the address.
    bool open(const std::string& address) const;
    // The same, for an address the user needs to reach: `notOpened` is called on this thread when
    // the opener finds no browser after this returned true. Through `openWatched` on a desktop;
    // on the offscreen platform, which has none, through Qt's URL handling. Call on the GUI thread.
    bool open(const std::string& address, std::function<void()> notOpened) const;
    // Through xdg-open where there is one, which says when it found no browser (the desktop's
    // opener does not), else through the desktop's opener.
    bool openWatched(const std::string& address, std::function<void()> notOpened) const;
};

}  // namespace tarnel
