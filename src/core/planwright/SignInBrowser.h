#pragma once

#include <string>

namespace tarnel {

// Shows the Planwright's sign-in page in the user's browser.
class SignInBrowser {
public:
    virtual ~SignInBrowser() = default;
    // False when the page could not be opened.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace tarnel
