#pragma once

#include <sys/resource.h>

namespace tarnel::testing {

// A full disk, as far as this process's writes go: files may not grow past `bytes` while it lives.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes);
    ~DiskFull();
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace tarnel::testing
