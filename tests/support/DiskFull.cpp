#include "support/DiskFull.h"

#include <csignal>

namespace tarnel::testing {

DiskFull::DiskFull(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of a signal
    const rlimit limit{bytes, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

DiskFull::~DiskFull()
{
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
}

}  // namespace tarnel::testing
