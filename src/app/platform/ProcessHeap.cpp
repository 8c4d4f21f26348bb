#include "app/platform/ProcessHeap.h"

#include <malloc.h>

namespace tarnel::ProcessHeap {

void returnLargeFreedBlocks()
{
    // glibc maps a block this large on its own and unmaps it when freed, but raises that bound to
    // the largest such block freed so far: after a catalog's build its temporaries stay resident as
    // free heap (about 9 MB over 20,000 items). Setting the bound keeps it where it starts.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void returnFreedHeap() { malloc_trim(0); }

void returnFreedHeapAfterRead(std::size_t entries)
{
    // Some hundred kilobytes of text and its tree: below that, what stays resident is less than a
    // trim costs.
    if (entries >= 2'000) returnFreedHeap();
}

}  // namespace tarnel::ProcessHeap
