#pragma once
// Recycling storage for coroutine frames. A timed sequence's frame is allocated when the sequence
// is created and released when it ends; steady play starts and ends sequences every frame, so the
// frames are kept on free lists by size class and reused instead of going back to the heap.
// Main thread only.

#include <cstddef>

namespace larkspin::coroutine_frames {

void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size);

// Frames obtained from the heap since start (for benchmarks and tests of steady play).
std::size_t HeapAllocations();

}  // namespace larkspin::coroutine_frames
