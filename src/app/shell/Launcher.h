#pragma once

namespace tarnel::Launcher {

// The tray application (or, when a copy already runs for this user, a hand-over of this start's
// arguments to it). The `tarnel` executable calls it through the application module for every
// start but the quoting server's.
int runApplication(int argc, char** argv);

}  // namespace tarnel::Launcher
