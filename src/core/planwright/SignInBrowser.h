#pragma once

#include <functional>
#include <string>

namespace tarnel {

// Shows the Planwright's sign-in page in the user's browser.
class SignInBrowser {
public:
    // Called, on any thread, when the opener reports after `open` returned that it found no
    // browser for the page.
    using NotOpened = std::function<void()>;

    virtual ~SignInBrowser() = default;
    // False when the page could not be opened.
    virtual bool open(const std::string& url, NotOpened notOpened) = 0;
};

}  // namespace tarnel
