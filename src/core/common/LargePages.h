#pragma once

#include <cstddef>
#include <new>

namespace tarnel {

namespace largepages {

// Blocks of this size or more are mapped on their own, on the kernel's 2 MB pages where it offers
// them; smaller ones come from the heap.
inline constexpr std::size_t threshold = std::size_t{4} << 20U;

// Memory for `bytes`, aligned for any ordinary type. Throws std::bad_alloc.
void* allocate(std::size_t bytes);
// Gives back memory from `allocate` of the same size.
void release(void* memory, std::size_t bytes) noexcept;

}  // namespace largepages

// An allocator for the large arrays a catalog's search index fills in one go. Touching fresh memory
// costs a page fault per 4 KB page, and on virtual machines each of those is dear: filling
// a 100,000-item index faulted in some 30 MB page by page, most of its build time. Large pages
// fault once per 2 MB.
template <typename T>
class LargePageAllocator {
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    explicit LargePageAllocator(const LargePageAllocator<U>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(largepages::allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { largepages::release(memory, count * sizeof(T)); }

    template <typename U>
    bool operator==(const LargePageAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

}  // namespace tarnel
