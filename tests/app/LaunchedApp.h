#pragma once

#include "AppTestSupport.h"
#include "app/shell/AppDelegate.h"

#include <memory>

namespace tarnel::testing {

// The application as a user's start makes it, over a test home, with its launch finished.
inline std::unique_ptr<AppDelegate> launchedApp(AppTestHome& home)
{
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    return delegate;
}

}  // namespace tarnel::testing
