/*
 * Links the browser sign-in to the application's links: the constructor registers receive with
 * IncomingLinks, which then passes each callback to whatever listener listen last stored.
 */
#include "app/shell/DesktopSignIn.h"

#include "app/models/ModelThread.h"
#include "app/shell/IncomingLinks.h"

namespace tarnel {

DesktopSignIn::DesktopSignIn(IncomingLinks& links) : links_(&links)
{
    links.setSignInReceiver([this](const std::string& callback) { return receive(callback); });
}

DesktopSignIn::~DesktopSignIn()
{
    // The registered lambda holds a bare this, so it must not outlive this object.
    if (links_) links_->setSignInReceiver({});
}

bool DesktopSignIn::open(const std::string& url, NotOpened notOpened)
{
    bool opened = false;
    askOnGuiThread([&] { opened = opener_.open(url, std::move(notOpened)); });
    return opened;
}

void DesktopSignIn::listen(Receiver receiver)
{
    // Changed where deliveries are made: once this returns, none reaches the old listener.
    askOnGuiThread([&] { receiver_ = std::move(receiver); });
}

bool DesktopSignIn::receive(const std::string& callback)
{
    // False makes IncomingLinks emit signInCallbackDropped.
    if (!receiver_) return false;
    receiver_(callback);
    return true;
}

}  // namespace tarnel
