#pragma once

namespace tarnel::Launcher {

// The process entry: the quoting server with "--mcp", otherwise the tray application (or, when a
// copy already runs for this user, a hand-over of this start's arguments to it).
int main(int argc, char** argv);

}  // namespace tarnel::Launcher
