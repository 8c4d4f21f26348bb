#pragma once

namespace tarnel::testing {

// A listening TCP socket on 127.0.0.1 on a free port of its own; throws when none can be opened.
// The caller closes it.
int openLoopbackListener(int& port);

}  // namespace tarnel::testing
