#include "core/common/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tarnel::largepages {

namespace {

constexpr std::size_t largePage = std::size_t{2} << 20U;

std::size_t mappedSize(std::size_t bytes) { return (bytes + largePage - 1) / largePage * largePage; }

}  // namespace

void* allocate(std::size_t bytes)
{
    if (bytes < threshold) return ::operator new(bytes);
    const std::size_t size = mappedSize(bytes);
    // One large page more than needed, so that a boundary of one lies inside; the rest is unmapped.
    const std::size_t reserved = size + largePage;
    void* const mapped = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + largePage - 1) / largePage * largePage;
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t end = start + reserved;
    if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only advice: where the kernel has no large pages to give, the memory is used as it is.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void release(void* memory, std::size_t bytes) noexcept
{
    if (memory == nullptr) return;
    if (bytes < threshold) {
        ::operator delete(memory);
        return;
    }
    ::munmap(memory, mappedSize(bytes));
}

}  // namespace tarnel::largepages
