#pragma once

#include "app/platform/DesktopUrlOpener.h"
#include "core/planwright/SignInBrowser.h"
#include "core/planwright/SignInCallbackSource.h"

#include <QPointer>

#include <string>

namespace tarnel {

class IncomingLinks;

// The browser part of the Planwright sign-in on the desktop: the sign-in page opens in the user's
// browser, and the browser's redirect comes back as a link of the application's scheme, which a
// second start hands to the running copy's incoming links. Both calls may come from any thread;
// the desktop and the links are used on the GUI thread only.
class DesktopSignIn final : public SignInBrowser, public SignInCallbackSource {
public:
    explicit DesktopSignIn(IncomingLinks& links);
    ~DesktopSignIn() override;
    DesktopSignIn(const DesktopSignIn&) = delete;
    DesktopSignIn& operator=(const DesktopSignIn&) = delete;

    bool open(const std::string& url, NotOpened notOpened) override;
    void listen(Receiver receiver) override;

private:
    // A sign-in callback from the links; whether a sign-in was listening for it.
    bool receive(const std::string& callback);

    QPointer<IncomingLinks> links_;
    DesktopUrlOpener opener_;
    // Read and written on the GUI thread only, so a delivery never overlaps a change of listener.
    Receiver receiver_;
};

}  // namespace tarnel
