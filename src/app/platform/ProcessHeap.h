#pragma once

#include <cstddef>

namespace tarnel::ProcessHeap {

// Lets the blocks of 128 KB or more that the catalog's work frees (pages read, the saved catalog,
// the index's scratch) go back to the system. Call once, first thing in the application's process.
void returnLargeFreedBlocks();
// Gives the heap's free pages back to the system, as after a picture's decoder has freed its
// planes: glibc keeps freed blocks below the bound above resident. Any thread.
void returnFreedHeap();
// The same after a kept file of `entries` entries was parsed on a pool thread, whose arena keeps
// its text and tree resident: only after a large one, as a trim walks the whole heap and a start
// (a catalog's index built beside it) pays for every one.
void returnFreedHeapAfterRead(std::size_t entries);

}  // namespace tarnel::ProcessHeap
